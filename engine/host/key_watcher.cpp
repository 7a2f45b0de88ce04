#include "host/key_watcher.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QThread>

namespace vclib {

namespace {

// Modifiers held for a combination are not a request to stop; Ctrl alone is
// the usual key for silencing a screen reader, so it is not among them.
bool IsHeldModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool KeyPressTracker::SamePress(const Signature& last, const Signature& next)
{
    if (last.timestamp != next.timestamp || last.key != next.key || last.modifiers != next.modifiers
        || last.scanCode != next.scanCode || last.virtualKey != next.virtualKey
        || last.nativeModifiers != next.nativeModifiers || last.autoRepeat != next.autoRepeat
        || last.text != next.text)
        return false;
    // A press goes ShortcutOverride, then KeyPress; never back.
    if (last.type == QEvent::KeyPress && next.type == QEvent::ShortcutOverride)
        return false;
    // A window system stamps every press with its own time. Without a time
    // (synthesised events), the same event passed on to a parent, or the
    // KeyPress following its ShortcutOverride, is the same press.
    return next.timestamp != 0 || last.event == next.event
        || (last.type == QEvent::ShortcutOverride && next.type == QEvent::KeyPress);
}

bool KeyPressTracker::IsNewPress(const QKeyEvent& event)
{
    const Signature next {event.type(),
                          &event,
                          event.timestamp(),
                          event.key(),
                          static_cast<int>(event.modifiers()),
                          event.nativeScanCode(),
                          event.nativeVirtualKey(),
                          event.nativeModifiers(),
                          event.isAutoRepeat(),
                          event.text()};
    const bool isNew = !valid_ || !SamePress(last_, next);
    last_ = next;
    valid_ = true;
    return isNew;
}

KeyWatcher::KeyWatcher(std::function<void()> onKeyPress)
    : onKeyPress_(std::move(onKeyPress))
{ }

KeyWatcher::~KeyWatcher()
{
    Detach();
}

void KeyWatcher::Attach()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || application_ == application
        || application->thread() != QThread::currentThread())
        return;
    if (thread() != application->thread())
        moveToThread(application->thread());
    application->installEventFilter(this);
    application_ = application;
}

void KeyWatcher::Detach()
{
    if (application_)
        application_->removeEventFilter(this);
    application_ = nullptr;
}

bool KeyWatcher::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (tracker_.IsNewPress(key) && !IsHeldModifier(key.key()))
            onKeyPress_();
        break;
    }
    case QEvent::KeyRelease:
        tracker_.Released();
        break;
    case QEvent::InputMethod:
        // Text committed by an input method is typing too; it is sent once,
        // to the focused widget.
        if (!static_cast<const QInputMethodEvent&>(*event).commitString().isEmpty())
            onKeyPress_();
        break;
    default:
        break;
    }
    return false;
}

}  // namespace vclib
