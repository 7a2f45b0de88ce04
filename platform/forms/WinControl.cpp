/*
 * Climbs the Qt parent chain from a widget to the platform object around it.
 */
#include "platform/forms/WinControl.h"

#include "platform/forms/Form.h"

namespace platform {

TForm* TWinControl::Form() const
{
    const QWidget* widget = Widget();
    return widget ? FormOf(widget->parentWidget()) : nullptr;
}

TWinControl* ControlOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        // Tested before the boundary below, so a window that is itself a control is found.
        if (auto* control = dynamic_cast<TWinControl*>(w))
            return control;
        if (w->isWindow() || qobject_cast<TForm*>(w))
            return nullptr;
    }
    return nullptr;
}

}  // namespace platform
