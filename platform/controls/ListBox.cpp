#include "platform/controls/ListBox.h"

#include <QMouseEvent>
#include <algorithm>

#include "platform/system/Cp932.h"

namespace platform {

TListBox::TListBox(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setFocusPolicy(Qt::StrongFocus);
    items_.OnAdd = [this](const std::string& item) {
        auto* row = new QListWidgetItem(FromCp932(item), this);
        row->setSizeHint(QSize(0, itemHeight_));
    };
    items_.OnClear = [this] {
        itemIndex_ = -1;
        clear();
    };
}

void TListBox::SetItemIndex(int index)
{
    itemIndex_ = index >= 0 && index < Count() ? index : -1;
    if (itemIndex_ < 0) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(itemIndex_, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(itemIndex_));
}

void TListBox::SetItemHeight(int pixels)
{
    itemHeight_ = std::max(pixels, 1);
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(QSize(0, itemHeight_));
}

void TListBox::SetColor(TColor color)
{
    color_ = color;
    ApplyColors();
}

void TListBox::SetFontColor(TColor color)
{
    fontColor_ = color;
    ApplyColors();
}

void TListBox::ApplyColors()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, ToQColor(color_));
    palette.setColor(QPalette::Text, ToQColor(fontColor_));
    setPalette(palette);
}

void TListBox::SelectByUser(int index)
{
    if (index == itemIndex_ || index < 0 || index >= Count())
        return;
    SetItemIndex(index);
    Click();
}

bool TListBox::WantsKey(WORD Key, TShiftState) const
{
    return Key >= VK_LEFT && Key <= VK_DOWN;
}

int TListBox::PageRows() const
{
    return std::max(viewport()->height() / itemHeight_ - 1, 1);
}

void TListBox::StandardKeyDown(WORD Key, TShiftState, const QKeyEvent&)
{
    const int count = Count();
    if (count == 0)
        return;
    const int current = itemIndex_;
    int next = current;
    switch (Key) {
    case VK_UP:
        next = current < 0 ? 0 : current - 1;
        break;
    case VK_DOWN:
        next = current < 0 ? 0 : current + 1;
        break;
    case VK_HOME:
        next = 0;
        break;
    case VK_END:
        next = count - 1;
        break;
    case VK_PRIOR:
        next = std::max(current, 0) - PageRows();
        break;
    case VK_NEXT:
        next = std::max(current, 0) + PageRows();
        break;
    default:
        return;
    }
    SelectByUser(std::clamp(next, 0, count - 1));
}

void TListBox::StandardKeyPress(TChar Key)
{
    const int found = NextItemStartingWith(items_, itemIndex_, Key);
    if (found >= 0)
        SelectByUser(found);
}

int TListBox::RowAt(const QPoint& position) const
{
    const QModelIndex index = indexAt(position);
    return index.isValid() ? index.row() : -1;
}

void TListBox::mousePressEvent(QMouseEvent* event)
{
    // The list takes the focus first, then the item under the mouse.
    if (event->button() != Qt::LeftButton)
        return;
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    SelectByUser(RowAt(event->position().toPoint()));
}

void TListBox::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        SelectByUser(RowAt(event->position().toPoint()));
}

void TListBox::mouseReleaseEvent(QMouseEvent*) { }

void TListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int row = RowAt(event->position().toPoint());
    if (row < 0)
        return;
    SelectByUser(row);
    DblClick();
}

}  // namespace platform
