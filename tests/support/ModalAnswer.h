// Answers the modal boxes that the code under test opens, from a timer
// that runs inside their modal loops, and records what each box said.
//
//   ModalAnswer answer(u8"OK");
//   speech::LoadSpeechEngine();           // opens an error box, answered here
//   EXPECT_EQ(answer.title(), U8(u8"エラー"));
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace testsupport {

struct SeenModal
{
    std::string title;  // UTF-8
    std::string text;  // UTF-8: a message box's text, else its labels' texts joined by "\n"
    std::string button;  // the button pressed, UTF-8
    std::string className;
};

// Answers the next boxes in order, each once it is the active window (as a
// user answers a box that has the keys, and has said its focused button), by
// pressing the push button with the given text ('&' mnemonics ignored).
// Stops once every answer is used. A modal window already open when it is
// made is not answered: made inside a dialog, it answers what follows it.
class ModalAnswers : public QObject
{
    Q_OBJECT
public:
    explicit ModalAnswers(std::vector<QString> buttons);
    ~ModalAnswers() override;

    const std::vector<SeenModal>& seen() const { return seen_; }
    bool allAnswered() const { return pending_.empty(); }
    // Runs the event loop until every answer is used or timeoutMs has passed.
    bool waitAllAnswered(int timeoutMs = 5000);

private:
    void poll();

    std::deque<QString> pending_;
    std::vector<SeenModal> seen_;
    QPointer<QWidget> lastAnswered_;
    QTimer timer_;
};

// One box; the button's text may be given as a u8 literal.
class ModalAnswer
{
public:
    explicit ModalAnswer(const QString& button);

    bool answered() const { return answers_.allAnswered(); }
    std::string title() const { return answered() ? answers_.seen().front().title : std::string(); }
    std::string text() const { return answered() ? answers_.seen().front().text : std::string(); }
    const ModalAnswers& answers() const { return answers_; }

private:
    ModalAnswers answers_;
};

// Runs action once on the next modal widget that appears and is the active
// window (to press a key in it, or look at it), from the same kind of timer.
class OnNextModal : public QObject
{
    Q_OBJECT
public:
    explicit OnNextModal(std::function<void(QWidget*)> action);
    bool ran() const { return ran_; }

private:
    std::function<void(QWidget*)> action_;
    bool ran_ = false;
    QTimer timer_;
};

}  // namespace testsupport
