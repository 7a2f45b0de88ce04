/*
 * Turns a list's selection and navigation keys into speech for the talking controls, which call in
 * from their own event handlers. Key is passed by reference: setting it to 0 swallows the key, so
 * the inherited handler that the caller runs next gets 0, while an untouched key reaches it as
 * pressed.
 */
#include "editor/talking/ListTalk.h"

#include "editor/speech/Speech.h"
#include "platform/system/Literals.h"
#include "platform/system/Strings.h"

using namespace platform;
using namespace platform::literals;

void SpeakCurrentItem(int itemIndex, const TStrings& items)
{
    if (itemIndex < 0)
        speech::Speak(u8"選択されていません"_sj);
    else
        speech::Speak(items.Get(itemIndex));
}

void ListKeyNavigation(TListBox& list, WORD& Key, TShiftState Shift)
{
    // The edge tests come before Ctrl's: Ctrl+Up on the first item says it
    // is the first and goes on to the list.
    const bool ctrlAlone = Shift == ssCtrl;
    switch (Key) {
    case VK_LEFT:
        speech::Speak(u8"項目数は"_sj + IntToStr(list.Count()));
        Key = 0;
        break;
    case VK_RIGHT:
        SpeakCurrentItem(list.ItemIndex(), list.Items());
        Key = 0;
        break;
    case VK_UP:
        if (list.ItemIndex() == 0) {
            speech::SpeakText(u8"最初の項目です"_sj.c_str());
        } else if (ctrlAlone) {
            list.SetItemIndex(0);
            speech::SpeakText(u8"トップ"_sj.c_str());
            Key = 0;
        }
        break;
    case VK_DOWN:
        // With five items the last index is 4: Ctrl+Down from index 1 selects 4 and swallows the
        // key, while from 4 the key stays set.
        if (list.ItemIndex() == list.Count() - 1) {
            speech::SpeakText(u8"最後の項目です"_sj.c_str());
        } else if (ctrlAlone) {
            list.SetItemIndex(list.Count() - 1);
            speech::SpeakText(u8"ラスト"_sj.c_str());
            Key = 0;
        }
        break;
    default:
        break;
    }
}
