#include "platform/controls/Button.h"

#include "platform/forms/Form.h"
#include "platform/system/Cp932.h"

namespace platform {

TButton::TButton(QWidget* parent)
    : QPushButton(parent)
{
    // Return and Escape are the form's dialog keys, never Qt's.
    setAutoDefault(false);
    // The mouse (and Qt's own click()) come in through Click() like a key.
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

std::string TButton::Caption() const
{
    return ToCp932Lossless(text());
}

void TButton::SetCaption(const std::string& caption)
{
    setText(FromCp932(caption));
}

void TButton::SetDefault(bool on)
{
    default_ = on;
    setDefault(on);  // the default button's frame
}

void TButton::Click()
{
    if (TForm* form = Form())
        form->SetModalResult(modalResult_);
    emit OnClick();
}

void TButton::StandardKeyDown(WORD Key, TShiftState Shift, const QKeyEvent&)
{
    if (Key == VK_SPACE && Shift == 0)
        Click();
}

}  // namespace platform
