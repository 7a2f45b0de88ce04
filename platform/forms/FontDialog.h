// The font dialog: face, size, style, underline, strike-out and text colour
// (Qt's own font dialog has no colour). Keyboard-driven; every field has a
// mnemonic and Return accepts.
#pragma once

#include "platform/forms/Graphics.h"

class QWidget;

namespace platform {

class TFontDialog
{
public:
    TFont& Font() { return font_; }
    // Shows the dialog on Font; true when the user pressed OK (Font then
    // holds the choice).
    bool Execute(QWidget* parent = nullptr);

private:
    TFont font_;
};

// The colours the font dialog offers, in the order it lists them.
struct NamedTColor
{
    const char* name;  // UTF-8, Japanese
    TColor color;
};
extern const NamedTColor kFontDialogColors[16];

}  // namespace platform
