/*
 * Speaks the button's caption on focus and on a click, reading it afresh each time so a changed
 * caption is heard.
 */
#include "editor/talking/Zbuttonc.h"

#include "editor/speech/Speech.h"
#include "platform/system/Cp932.h"

namespace {

const std::string kButton = platform::FromUtf8(u8"ボタン");

}  // namespace

ZButton::ZButton(QWidget* parent)
    : TButton(parent)
{ }

void ZButton::DoEnter()
{
    speech::Speak(Caption());
    speech::Speak(kButton);
}

void ZButton::Click()
{
    speech::Speak(Caption());
    TButton::Click();
}
