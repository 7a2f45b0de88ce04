// TFilterComboBox: the descriptions of a filter text (FilterText.h); the
// selected entry's mask goes to the linked file list (FileList).
#pragma once

#include <string>
#include <vector>

#include "platform/controls/ComboBox.h"
#include "platform/controls/FilterText.h"

namespace platform {

class TFileListBox;

class TFilterComboBox : public TComboBox
{
    Q_OBJECT

public:
    explicit TFilterComboBox(QWidget* parent = nullptr);

    const std::string& Filter() const { return filter_; }
    // A text that differs from the current one (single-byte letters
    // compared without regard to case) rebuilds the entries, selects the
    // first and applies its mask; the same text changes nothing.
    void SetFilter(const std::string& filter);
    // The selected entry's mask; "*.*" when nothing is selected.
    std::string Mask() const;
    void SetFileList(TFileListBox* list);

    // After OnClick, gives the mask to the file list and raises OnChange.
    void Click() override;

private:
    void ApplyMask();

    std::string filter_;
    std::vector<FilterEntry> entries_;
    TFileListBox* fileList_ = nullptr;
};

}  // namespace platform
