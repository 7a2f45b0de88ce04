#include "platform/system/RegularFile.h"

#include "platform/system/Cp932.h"
#include "platform/system/Descriptor.h"
#include "platform/system/Strings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {
namespace {

FileRead Failed(ReadFailure failure, int error = 0)
{
    FileRead read;
    read.failure = failure;
    read.error = error;
    return read;
}

// A name that leads nowhere is missing; one that is there but refused (no
// permission, a loop of links) is unreadable.
FileRead FailedToFind(int error)
{
    return Failed(error == ENOENT ? ReadFailure::Missing : ReadFailure::Unreadable, error);
}

int NotRegularError(const struct stat& st)
{
    return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
}

std::string MessageFor(const FilePath& path, ReadFailure failure)
{
    switch (failure) {
    case ReadFailure::Missing:
        return Format(FromUtf8(u8"%s が見つかりません"), {path.Text()});
    case ReadFailure::TooLarge:
        return Format(FromUtf8(u8"%s は長すぎます"), {path.Text()});
    default:
        return Format(FromUtf8(u8"%s を読み込めません"), {path.Text()});
    }
}

}  // namespace

FileRead ReadRegularFile(const FilePath& path, std::size_t maxBytes)
{
    if (path.Empty())
        return Failed(ReadFailure::Missing, ENOENT);
    // Asked before opening, since opening a device can have effects of its own.
    struct stat st;
    if (::stat(path.Native().c_str(), &st) != 0)
        return FailedToFind(errno);
    if (!S_ISREG(st.st_mode))
        return Failed(ReadFailure::Unreadable, NotRegularError(st));
    // O_NONBLOCK: opening a FIFO returns at once instead of waiting for a
    // writer; O_NOCTTY: a terminal never becomes ours. What was opened is
    // checked on the descriptor, so a name swapped in between is caught.
    const Descriptor file(
        ::open(path.Native().c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.Valid())
        return FailedToFind(errno);
    const int fd = file.get();
    FileRead read;
    if (::fstat(fd, &st) != 0) {
        read = Failed(ReadFailure::Unreadable, errno);
    } else if (!S_ISREG(st.st_mode)) {
        read = Failed(ReadFailure::Unreadable, NotRegularError(st));
    } else if (std::size_t(st.st_size) > maxBytes) {
        read = Failed(ReadFailure::TooLarge, EFBIG);
    } else {
        read.bytes.reserve(std::size_t(st.st_size));
        // The size is only a hint: the file may grow while it is read.
        char buffer[65536];
        for (;;) {
            // One byte past the limit at most: enough to tell it is too large.
            const std::size_t wanted = std::min(sizeof buffer, maxBytes + 1 - read.bytes.size());
            const ssize_t n = ::read(fd, buffer, wanted);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                read = Failed(ReadFailure::Unreadable, errno);
                break;
            }
            if (n == 0)
                break;
            read.bytes.append(buffer, std::size_t(n));
            if (read.bytes.size() > maxBytes) {
                read = Failed(ReadFailure::TooLarge, EFBIG);
                break;
            }
        }
    }
    return read;
}

EReadError::EReadError(const FilePath& path, ReadFailure failure, int error)
    : Exception(MessageFor(path, failure))
    , failure_(failure)
    , error_(error)
{ }

std::string ReadRegularFileOrRaise(const FilePath& path, std::size_t maxBytes)
{
    FileRead read = ReadRegularFile(path, maxBytes);
    if (read.failure != ReadFailure::None)
        throw EReadError(path, read.failure, read.error);
    return std::move(read.bytes);
}

}  // namespace platform
