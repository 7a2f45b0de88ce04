#include "platform/forms/ModalBlocker.h"

#include <QEvent>
#include <QWidget>

#include "platform/forms/Form.h"

namespace platform {

namespace {

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

}  // namespace

ModalBlocker::ModalBlocker(QObject* parent)
    : QObject(parent)
{ }

bool ModalBlocker::eventFilter(QObject* watched, QEvent* event)
{
    if (!IsInput(event->type()))
        return false;
    TForm* modal = ModalForm();
    if (!modal)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWidgetType())
        return false;
    // Only the platform's forms are blocked: the modal form itself, menus
    // and Qt's dialogs (each its own window, not a form) go on.
    auto* target = qobject_cast<TForm*>(widget->window());
    return target && target != modal;
}

}  // namespace platform
