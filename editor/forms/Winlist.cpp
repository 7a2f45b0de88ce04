#include "editor/forms/Winlist.h"

#include "editor/speech/Speech.h"
#include "platform/system/Literals.h"

using namespace platform;
using namespace platform::literals;

TWinListForm* WinListForm = nullptr;

namespace {

constexpr TChar kReturnKey = 13;
constexpr TChar kEscape = 27;

}  // namespace

TWinListForm::TWinListForm(QWidget* parent)
    : TForm(parent)
{
    ui.setupUi(this);
    Loaded();
}

void TWinListForm::FormCreate()
{
    speech::SpeakText(u8"ウインドー切り替えダイアログ"_sj.c_str());
    ResultIndex = -1;
}

// The form sees every character first; Return in the list therefore clicks
// OK here and again in the list's own handler.
void TWinListForm::FormKeyPress(TChar& Key)
{
    if (Key == kReturnKey)
        ui.ZButton1->Click();
}

void TWinListForm::ZListBox1KeyPress(TChar& Key)
{
    if (Key == kReturnKey)
        ui.ZButton1->Click();
    if (Key == kEscape)
        ui.ZButton2->Click();
}

void TWinListForm::ZButton1Click()
{
    ResultIndex = std::int16_t(ui.ZListBox1->ItemIndex());
    Close();
}

void TWinListForm::ZButton2Click()
{
    Close();
}
