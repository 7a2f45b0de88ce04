// ZButton: the talking push button. It says its caption and "ボタン" when
// it takes the focus, and its caption when it is clicked, before the click
// takes effect.
#pragma once

#include "platform/controls/Button.h"

class ZButton : public platform::TButton
{
    Q_OBJECT

public:
    explicit ZButton(QWidget* parent = nullptr);

    // Replaces the inherited DoEnter: no OnEnter.
    void DoEnter() override;
    void Click() override;
};
