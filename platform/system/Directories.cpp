#include "platform/system/Directories.h"

#include "platform/system/Files.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {
namespace {

std::string HomeDirectory()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

}  // namespace

bool DirectoryIsWritable(const std::string& path)
{
    return DirectoryIsWritable(FilePath::FromCp932(path));
}

bool DirectoryIsWritable(const FilePath& path)
{
    struct stat st;
    return !path.Empty() && ::stat(path.Native().c_str(), &st) == 0 && S_ISDIR(st.st_mode)
        && ::access(path.Native().c_str(), W_OK | X_OK) == 0;
}

std::string UserConfigDirectory()
{
    return UserConfigDirectoryPath().Text();
}

FilePath UserConfigDirectoryPath()
{
    const char* configured = std::getenv("XDG_CONFIG_HOME");
    if (configured && configured[0] == '/')
        return FilePath::FromNative(configured);
    return FilePath::FromNative(HomeDirectory() + "/.config");
}

FilePath UserStateDirectoryPath()
{
    const char* configured = std::getenv("XDG_STATE_HOME");
    if (configured && configured[0] == '/')
        return FilePath::FromNative(configured);
    return FilePath::FromNative(HomeDirectory() + "/.local/state");
}

bool ForceDirectories(const std::string& path)
{
    return ForceDirectories(FilePath::FromCp932(path));
}

bool ForceDirectories(const FilePath& path)
{
    const std::string& native = path.Native();
    if (native.empty())
        return false;
    // Each folder from the top down; "/" and the folders that exist already
    // are passed over.
    for (std::size_t slash = native.find('/', 1); slash != std::string::npos;
         slash = native.find('/', slash + 1))
        ::mkdir(native.substr(0, slash).c_str(), 0777);
    if (::mkdir(native.c_str(), 0777) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace platform
