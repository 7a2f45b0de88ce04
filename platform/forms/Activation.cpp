#include "platform/forms/Activation.h"

#include <QApplication>
#include <QWidget>

namespace platform {

void ReactivateWindow(QWidget* window)
{
    if (!window || !window->isVisible())
        return;
    window->raise();
    window->activateWindow();
    if (QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
}

}  // namespace platform
