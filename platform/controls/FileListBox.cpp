#include "platform/controls/FileListBox.h"

#include "platform/controls/Edit.h"
#include "platform/system/Cp932.h"
#include "platform/system/Directory.h"

namespace platform {

FileMask::FileMask(const std::string& mask)
{
    for (QString part : FromCp932(mask).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        part = part.trimmed();
        if (part == QLatin1String("*.*") || part == QLatin1String("*"))
            everyName_ = true;
        else
            patterns_.emplace_back(QRegularExpression::wildcardToRegularExpression(part),
                                   QRegularExpression::CaseInsensitiveOption);
    }
}

bool FileMask::Matches(const FilePath& name) const
{
    if (everyName_)
        return true;
    const QString text = QString::fromStdString(name.Native());
    for (const QRegularExpression& pattern : patterns_)
        if (pattern.match(text).hasMatch())
            return true;
    return false;
}

TFileListBox::TFileListBox(QWidget* parent)
    : TListBox(parent)
{
    try {
        ReadFiles(CurrentDirectory(), mask_);
    } catch (const std::exception&) {
        // An unreadable current directory leaves the list empty.
    }
}

void TFileListBox::SetDirectory(const FilePath& directory)
{
    ReadFiles(AbsoluteDirectory(directory), mask_);
}

void TFileListBox::SetMask(const std::string& mask)
{
    if (mask == mask_)
        return;
    // The mask holds even when the directory cannot be read now.
    mask_ = mask;
    ReadFiles(directory_, mask_);
}

void TFileListBox::ReadFiles(const FilePath& directory, const std::string& mask)
{
    const DirectoryEntries entries = ReadDirectory(directory);
    directory_ = directory;
    Items().Clear();
    names_.clear();
    const FileMask matcher(mask);
    for (const FilePath& name : entries.files) {
        if (!matcher.Matches(name))
            continue;
        names_.push_back(name);
        Items().Add(name.Text());
    }
    lastReported_ = -1;
    UpdateFileEdit();
    emit OnChange();
}

void TFileListBox::SetFileEdit(TEdit* edit)
{
    fileEdit_ = edit;
    UpdateFileEdit();
}

FilePath TFileListBox::FileName() const
{
    if (ItemIndex() < 0 || ItemIndex() >= int(names_.size()))
        return {};
    return directory_.Join(names_[size_t(ItemIndex())]);
}

void TFileListBox::Click()
{
    TListBox::Click();
    if (ItemIndex() != lastReported_) {
        lastReported_ = ItemIndex();
        UpdateFileEdit();
        emit OnChange();
    }
}

void TFileListBox::UpdateFileEdit()
{
    if (!fileEdit_)
        return;
    const int index = ItemIndex();
    editName_ = index >= 0 && index < int(names_.size()) ? names_[size_t(index)]
                                                         : FilePath::FromCp932(mask_);
    fileEdit_->SetText(editName_.Text());
    fileEdit_->SelectAll();
}

}  // namespace platform
