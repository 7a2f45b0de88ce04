/*
 * A button whose kind fills in its caption, modal result, default state and icon.
 */
#include "platform/controls/BitBtn.h"

#include <QStyle>

#include "platform/system/ModalResult.h"

namespace platform {

TBitBtn::TBitBtn(QWidget* parent)
    : TButton(parent)
{ }

void TBitBtn::SetKind(TBitBtnKind kind)
{
    kind_ = kind;
    // Going back to bkCustom changes the kind alone; what bkOK set on the button stays.
    if (kind != bkOK)
        return;
    SetCaptionText(QStringLiteral("OK"));
    SetModalResult(mrOk);
    SetDefault(true);
    setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
}

QString TBitBtn::KindText() const
{
    return kind_ == bkOK ? QStringLiteral("bkOK") : QStringLiteral("bkCustom");
}

// Any text but "bkOK" gives bkCustom.
void TBitBtn::SetKindText(const QString& kind)
{
    SetKind(kind == QLatin1String("bkOK") ? bkOK : bkCustom);
}

}  // namespace platform
