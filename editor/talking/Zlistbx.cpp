/*
 * Speaks the list's name and entry on focus and the entry on a click, and offers each key to
 * ListTalk before the base list.
 */
#include "editor/talking/Zlistbx.h"

#include "editor/speech/Speech.h"
#include "editor/talking/ListTalk.h"
#include "platform/system/Cp932.h"
#include "platform/system/Strings.h"

using namespace platform;

ZListBox::ZListBox(QWidget* parent)
    : TListBox(parent)
{ }

QString ZListBox::MyNameText() const
{
    return FromCp932(MyName);
}

void ZListBox::SetMyNameText(const QString& name)
{
    MyName = ShortString(ToCp932(name));
}

void ZListBox::SpeakCurrentItem()
{
    ::SpeakCurrentItem(ItemIndex(), Items());
}

void ZListBox::DoEnter()
{
    speech::Speak(MyName);
    SpeakCurrentItem();
}

void ZListBox::Click()
{
    SpeakCurrentItem();
    TListBox::Click();
}

void ZListBox::KeyDown(WORD& Key, TShiftState Shift)
{
    // After Ctrl+Up from a lower item the selection is already 0 and Key is 0, so the base list
    // does not move it again.
    ListKeyNavigation(*this, Key, Shift);
    TListBox::KeyDown(Key, Shift);
}
