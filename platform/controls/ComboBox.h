// TComboBox: the platform's drop-down list (no edit part). Items are code
// page 932 strings; ItemIndex is the selected entry, -1 for none. Click
// runs for the selection changes the user makes: the arrows and Home, End,
// Page Up, Page Down on the closed box, a typed first letter, a choice in
// the opened list (Alt+Down or F4 opens it, as does the mouse); never for
// the program's own (SetItemIndex, rebuilding the items).
#pragma once

#include <QComboBox>

#include "platform/controls/ItemStrings.h"
#include "platform/forms/WinControl.h"

namespace platform {

class TComboBox : public QComboBox, public TWinControl
{
    Q_OBJECT

public:
    explicit TComboBox(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }

    TItemStrings& Items() { return items_; }
    const TItemStrings& Items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);

    // A selection change the user made; the inherited part raises OnClick.
    void Click() override { emit OnClick(); }

    bool WantsKey(WORD Key, TShiftState Shift) const override;
    void StandardKeyDown(WORD Key, TShiftState Shift, const QKeyEvent& event) override;
    void StandardKeyPress(TChar Key) override;

signals:
    void OnEnter();
    void OnKeyDown(platform::WORD& Key, platform::TShiftState Shift);
    void OnKeyPress(platform::TChar& Key);
    void OnClick();
    void OnChange();

protected:
    void RaiseEnter() override { emit OnEnter(); }
    void RaiseKeyDown(WORD& Key, TShiftState Shift) override { emit OnKeyDown(Key, Shift); }
    void RaiseKeyPress(TChar& Key) override { emit OnKeyPress(Key); }

    void SelectByUser(int index);

private:
    TItemStrings items_;
    int itemIndex_ = -1;
};

}  // namespace platform
