// The voice the platform speaks with itself: the menus' highlights, the
// message boxes' texts and Qt's dialogs' controls. The program gives it;
// without one the platform is silent.
#pragma once

#include <functional>
#include <string>

namespace platform {

using Voice = std::function<void(const std::string& text)>;
// Returns the voice it replaces.
Voice SetVoice(Voice voice);
// Says a code page 932 text with the platform's voice, if there is one.
void Say(const std::string& text);

}  // namespace platform
