// What the braille display shows: the control that has the focus, as the
// talking controls speak it. A memo shows the caret's line with the caret's
// cell marked by dots 7 and 8, an edit its text and caret, a list or combo
// box its current item, a button its caption; what the platform says
// itself (a menu's highlighted entry, a message box's text and button) is
// shown as it is said. The panning keys move the window along a line longer
// than the display; a routing key puts the caret on its cell's character
// and says that character, as a caret key does.
#pragma once

#include <QObject>
#include <QPointer>

#include <optional>
#include <string>

#include "editor/braille/BrailleDisplay.h"
#include "editor/braille/BrailleText.h"
#include "editor/speech/Speech.h"
#include "platform/forms/Voice.h"

class QWidget;

class BrailleView : public QObject
{
    Q_OBJECT

public:
    explicit BrailleView(QObject* parent = nullptr);
    ~BrailleView() override;

    // What the display shows now, from the window's first cell on.
    const speech::BrailleCells& Shown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow(QWidget* now);
    void Refresh();
    // text is cp932; caret a byte offset in it, or -1 for none.
    void Present(const std::string& text, int caret);
    void Render();
    void Route(int cell);
    void Pan(int pages);

    speech::BrailleDisplay display_;
    platform::Voice platformVoice_;  // the platform's voice before this view
    // What the platform said last, and the widget that had the focus then:
    // a control it speaks itself (a message box's button, a control of a
    // dialog of Qt's) shows what was said of it.
    std::string said_;
    QPointer<QWidget> saidWhileFocused_;
    QPointer<QWidget> focus_;
    QList<QMetaObject::Connection> watching_;
    int width_ = 0;  // 0 while no display is connected

    std::string text_;
    int caret_ = -1;
    std::string readText_;  // the text whose reading is kept
    std::optional<speech::TextReading> reading_;
    speech::BrailleLine line_;
    int window_ = 0;  // the line's cell at the display's first cell
    speech::BrailleCells shown_;
};
