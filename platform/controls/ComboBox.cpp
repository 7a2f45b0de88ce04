/*
 * Keeps Qt's combo box in step with items_ and itemIndex_, and tells the user's selection changes
 * from the program's. Keys go through SelectByUser and list choices through the activated handler;
 * both call SetItemIndex and then Click.
 */
#include "platform/controls/ComboBox.h"

#include <algorithm>

#include "platform/system/Cp932.h"

namespace platform {

TComboBox::TComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    setFocusPolicy(Qt::StrongFocus);
    items_.OnAdd = [this](const std::string& item) { addItem(FromCp932(item)); };
    items_.OnClear = [this] {
        itemIndex_ = -1;
        clear();
    };
    // A choice in the opened list (or the wheel) is the user's.
    connect(this, &QComboBox::activated, this, [this](int index) {
        // Qt also sends activated when the current entry is chosen again; comparing the indexes
        // keeps that from raising a Click.
        const int before = itemIndex_;
        SetItemIndex(index);
        if (itemIndex_ != before)
            Click();
    });
}

// An index out of range clears the selection. setCurrentIndex does not send activated, so no Click
// follows.
void TComboBox::SetItemIndex(int index)
{
    itemIndex_ = index >= 0 && index < items_.Count() ? index : -1;
    setCurrentIndex(itemIndex_);
}

void TComboBox::SelectByUser(int index)
{
    if (index == itemIndex_ || index < 0 || index >= items_.Count())
        return;
    SetItemIndex(index);
    Click();
}

bool TComboBox::WantsKey(WORD Key, TShiftState) const
{
    return Key >= VK_LEFT && Key <= VK_DOWN;
}

void TComboBox::StandardKeyDown(WORD Key, TShiftState Shift, const QKeyEvent&)
{
    // Tested before the switch, where Alt+Down would move the selection instead of opening the
    // list.
    if ((Key == VK_DOWN && Shift == ssAlt) || (Key == VK_F4 && Shift == 0)) {
        showPopup();
        return;
    }
    const int count = items_.Count();
    if (count == 0)
        return;
    const int current = itemIndex_;
    int next = current;
    switch (Key) {
    case VK_UP:
    case VK_LEFT:
        next = current < 0 ? 0 : current - 1;
        break;
    case VK_DOWN:
    case VK_RIGHT:
        next = current < 0 ? 0 : current + 1;
        break;
    case VK_HOME:
    case VK_PRIOR:
        next = 0;
        break;
    case VK_END:
    case VK_NEXT:
        next = count - 1;
        break;
    default:
        return;
    }
    // At either end the clamp gives back the current index, and SelectByUser then does nothing.
    SelectByUser(std::clamp(next, 0, count - 1));
}

void TComboBox::StandardKeyPress(TChar Key)
{
    const int found = NextItemStartingWith(items_, itemIndex_, Key);
    if (found >= 0)
        SelectByUser(found);
}

}  // namespace platform
