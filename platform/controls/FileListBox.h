// TFileListBox: the plain files of a directory that match Mask (masks
// separated by ";", letter case aside; "*.*" is every file), sorted, dot
// files left out. A name that code page 932 cannot hold shows "?" in its
// place and keeps its real bytes for FileName. A linked edit (FileEdit)
// receives the selected name, or the mask when nothing is selected, with
// all its text selected.
#pragma once

#include <QRegularExpression>
#include <vector>

#include "platform/controls/ListBox.h"
#include "platform/system/FilePath.h"

namespace platform {

class TEdit;

class TFileListBox : public TListBox
{
    Q_OBJECT

public:
    explicit TFileListBox(QWidget* parent = nullptr);

    const FilePath& Directory() const { return directory_; }
    // Reads the directory; one that cannot be read raises Exception and
    // leaves the list as it was.
    void SetDirectory(const FilePath& directory);
    const std::string& Mask() const { return mask_; }
    // A mask that differs from the current one reads the directory again.
    void SetMask(const std::string& mask);
    void SetFileEdit(TEdit* edit);

    // The selected file's full path (no doubled "/" at the root), or an
    // empty path when no file is selected.
    FilePath FileName() const;
    // What the list last wrote into FileEdit, with the real bytes of a
    // file's name.
    const FilePath& EditName() const { return editName_; }

    void Click() override;

signals:
    void OnChange();

private:
    void ReadFiles(const FilePath& directory, const std::string& mask);
    void UpdateFileEdit();

    FilePath directory_;
    std::string mask_ = "*.*";
    std::vector<FilePath> names_;
    TEdit* fileEdit_ = nullptr;
    FilePath editName_;
    int lastReported_ = -1;
};

// A mask text ("*.txt;*.doc") ready to match file names, letter case
// aside; "*.*" and "*" match every name.
class FileMask
{
public:
    explicit FileMask(const std::string& mask);
    bool Matches(const FilePath& name) const;

private:
    bool everyName_ = false;
    std::vector<QRegularExpression> patterns_;
};

}  // namespace platform
