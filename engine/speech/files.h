// The engine's own files: read only when they are regular files (a FIFO or a
// device put in their place must not hang the library's load), and written
// so that a failed write never leaves half a file behind.
#pragma once

#include <string>
#include <string_view>

namespace vclib {

// The whole content of a regular file (a symbolic link to one is followed).
// False, with content empty, when the file is missing, unreadable or not a
// regular file; nothing else is ever opened.
bool ReadRegularFile(const std::string& path, std::string& content);

// Creates the file's folder when needed, writes content to a temporary file
// beside it and renames that over the file. False when any step failed; the
// old file is then untouched.
bool WriteFileAtomically(const std::string& path, std::string_view content);

}  // namespace vclib
