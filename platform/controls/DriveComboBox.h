// TDriveComboBox: one entry per mounted file system a user works on (see
// Mounts.h), each shown as its mount point's path and remembering its own
// current directory, as drives did. Choosing an entry moves the linked
// directory list (DirList) to that drive's current directory; the box
// follows the list when it moves to another drive.
#pragma once

#include <map>
#include <vector>

#include "platform/controls/ComboBox.h"
#include "platform/system/FilePath.h"

namespace platform {

class TDirectoryListBox;

class TDriveComboBox : public TComboBox
{
    Q_OBJECT

public:
    explicit TDriveComboBox(QWidget* parent = nullptr);

    // The selected drive's mount point.
    FilePath Drive() const;
    void SetDirList(TDirectoryListBox* list);

    // After OnClick, changes to the chosen drive; a drive that cannot be
    // read raises Exception and the box goes back to the list's drive.
    void Click() override;

private:
    void FollowDirectory(const FilePath& directory);

    std::vector<FilePath> drives_;
    std::map<std::string, FilePath> currentDirectories_;  // by the drive's native path
    TDirectoryListBox* dirList_ = nullptr;
};

}  // namespace platform
