#include "platform/system/WriteSteps.h"

#include "platform/system/Descriptor.h"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace platform::writesteps {
namespace {

constexpr int kNamesTried = 16;
constexpr std::string_view kTemporaryMark = ".winnozast-";
constexpr std::size_t kRandomLength = 6;
constexpr std::time_t kLeftoverAge = 60;  // seconds

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ".NAME.winnozast-": the name cut so that the whole stays within the 255
// bytes a file name may have.
std::string TemporaryPrefix(const std::string& target)
{
    const std::size_t room = 255 - 1 - kTemporaryMark.size() - kRandomLength;
    return "." + NameOf(target).substr(0, room) + std::string(kTemporaryMark);
}

// Drawn from the kernel for each name, so that processes forked from one
// another never draw the same names.
std::string RandomCharacters()
{
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[kRandomLength];
    std::size_t got = 0;
    while (got < sizeof random) {
        const ssize_t n = ::getrandom(random + got, sizeof random - got, 0);
        if (n > 0)
            got += std::size_t(n);
        else if (errno != EINTR)
            return {};
    }
    std::string characters;
    for (unsigned char byte : random)
        characters += kAlphabet[byte % (sizeof kAlphabet - 1)];
    return characters;
}

std::string TemporaryName(const std::string& target)
{
    const std::string folder = FolderOf(target);
    const std::string random = RandomCharacters();
    if (random.empty())
        return {};
    return (folder == "/" ? "" : folder) + "/" + TemporaryPrefix(target) + random;
}

}  // namespace

bool WriteAllAt(int fd, std::string_view bytes, off_t at)
{
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(std::size_t(n));
        at += n;
    }
    return true;
}

bool ReadAll(int fd, std::string& bytes)
{
    bytes.clear();
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes.append(buffer, std::size_t(n));
        at += n;
    }
}

bool Flush(int fd)
{
    return ::fsync(fd) == 0;
}

void FlushFolderOf(const std::string& path)
{
    Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Valid())
        (void)::fsync(folder.get());
}

bool MayWrite(const std::string& path)
{
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

int CreateTemporary(const std::string& target, mode_t mode, std::string& name)
{
    for (int attempt = 0; attempt < kNamesTried; ++attempt) {
        name = TemporaryName(target);
        if (name.empty())
            return -1;
        const int fd = ::open(
            name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool LinkTemporary(const std::string& existing, const std::string& target, std::string& name)
{
    for (int attempt = 0; attempt < kNamesTried; ++attempt) {
        name = TemporaryName(target);
        if (name.empty())
            return false;
        if (::link(existing.c_str(), name.c_str()) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    errno = EEXIST;
    return false;
}

void RemoveLeftovers(const std::string& target)
{
    Descriptor folderFd(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.Valid())
        return;
    const int listed = ::dup(folderFd.get());
    DIR* folder = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!folder) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    const std::string prefix = TemporaryPrefix(target);
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + kRandomLength || !name.starts_with(prefix))
            continue;
        struct stat st;
        if (::fstatat(folderFd.get(), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(st.st_mode) && st.st_mtime + kLeftoverAge < now)
            (void)::unlinkat(folderFd.get(), entry->d_name, 0);
    }
    ::closedir(folder);
}

bool CopyMetadata(const std::string& original, const struct stat& st, int copy,
                  const std::string& copyName)
{
    // Owner first: a change of owner clears the set-ID bits that the mode
    // then sets. Root keeps a user's file the user's; anyone else may at
    // most keep a group of their own.
    if (::fchown(copy, st.st_uid, st.st_gid) != 0)
        (void)::fchown(copy, uid_t(-1), st.st_gid);
    if (perm_copy_file(original.c_str(), copyName.c_str(), nullptr) != 0)
        return false;
    // Attributes this user may not set (another's security label) are
    // left behind; the mode and the ACL above are what guard the file.
    (void)attr_copy_file(original.c_str(), copyName.c_str(), nullptr, nullptr);
    return true;
}

}  // namespace platform::writesteps
