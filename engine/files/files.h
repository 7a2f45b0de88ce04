// The engine's own files are written so that a failed write never leaves
// half a file behind. They are read by the platform's ReadRegularFile, which
// reads nothing but a regular file of a sane size.
#pragma once

#include <string>
#include <string_view>

namespace vclib {

// Creates the file's folder when needed, then writes the file as the editor
// saves its files (platform::WriteFileSafely: links followed; owner, mode,
// ACL kept; a temporary file beside it renamed over it). False when any step
// failed; the old file is then untouched.
bool WriteFileAtomically(const std::string& path, std::string_view content);

}  // namespace vclib
