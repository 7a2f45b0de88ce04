#include "platform/controls/DriveComboBox.h"

#include "platform/controls/DirectoryListBox.h"
#include "platform/system/Directory.h"
#include "platform/system/Mounts.h"

namespace platform {

namespace {

std::vector<std::string> NativePaths(const std::vector<FilePath>& paths)
{
    std::vector<std::string> natives;
    for (const FilePath& path : paths)
        natives.push_back(path.Native());
    return natives;
}

}  // namespace

TDriveComboBox::TDriveComboBox(QWidget* parent)
    : TComboBox(parent)
{
    for (const std::string& drive : MountedDrives()) {
        drives_.push_back(FilePath::FromNative(drive));
        Items().Add(drives_.back().Text());
    }
    FollowDirectory(CurrentDirectory());
}

FilePath TDriveComboBox::Drive() const
{
    const int index = ItemIndex();
    return index >= 0 && index < int(drives_.size()) ? drives_[size_t(index)] : FilePath();
}

void TDriveComboBox::SetDirList(TDirectoryListBox* list)
{
    if (dirList_)
        disconnect(dirList_, nullptr, this, nullptr);
    dirList_ = list;
    if (!dirList_)
        return;
    connect(dirList_, &TDirectoryListBox::OnChange, this,
            [this] { FollowDirectory(dirList_->Directory()); });
    FollowDirectory(dirList_->Directory());
}

void TDriveComboBox::FollowDirectory(const FilePath& directory)
{
    const std::string drive = DriveOf(NativePaths(drives_), directory.Native());
    currentDirectories_[drive] = directory;
    for (int i = 0; i < int(drives_.size()); ++i)
        if (drives_[size_t(i)].Native() == drive)
            SetItemIndex(i);
}

void TDriveComboBox::Click()
{
    TComboBox::Click();
    const FilePath drive = Drive();
    if (!dirList_ || drive.Empty())
        return;
    const auto remembered = currentDirectories_.find(drive.Native());
    const FilePath target = remembered != currentDirectories_.end() ? remembered->second : drive;
    try {
        dirList_->SetDirectory(target);
    } catch (const std::exception&) {
        FollowDirectory(dirList_->Directory());
        throw;
    }
}

}  // namespace platform
