/*
 * Shows a directory as a list: its levels from the root down, then its subdirectories. Row i of
 * the list stands for paths_[i], so the two are always filled together. Enter or a double click
 * opens the selected row through SetDirectory, which also updates the linked file list and label.
 */
#include "platform/controls/DirectoryListBox.h"

#include <QFontMetrics>

#include "platform/controls/FileListBox.h"
#include "platform/controls/Label.h"
#include "platform/system/Cp932.h"
#include "platform/system/Directory.h"

namespace platform {

TDirectoryListBox::TDirectoryListBox(QWidget* parent)
    : TListBox(parent)
{
    try {
        SetDirectory(CurrentDirectory());
    } catch (const std::exception&) {
        // An unreadable current directory leaves the list empty.
    }
}

void TDirectoryListBox::SetDirectory(const FilePath& directory)
{
    // OpenSelected passes an element of paths_, which is cleared below, so directory must not be
    // used after that; path is a separate object.
    const FilePath path = AbsoluteDirectory(directory);
    const DirectoryEntries entries = ReadDirectory(path);
    // The directory is read, changed to and given to the file list before the rows are touched, so
    // an exception from these calls leaves the rows and directory_ as they were.
    ChangeDirectory(path);
    if (fileList_)
        fileList_->SetDirectory(path);

    directory_ = path;
    Items().Clear();
    paths_.clear();
    // The levels from the root down: "/", then each name.
    FilePath level = FilePath::FromNative("/");
    paths_.push_back(level);
    Items().Add("/");
    const std::string& native = path.Native();
    // Starts after the leading '/': "/home/user" gives the rows "/", "home" and "user". For "/"
    // the loop does not run.
    std::size_t start = 1;
    while (start < native.size()) {
        std::size_t end = native.find('/', start);
        if (end == std::string::npos)
            end = native.size();
        const FilePath name = FilePath::FromNative(native.substr(start, end - start));
        level = level.Join(name);
        paths_.push_back(level);
        Items().Add(name.Text());
        start = end + 1;
    }
    // Taken before the subdirectories are added, when the last row is the directory itself: 2 for
    // "/home/user".
    const int selected = Count() - 1;
    for (const FilePath& name : entries.directories) {
        paths_.push_back(path.Join(name));
        Items().Add(name.Text());
    }
    SetItemIndex(selected);
    ShowDirLabel();
    emit OnChange();
}

void TDirectoryListBox::SetFileList(TFileListBox* list)
{
    fileList_ = list;
    // A file list linked after the directory was set catches up here.
    if (fileList_ && !directory_.Empty())
        fileList_->SetDirectory(directory_);
}

void TDirectoryListBox::SetDirLabel(TLabel* label)
{
    dirLabel_ = label;
    ShowDirLabel();
}

void TDirectoryListBox::ShowDirLabel()
{
    if (!dirLabel_)
        return;
    const QString path = FromCp932(directory_.Text());
    const QString shown =
        QFontMetrics(dirLabel_->font()).elidedText(path, Qt::ElideMiddle, dirLabel_->width());
    QString caption = shown;
    // Doubled after the eliding, so that the added characters do not count towards the width.
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    dirLabel_->SetCaptionText(caption);
}

void TDirectoryListBox::OpenSelected()
{
    const int index = ItemIndex();
    if (index >= 0 && index < int(paths_.size()))
        SetDirectory(paths_[size_t(index)]);
}

void TDirectoryListBox::KeyPress(TChar& Key)
{
    TListBox::KeyPress(Key);
    if (Key == 13)
        OpenSelected();
}

void TDirectoryListBox::DblClick()
{
    TListBox::DblClick();
    OpenSelected();
}

}  // namespace platform
