#include "platform/system/Directory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/system/Cp932.h"
#include "platform/system/Exception.h"
#include "platform/system/Strings.h"

namespace platform {

namespace {

[[noreturn]] void CannotRead(const FilePath& directory)
{
    throw Exception(Format(FromUtf8(u8"%s を読み込めません"), {directory.Text()}));
}

void SortByName(std::vector<FilePath>& names)
{
    std::sort(names.begin(), names.end(), [](const FilePath& a, const FilePath& b) {
        const QString x = QString::fromStdString(a.Native());
        const QString y = QString::fromStdString(b.Native());
        const int order = x.compare(y, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a.Native() < b.Native();
    });
}

}  // namespace

DirectoryEntries ReadDirectory(const FilePath& directory)
{
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.Native().c_str()), ::closedir);
    if (!dir)
        CannotRead(directory);
    DirectoryEntries entries;
    for (;;) {
        // Only readdir's own failure counts, not that of a stat below.
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (!entry) {
            if (errno != 0)
                CannotRead(directory);
            break;
        }
        const std::string name = entry->d_name;
        if (name.empty() || name.front() == '.')
            continue;
        struct stat st;
        const std::string path = directory.Join(FilePath::FromNative(name)).Native();
        if (::stat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            entries.directories.push_back(FilePath::FromNative(name));
        else if (S_ISREG(st.st_mode))
            entries.files.push_back(FilePath::FromNative(name));
    }
    SortByName(entries.directories);
    SortByName(entries.files);
    return entries;
}

FilePath CurrentDirectory()
{
    std::unique_ptr<char, void (*)(void*)> cwd(::getcwd(nullptr, 0), std::free);
    return FilePath::FromNative(cwd ? cwd.get() : "/");
}

void ChangeDirectory(const FilePath& directory)
{
    if (::chdir(directory.Native().c_str()) != 0)
        CannotRead(directory);
}

FilePath AbsoluteDirectory(const FilePath& path)
{
    std::string native = path.Native();
    if (native.empty() || native.front() != '/')
        native = CurrentDirectory().Native() + "/" + native;
    std::vector<std::string> levels;
    std::size_t start = 0;
    while (start <= native.size()) {
        std::size_t end = native.find('/', start);
        if (end == std::string::npos)
            end = native.size();
        const std::string level = native.substr(start, end - start);
        if (level == "..") {
            if (!levels.empty())
                levels.pop_back();
        } else if (!level.empty() && level != ".") {
            levels.push_back(level);
        }
        start = end + 1;
    }
    std::string clean;
    for (const std::string& level : levels)
        clean += "/" + level;
    return FilePath::FromNative(clean.empty() ? "/" : clean);
}

}  // namespace platform
