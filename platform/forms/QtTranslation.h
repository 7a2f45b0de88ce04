// Qt's own dialogs and standard buttons (colour, print, page set-up, OK and
// Cancel) in Japanese, the language of every other text the program shows.
#pragma once

namespace platform {

// Loads Qt's Japanese translation into the application, once. Without the
// translation file installed, Qt's texts stay English.
void InstallQtTranslation();

}  // namespace platform
