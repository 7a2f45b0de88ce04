/*
 * Speaks the filter box's name and entry on focus, and the entry again on each click.
 */
#include "editor/talking/Wfilcbox.h"

#include "editor/speech/Speech.h"
#include "editor/talking/ListTalk.h"
#include "platform/system/Cp932.h"
#include "platform/system/Strings.h"

using namespace platform;

WFilterComboBox::WFilterComboBox(QWidget* parent)
    : TFilterComboBox(parent)
{ }

QString WFilterComboBox::MyNameText() const
{
    return FromCp932(MyName);
}

void WFilterComboBox::SetMyNameText(const QString& name)
{
    // Conversion comes before the cut, so the limit counts code page 932 bytes: 200 kanji take 400
    // bytes and are shortened.
    MyName = ShortString(ToCp932(name));
}

void WFilterComboBox::SpeakCurrentItem()
{
    ::SpeakCurrentItem(ItemIndex(), Items());
}

void WFilterComboBox::DoEnter()
{
    speech::Speak(MyName);
    SpeakCurrentItem();
}

void WFilterComboBox::Click()
{
    SpeakCurrentItem();
    TFilterComboBox::Click();
}
