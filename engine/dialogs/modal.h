// Runs one of the engine's dialogs modally over the application's active
// window, speaking its title first, and gives that window the activation
// back afterwards: without a window manager Qt does not.
#pragma once

#include "dialogs/control_voice.h"

class QDialog;

namespace vclib {

void RunModal(QDialog& dialog, const ControlVoice::Say& say);

}  // namespace vclib
