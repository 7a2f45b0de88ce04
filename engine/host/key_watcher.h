// Watches the Qt application's key events so that a key press interrupts the
// speech, as screen readers do: holding an arrow key or typing fast never
// builds a backlog. The filter is installed on the application object, so
// it sees a key before any widget or form handles it, and therefore flushes
// only what was queued before the key, never what the key's own command says.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QKeyEvent;

namespace vclib {

// Tells whether a key event is a new physical key press or one already seen:
// Qt delivers one press as a ShortcutOverride and then a KeyPress, and
// sends both on to the parents of a widget that ignores them.
class KeyPressTracker
{
public:
    bool IsNewPress(const QKeyEvent& event);
    void Released() { valid_ = false; }

private:
    struct Signature
    {
        int type;
        const void* event;
        quint64 timestamp;
        int key;
        int modifiers;
        quint32 scanCode;
        quint32 virtualKey;
        quint32 nativeModifiers;
        bool autoRepeat;
        QString text;
    };
    static bool SamePress(const Signature& last, const Signature& next);
    bool valid_ = false;
    Signature last_ {};
};

class KeyWatcher : public QObject
{
public:
    // onKeyPress runs on the GUI thread for each new physical key press and
    // each text an input method commits.
    explicit KeyWatcher(std::function<void()> onKeyPress);
    ~KeyWatcher() override;

    // Installs the filter on the running application, if there is one and
    // it is not installed yet. Call from the GUI thread.
    void Attach();
    // Removes the filter; to be done before the code is unloaded.
    void Detach();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onKeyPress_;
    QPointer<QObject> application_;
    KeyPressTracker tracker_;
};

}  // namespace vclib
