// Giving the activation back to a window after a modal run. Asking the
// window system is not always enough (without a window manager nothing
// answers), so a window that is still not active afterwards is made active
// directly.
#pragma once

class QWidget;

namespace platform {

void ReactivateWindow(QWidget* window);

}  // namespace platform
