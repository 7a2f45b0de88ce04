// What every talking list and combo box says of its entries: the current
// item, and the list-key navigation of the talking lists (the number of
// items, the current item, the first and last item, the jumps to either
// end).
#pragma once

#include "platform/controls/ListBox.h"
#include "platform/controls/Strings.h"

// The selected entry's text, or "選択されていません" when nothing is
// selected (an empty list included).
void SpeakCurrentItem(int itemIndex, const platform::TStrings& items);

// The navigation keys of a talking list, before the list's own handling:
// Left says the number of items and Right the current item (both
// swallowed); Up on the first and Down on the last item say so and go on
// to the list; Ctrl alone with Up or Down jumps to the first or the last
// item, saying only "トップ" or "ラスト", and is swallowed.
void ListKeyNavigation(platform::TListBox& list, platform::WORD& Key, platform::TShiftState Shift);
