// TBitBtn: a push button with a glyph. Its Kind makes it one of the
// standard buttons: bkOK is captioned "OK", has the OK glyph and the modal
// result mrOk, and is the form's default button.
#pragma once

#include <QString>

#include "platform/controls/Button.h"

namespace platform {

enum TBitBtnKind { bkCustom, bkOK };

class TBitBtn : public TButton
{
    Q_OBJECT
    Q_PROPERTY(QString Kind READ KindText WRITE SetKindText)
    Q_PROPERTY(int Margin READ Margin WRITE SetMargin)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)

public:
    explicit TBitBtn(QWidget* parent = nullptr);

    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind kind);
    QString KindText() const;
    void SetKindText(const QString& kind);
    // Pixels between the edge and the glyph, and between the glyph and the
    // caption; -1 centres them.
    int Margin() const { return margin_; }
    void SetMargin(int pixels) { margin_ = pixels; }
    int Spacing() const { return spacing_; }
    void SetSpacing(int pixels) { spacing_ = pixels; }

private:
    TBitBtnKind kind_ = bkCustom;
    int margin_ = -1;
    int spacing_ = 4;
};

}  // namespace platform
