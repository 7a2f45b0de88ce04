#include "platform/system/Activation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

namespace platform {

void ReactivateWindow(QWidget* window)
{
    if (!window || !window->isVisible())
        return;
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // No window system to ask: tell Qt directly.
        QApplication::setActiveWindow(window);
        return;
    }
    window->raise();
    window->activateWindow();
}

}  // namespace platform
