// Directories as the file-selection controls read them: a directory's
// subdirectories and plain files by name, and the process's current
// directory. A directory that cannot be read raises Exception.
#pragma once

#include <vector>

#include "platform/system/FilePath.h"

namespace platform {

struct DirectoryEntries
{
    // Names only, dot files left out, each list sorted (letter case aside).
    std::vector<FilePath> directories;
    std::vector<FilePath> files;
};

DirectoryEntries ReadDirectory(const FilePath& directory);

FilePath CurrentDirectory();
// Makes the directory the process's current directory.
void ChangeDirectory(const FilePath& directory);

// An absolute path without "." or "..", doubled "/" or a "/" at the end
// (but the root's); a relative one is taken from the current directory.
FilePath AbsoluteDirectory(const FilePath& path);

}  // namespace platform
