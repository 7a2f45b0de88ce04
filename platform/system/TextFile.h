// Text files read whole, as the memo loads a document: code page 932 bytes
// kept as they are, but for the loader's two rules (a lone CR or LF becomes
// CR LF; the text ends at the first NUL byte). The byte functions are free
// of any file, so that they can be driven by themselves. Files are written
// by WriteFileSafely (SafeWrite.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/system/FilePath.h"

namespace platform {

// The text that a file's bytes load as.
std::string LoadedText(std::string_view fileBytes);

// The file's text as LoadedText gives it. Raises EReadError when the file
// is missing or cannot be read as a regular file, or when it or its loaded
// text is longer than maxBytes; then nothing past maxBytes + 1 bytes is read.
std::string ReadTextFile(const FilePath& path, std::size_t maxBytes);

}  // namespace platform
