/*
 * Speaks the file list's name and entry on focus and the entry on a click, and sends keys through
 * ListTalk before the inherited handling.
 */
#include "editor/talking/Wfilelbx.h"

#include "editor/speech/Speech.h"
#include "editor/talking/ListTalk.h"
#include "platform/system/Cp932.h"
#include "platform/system/Strings.h"

using namespace platform;

WFileListBox::WFileListBox(QWidget* parent)
    : TFileListBox(parent)
{ }

QString WFileListBox::MyNameText() const
{
    return FromCp932(MyName);
}

void WFileListBox::SetMyNameText(const QString& name)
{
    MyName = ShortString(ToCp932(name));
}

void WFileListBox::SpeakCurrentItem()
{
    ::SpeakCurrentItem(ItemIndex(), Items());
}

void WFileListBox::DoEnter()
{
    speech::Speak(MyName);
    SpeakCurrentItem();
}

void WFileListBox::Click()
{
    SpeakCurrentItem();
    TFileListBox::Click();
}

void WFileListBox::KeyDown(WORD& Key, TShiftState Shift)
{
    // Key may come back as 0 or the selection may already have moved, so the base call must
    // follow.
    ListKeyNavigation(*this, Key, Shift);
    TFileListBox::KeyDown(Key, Shift);
}
