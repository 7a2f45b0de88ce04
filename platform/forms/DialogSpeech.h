// Speech for the dialogs made of Qt's own widgets: Qt's font, colour, print
// and page-setup dialogs, the platform's message boxes and font dialog, and
// any later one. The platform's talking controls and forms speak for
// themselves and are left alone. What is said is read through Qt's
// accessibility interface, so it holds for every kind of widget:
//   - a widget that takes the focus says its label (its accessible name)
//     and its value, a check box or radio button its state, an item view its
//     current item: "サイズ 24", "太字 チェックなし";
//   - after a key, a value, state or current item that changed is said
//     anew, alone ("25"); typing at the end of an edit says what was typed,
//     Backspace the character it erased.
// One utterance for each event at most; a key that changes nothing says
// nothing.
#pragma once

#include <QObject>
#include <QPointer>
#include <string>

class QAccessibleInterface;
class QWidget;

namespace platform {

class DialogSpeech : public QObject
{
    Q_OBJECT

public:
    explicit DialogSpeech(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the focused widget shows, as the accessibility interface tells it.
    struct Reading
    {
        QPointer<QWidget> widget;
        std::string name;
        std::string value;  // value, state word or current item
        bool editable = false;
    };

    static Reading Read(QWidget* widget);
    void OnFocusChanged(QWidget* old, QWidget* now);
    void CheckForChange();

    Reading said_;
    bool checkQueued_ = false;
};

// True for a widget this speech speaks for: one in a dialog of Qt's widgets
// (or a popup of one), not on one of the platform's forms or controls.
bool SpokenByDialogSpeech(const QWidget* widget);

// While one exists, the dialogs are not spoken: a dialog that speaks with
// its own voice (the speech engine's) is running.
class DialogSpeechPause
{
public:
    DialogSpeechPause();
    ~DialogSpeechPause();
    DialogSpeechPause(const DialogSpeechPause&) = delete;
    DialogSpeechPause& operator=(const DialogSpeechPause&) = delete;
};

}  // namespace platform
