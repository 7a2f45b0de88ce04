// Folders a desktop program keeps its files in: whether a folder can be
// written, the user's configuration and state folders, and making a folder
// with its parents. Paths are code page 932 text with "/" as the only separator.
#pragma once

#include <string>

#include "platform/system/FilePath.h"

namespace platform {

// True when path is a directory this process may create files in.
bool DirectoryIsWritable(const std::string& path);
bool DirectoryIsWritable(const FilePath& path);

// ${XDG_CONFIG_HOME:-~/.config}, without a final "/"; a relative
// XDG_CONFIG_HOME is ignored, as the desktop's rules ask.
std::string UserConfigDirectory();
FilePath UserConfigDirectoryPath();  // with its real bytes
// ${XDG_STATE_HOME:-~/.local/state}, by the same rules.
FilePath UserStateDirectoryPath();

// Makes path and every missing folder above it; true when it exists after.
bool ForceDirectories(const std::string& path);
bool ForceDirectories(const FilePath& path);

}  // namespace platform
