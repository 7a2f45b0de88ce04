// Writing the engine's own files so that a failed write never leaves half a
// file behind.
#pragma once

#include <string>
#include <string_view>

namespace vclib {

// Creates the file's folder when needed, writes content to a temporary file
// beside it and renames that over the file. False when any step failed; the
// old file is then untouched.
bool WriteFileAtomically(const std::string& path, std::string_view content);

}  // namespace vclib
