/*
 * Speaks the drive box's name and entry on focus, and the entry again on each click.
 */
#include "editor/talking/Wdrvcbox.h"

#include "editor/speech/Speech.h"
#include "editor/talking/ListTalk.h"
#include "platform/system/Cp932.h"
#include "platform/system/Strings.h"

using namespace platform;

WDriveComboBox::WDriveComboBox(QWidget* parent)
    : TDriveComboBox(parent)
{ }

QString WDriveComboBox::MyNameText() const
{
    return FromCp932(MyName);
}

void WDriveComboBox::SetMyNameText(const QString& name)
{
    MyName = ShortString(ToCp932(name));
}

void WDriveComboBox::SpeakCurrentItem()
{
    ::SpeakCurrentItem(ItemIndex(), Items());
}

void WDriveComboBox::DoEnter()
{
    speech::Speak(MyName);
    SpeakCurrentItem();
}

void WDriveComboBox::Click()
{
    // The entry is read before the inherited Click runs, so speech still comes first if that call
    // changes the drive.
    SpeakCurrentItem();
    TDriveComboBox::Click();
}
