#include "platform/system/Files.h"

#include "platform/system/Cp932.h"

#include <QFile>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace platform {
namespace {

TDirectorySource windowsSource;
TDirectorySource systemSource;

// A folder given relative to the program's folder. ParamStr(0) holds no "."
// or ".." and no links.
FilePath BesideProgram(std::string relative)
{
    std::string folder = ExtractFilePath(ParamPath(0)).Native();
    if (folder.empty())
        return {};
    while (relative.rfind("../", 0) == 0 && folder.size() > 1) {
        folder.pop_back();
        folder.erase(folder.rfind('/') + 1);
        relative.erase(0, 3);
    }
    return FilePath::FromNative(folder + NativePath(relative));
}

FilePath DirectoryOf(const TDirectorySource& source)
{
    if (!source.variable.empty())
        if (const char* value = std::getenv(source.variable.c_str()))
            return FilePath::FromNative(value);
    return BesideProgram(source.installed);
}

std::vector<std::string> CommandLine()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\0', start);
        if (end == std::string::npos)
            end = all.size();
        args.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

bool StatNative(const std::string& native, struct stat& st)
{
    return !native.empty() && ::stat(native.c_str(), &st) == 0;
}

bool Stat(const std::string& path, struct stat& st)
{
    return !path.empty() && StatNative(NativePath(path), st);
}

// Read-only: the owner's write bit is clear (so that it means the same to
// root), or this user may not write the file (another user's file in a
// folder of this user's would otherwise be replaced by a save).
int AttributesOf(const struct stat& st, const std::string& native)
{
    const std::string name = ExtractFileName(native);
    int attributes = S_ISDIR(st.st_mode) ? faDirectory : faArchive;
    if (!(st.st_mode & S_IWUSR) || ::faccessat(AT_FDCWD, native.c_str(), W_OK, AT_EACCESS) != 0)
        attributes |= faReadOnly;
    if (!name.empty() && name[0] == '.' && name != "." && name != "..")
        attributes |= faHidden;
    return attributes;
}

bool DeleteNative(const std::string& native)
{
    struct stat st;
    if (!StatNative(native, st) || S_ISDIR(st.st_mode))
        return false;
    return ::unlink(native.c_str()) == 0;
}

bool RenameNative(const std::string& source, const std::string& target)
{
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without RENAME_NOREPLACE: link and unlink never replace either.
    if (::link(source.c_str(), target.c_str()) != 0)
        return false;
    return ::unlink(source.c_str()) == 0;
}

}  // namespace

void SetWindowsDirectorySource(TDirectorySource source)
{
    windowsSource = std::move(source);
}

void SetSystemDirectorySource(TDirectorySource source)
{
    systemSource = std::move(source);
}

std::string GetWindowsDirectory()
{
    return WindowsDirectoryPath().Text();
}

std::string GetSystemDirectory()
{
    return SystemDirectoryPath().Text();
}

FilePath WindowsDirectoryPath()
{
    return DirectoryOf(windowsSource);
}

FilePath SystemDirectoryPath()
{
    return DirectoryOf(systemSource);
}

FilePath FileSearch(const FilePath& name, const std::vector<FilePath>& dirs)
{
    if (FileExists(name))
        return name;
    for (const FilePath& dir : dirs) {
        if (dir.Empty())
            continue;
        const FilePath candidate = dir.Join(name);
        if (FileExists(candidate))
            return candidate;
    }
    return {};
}

FilePath ChangeFileExt(const FilePath& path, const std::string& ext)
{
    return FilePath::FromNative(ChangeFileExt(path.Native(), NativePath(ext)));
}

FilePath ExtractFilePath(const FilePath& path)
{
    return FilePath::FromNative(ExtractFilePath(path.Native()));
}

bool FileExists(const FilePath& path)
{
    struct stat st;
    return !path.Empty() && ::stat(path.Native().c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string FileSearch(const std::string& name, const std::string& dirList)
{
    if (FileExists(name))
        return name;
    std::size_t start = 0;
    while (start <= dirList.size()) {
        std::size_t end = dirList.find(';', start);
        if (end == std::string::npos)
            end = dirList.size();
        std::string dir = dirList.substr(start, end - start);
        if (!dir.empty()) {
            std::string candidate = dir.back() == '/' ? dir + name : dir + "/" + name;
            if (FileExists(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return "";
}

// '/' and '.' are below 0x40, so they are never the trail byte of a
// double-byte character: a plain byte search is exact.
std::string ChangeFileExt(const std::string& path, const std::string& ext)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot <= nameStart)
        return path + ext;
    return path.substr(0, dot) + ext;
}

std::string ExtractFileName(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtractFilePath(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ParamStr(int i)
{
    return ParamPath(i).Text();
}

FilePath ParamPath(int i)
{
    if (i == 0) {
        std::vector<char> buffer(4096);
        ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
        return n > 0 ? FilePath::FromNative(std::string(buffer.data(), static_cast<std::size_t>(n)))
                     : FilePath();
    }
    std::vector<std::string> args = CommandLine();
    if (i < 0 || static_cast<std::size_t>(i) >= args.size())
        return {};
    return FilePath::FromNative(args[static_cast<std::size_t>(i)]);
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return Stat(path, st) && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path)
{
    struct stat st;
    return Stat(path, st) && S_ISDIR(st.st_mode);
}

int FileGetAttr(const std::string& path)
{
    struct stat st;
    if (!Stat(path, st))
        return -1;
    return AttributesOf(st, NativePath(path));
}

bool DeleteFile(const std::string& path)
{
    return !path.empty() && DeleteNative(NativePath(path));
}

bool RenameFile(const std::string& from, const std::string& to)
{
    return RenameNative(NativePath(from), NativePath(to));
}

bool DirectoryExists(const FilePath& path)
{
    struct stat st;
    return StatNative(path.Native(), st) && S_ISDIR(st.st_mode);
}

int FileGetAttr(const FilePath& path)
{
    struct stat st;
    if (!StatNative(path.Native(), st))
        return -1;
    return AttributesOf(st, path.Native());
}

bool DeleteFile(const FilePath& path)
{
    return DeleteNative(path.Native());
}

bool RenameFile(const FilePath& from, const FilePath& to)
{
    return !from.Empty() && !to.Empty() && RenameNative(from.Native(), to.Native());
}

FilePath ExpandFileName(const FilePath& path)
{
    if (path.Empty() || path.Native().front() == '/')
        return path;
    std::vector<char> buffer(4096);
    if (!::getcwd(buffer.data(), buffer.size()))
        return path;
    return FilePath::FromNative(buffer.data()).Join(path);
}

namespace {

// Where a link to a file that does not exist yet points, followed by hand
// (realpath refuses a name that ends nowhere); path itself where it is not
// a link, or the links go round or cannot be read.
FilePath FollowDanglingLinks(const FilePath& path)
{
    constexpr int kMostLinks = 40;  // the kernel's own limit for a lookup
    std::string name = path.Native();
    for (int followed = 0; followed < kMostLinks; ++followed) {
        struct stat st;
        if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return FilePath::FromNative(name);
        std::vector<char> target(4096);
        const ssize_t length = ::readlink(name.c_str(), target.data(), target.size());
        if (length <= 0 || std::size_t(length) >= target.size())
            return path;
        std::string next(target.data(), std::size_t(length));
        if (next.front() != '/')
            next = name.substr(0, name.rfind('/') + 1) + next;
        name = std::move(next);
    }
    return path;
}

}  // namespace

FilePath FollowLinks(const FilePath& path)
{
    if (path.Empty())
        return path;
    char* resolved = ::realpath(path.Native().c_str(), nullptr);
    if (!resolved)
        return FollowDanglingLinks(path);
    FilePath target = FilePath::FromNative(resolved);
    std::free(resolved);
    return target;
}

QString OsPath(const std::string& cp932path)
{
    return FromCp932(cp932path);
}

std::string NativePath(const std::string& cp932path)
{
    return QFile::encodeName(OsPath(cp932path)).toStdString();
}

std::string FromNativePath(const std::string& native)
{
    return ToCp932(
        QFile::decodeName(QByteArray(native.data(), static_cast<qsizetype>(native.size()))));
}

}  // namespace platform
