// The colour dialog, over Qt's own.
#pragma once

#include "platform/forms/Graphics.h"

class QWidget;

namespace platform {

class TColorDialog
{
public:
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    // True when the user pressed OK; Color then holds the choice.
    bool Execute(QWidget* parent = nullptr);

private:
    TColor color_ = clBlack;
};

}  // namespace platform
