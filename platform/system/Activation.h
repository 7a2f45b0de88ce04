// Giving the activation back to a window after a modal run: without a
// window manager (offscreen, bare Xvfb) Qt does not do it by itself.
#pragma once

class QWidget;

namespace platform {

void ReactivateWindow(QWidget* window);

}  // namespace platform
