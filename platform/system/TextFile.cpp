#include "platform/system/TextFile.h"

#include "platform/system/Cp932.h"
#include "platform/system/Exception.h"
#include "platform/system/RegularFile.h"
#include "platform/system/Strings.h"

#include "platform/system/Files.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {
namespace {

[[noreturn]] void RaiseCannotWrite(const FilePath& path)
{
    throw Exception(Format(FromUtf8(u8"%s に書き込めません"), {path.Text()}));
}

// Closes the descriptor on every way out.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    { }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now; false when the close reports an error.
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Writes every byte, flushes them to the disk and closes; false when any
// of it fails. A file that cannot be flushed (a device) is written all the same.
bool WriteAll(Descriptor& file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(file.get(), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(std::size_t(n));
    }
    if (::fsync(file.get()) != 0 && errno != EINVAL && errno != EROFS)
        return false;
    return file.Close();
}

}  // namespace

std::string LoadedText(std::string_view fileBytes)
{
    fileBytes = fileBytes.substr(0, fileBytes.find('\0'));
    std::string text;
    text.reserve(fileBytes.size());
    for (std::size_t i = 0; i < fileBytes.size(); ++i) {
        const char c = fileBytes[i];
        if (c == '\r') {
            text += "\r\n";
            if (i + 1 < fileBytes.size() && fileBytes[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            text += "\r\n";
        } else {
            text += c;
        }
    }
    return text;
}

std::string ReadTextFile(const FilePath& path, std::size_t maxBytes)
{
    std::string text = LoadedText(ReadRegularFileOrRaise(path, maxBytes));
    if (text.size() > maxBytes)
        throw EReadError(path, ReadFailure::TooLarge, EFBIG);
    return text;
}

void WriteTextFile(const FilePath& path, std::string_view bytes)
{
    if (path.Empty())
        RaiseCannotWrite(path);
    Descriptor file(::open(path.Native().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.get() < 0 || !WriteAll(file, bytes))
        RaiseCannotWrite(path);
}

FilePath WriteFileBeside(const FilePath& path, std::string_view bytes)
{
    const std::string directory = ExtractFilePath(path.Native());
    struct stat previous;
    const bool replacing = ::stat(path.Native().c_str(), &previous) == 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", QRandomGenerator::global()->generate());
        const FilePath written = FilePath::FromNative(directory + ".winnozast-" + suffix);
        // 0666 less the umask is what a created file gets.
        Descriptor file(
            ::open(written.Native().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (file.get() < 0) {
            if (errno == EEXIST)
                continue;
            return FilePath();
        }
        if (replacing) {
            // Root keeps a user's file the user's; anyone else cannot and need not.
            (void)::fchown(file.get(), previous.st_uid, previous.st_gid);
            (void)::fchmod(file.get(), previous.st_mode & 07777);
        }
        if (!WriteAll(file, bytes)) {
            ::unlink(written.Native().c_str());
            RaiseCannotWrite(path);
        }
        return written;
    }
    return FilePath();
}

void ReplaceFile(const FilePath& written, const FilePath& path)
{
    if (::rename(written.Native().c_str(), path.Native().c_str()) != 0) {
        ::unlink(written.Native().c_str());
        RaiseCannotWrite(path);
    }
}

}  // namespace platform
