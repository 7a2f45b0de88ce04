// Text files read and written whole, as the memo loads and saves a
// document: code page 932 bytes kept as they are, but for the loader's two
// rules (a lone CR or LF becomes CR LF; the text ends at the first NUL
// byte). The byte functions are free of any file, so that they can be
// driven by themselves.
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

// Creates the file or empties it, then writes the bytes and flushes them to
// the disk. Raises when any step fails (the file may then hold part of
// them).
void WriteTextFile(const FilePath& path, std::string_view bytes);

// The safe form of a write that replaces a file: the bytes go to a new file
// beside it first, complete and flushed, with the permissions and owner the
// file has (a new file gets what a created file gets). Returns that file's
// path, or an empty path when no file can be created in that directory.
// Raises when the write fails; the new file is then gone and no other file
// has changed.
FilePath WriteFileBeside(const FilePath& path, std::string_view bytes);
// Moves `written` onto `path` with one rename that replaces what is there.
// Raises when that fails, removing `written`.
void ReplaceFile(const FilePath& written, const FilePath& path);

}  // namespace platform
