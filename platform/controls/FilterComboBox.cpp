#include "platform/controls/FilterComboBox.h"

#include "platform/controls/FileListBox.h"

namespace platform {

TFilterComboBox::TFilterComboBox(QWidget* parent)
    : TComboBox(parent)
{ }

void TFilterComboBox::SetFilter(const std::string& filter)
{
    if (SameFilterText(filter, filter_))
        return;
    filter_ = filter;
    entries_ = ParseFilterText(filter);
    Items().Clear();
    for (const FilterEntry& entry : entries_)
        Items().Add(entry.description);
    SetItemIndex(entries_.empty() ? -1 : 0);
    ApplyMask();
}

std::string TFilterComboBox::Mask() const
{
    const int index = ItemIndex();
    return index >= 0 && index < int(entries_.size()) ? entries_[size_t(index)].mask : "*.*";
}

void TFilterComboBox::SetFileList(TFileListBox* list)
{
    fileList_ = list;
    ApplyMask();
}

void TFilterComboBox::ApplyMask()
{
    if (fileList_)
        fileList_->SetMask(Mask());
}

void TFilterComboBox::Click()
{
    TComboBox::Click();
    ApplyMask();
    emit OnChange();
}

}  // namespace platform
