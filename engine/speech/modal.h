// Runs one of the engine's dialogs modally over the application's active
// window, speaking its title first, and gives that window the activation
// back afterwards: without a window manager Qt does not.
#pragma once

class QDialog;

namespace vclib {

class Engine;

void RunModal(QDialog &dialog, Engine &engine);

} // namespace vclib
