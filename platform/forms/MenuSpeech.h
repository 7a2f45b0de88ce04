// What a menu says of a title or an item as the keyboard highlights it; the
// menus say it with the platform's voice (Voice.h).
#pragma once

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
// Said when Escape leaves the bar: the keys go back to the window.
std::string MenusClosedUtterance();
// A shortcut's name with its modifiers in katakana: "コントロール F5",
// "シフト F6", "F3".
std::string ShortCutUtterance(TShortCut shortCut);

}  // namespace platform
