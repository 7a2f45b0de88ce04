// TDirectoryListBox: a directory's path from the root down, one entry per
// level, then its subdirectories, sorted, the directory itself selected.
// Return (in KeyPress) or a double click opens the selected entry: it
// becomes Directory and the process's current directory, and the linked
// file list (FileList) and label (DirLabel, the path shortened to fit)
// follow. Moving in the list opens nothing.
#pragma once

#include <vector>

#include "platform/controls/ListBox.h"
#include "platform/system/FilePath.h"

namespace platform {

class TFileListBox;
class TLabel;

class TDirectoryListBox : public TListBox
{
    Q_OBJECT

public:
    explicit TDirectoryListBox(QWidget* parent = nullptr);

    const FilePath& Directory() const { return directory_; }
    // Opens a directory; one that cannot be read raises Exception and
    // leaves the list, the file list and the current directory as they were.
    void SetDirectory(const FilePath& directory);
    void SetFileList(TFileListBox* list);
    void SetDirLabel(TLabel* label);

    // Opens the selected entry.
    void OpenSelected();

    // The inherited part raises OnKeyPress, then Return opens the selection.
    void KeyPress(TChar& Key) override;
    void DblClick() override;

signals:
    // The directory changed.
    void OnChange();

private:
    void ShowDirLabel();

    FilePath directory_;
    std::vector<FilePath> paths_;  // the full path of each entry
    TFileListBox* fileList_ = nullptr;
    TLabel* dirLabel_ = nullptr;
};

}  // namespace platform
