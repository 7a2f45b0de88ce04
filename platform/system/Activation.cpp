#include "platform/system/Activation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

namespace platform {

void ReactivateWindow(QWidget* window) {
  if (!window || !window->isVisible()) return;
  window->raise();
  window->activateWindow();
  if (QGuiApplication::platformName() == QLatin1String("offscreen"))
    QApplication::setActiveWindow(window);
}

}  // namespace platform
