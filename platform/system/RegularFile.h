// Reading a file whole without ever waiting on it: only a regular file is
// read (a FIFO, a device or a folder put under a file's name must not hang
// or disturb the program), and never more than the caller can use. Every
// file the program reads (documents, settings, the engine's files) is read
// here.
#pragma once

#include <cstddef>
#include <string>

#include "platform/system/Exception.h"
#include "platform/system/FilePath.h"

namespace platform {

enum class ReadFailure {
    None,
    Missing,  // no such file (a name that does not exist, or a dangling link)
    Unreadable,  // it exists, but is no regular file or cannot be opened or read
    TooLarge,  // a regular file longer than the caller's limit
};

// No settings file (the editor's profile, the engine's settings) is ever
// near this long; one that is longer is treated as missing.
constexpr std::size_t kSettingsFileLimit = 1 << 20;

struct FileRead
{
    ReadFailure failure = ReadFailure::None;
    int error = 0;  // the system's errno for Missing and Unreadable
    std::string bytes;  // the whole file when failure is None, else empty
};

// Opens without blocking, checks on the open descriptor that it is a regular
// file, and reads at most maxBytes + 1 bytes of it.
FileRead ReadRegularFile(const FilePath& path, std::size_t maxBytes);

// The failure of a read, raised by the readers that throw. Its message names
// the file as it is shown and spoken: "%s が見つかりません",
// "%s を読み込めません" or "%s は長すぎます".
class EReadError : public Exception
{
public:
    EReadError(const FilePath& path, ReadFailure failure, int error = 0);
    ReadFailure Failure() const { return failure_; }
    int Error() const { return error_; }

private:
    ReadFailure failure_;
    int error_;
};

// The file's bytes; raises EReadError when ReadRegularFile fails.
std::string ReadRegularFileOrRaise(const FilePath& path, std::size_t maxBytes);

}  // namespace platform
