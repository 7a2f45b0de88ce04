/*
 * Adds speech around the inherited directory list, with the wording of entries and list keys left
 * to ListTalk. Click and KeyDown speak before they call the base class, KeyPress after it, and
 * DoEnter does not call it.
 */
#include "editor/talking/Wdirlbox.h"

#include "editor/speech/Speech.h"
#include "editor/talking/ListTalk.h"
#include "platform/system/Cp932.h"
#include "platform/system/Literals.h"
#include "platform/system/Strings.h"

using namespace platform;
using namespace platform::literals;

WDirectoryListBox::WDirectoryListBox(QWidget* parent)
    : TDirectoryListBox(parent)
{ }

QString WDirectoryListBox::MyNameText() const
{
    return FromCp932(MyName);
}

void WDirectoryListBox::SetMyNameText(const QString& name)
{
    MyName = ShortString(ToCp932(name));
}

void WDirectoryListBox::SpeakCurrentItem()
{
    ::SpeakCurrentItem(ItemIndex(), Items());
}

void WDirectoryListBox::DoEnter()
{
    speech::Speak(MyName);
    SpeakCurrentItem();
}

void WDirectoryListBox::Click()
{
    SpeakCurrentItem();
    TDirectoryListBox::Click();
}

void WDirectoryListBox::KeyDown(WORD& Key, TShiftState Shift)
{
    // This must run first: Left and Right come back as 0, so the inherited handler does not act on
    // them too.
    ListKeyNavigation(*this, Key, Shift);
    TDirectoryListBox::KeyDown(Key, Shift);
}

// Said once Return has opened the directory and the lists are rebuilt.
void WDirectoryListBox::KeyPress(TChar& Key)
{
    TDirectoryListBox::KeyPress(Key);
    if (Key == 13)
        speech::Speak(u8"開きます"_sj);
}
