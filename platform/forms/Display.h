// Whether the program has a screen to open its windows on, asked before the
// application object exists: without one Qt would abort with advice that
// does not fit (reinstalling the application).
#pragma once

namespace platform {

// True when a platform is chosen (QT_QPA_PLATFORM, or -platform on the
// command line) or the desktop names a display (DISPLAY for X11,
// WAYLAND_DISPLAY for Wayland).
bool DisplayChosen(int argc, char* argv[]);

}  // namespace platform
