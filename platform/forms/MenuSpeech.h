// What a menu says of a title or an item as the keyboard highlights it, and
// the voice it says it with. The program gives the voice; without one the
// menus are silent.
#pragma once

#include <functional>
#include <string>

#include "platform/forms/Keys.h"

namespace platform {

class TMenuItem;

// The caption without its mnemonic ("重ねて表示(&C)" says 重ねて表示, "&About"
// says About); for an item with a shortcut, a blank and the shortcut's name;
// then " 利用不可" when it is disabled and " チェック" when it is checked.
// Code page 932.
std::string MenuItemUtterance(const TMenuItem& item);
// A title says its caption, and " 利用不可" when it is disabled.
std::string MenuTitleUtterance(const TMenuItem& title);
// A shortcut's name with its modifiers in katakana: "コントロール F5",
// "シフト F6", "F3".
std::string ShortCutUtterance(TShortCut shortCut);

using MenuVoice = std::function<void(const std::string& text)>;
// Returns the voice it replaces.
MenuVoice SetMenuVoice(MenuVoice voice);
// Says a code page 932 text with the menus' voice, if there is one.
void SayInMenu(const std::string& text);

}  // namespace platform
