/*
 * Makes the missing folders first, then replaces the file, turning the platform's exceptions into
 * a plain false.
 */
#include "files/files.h"

#include "platform/system/Exception.h"
#include "platform/system/SafeWrite.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vclib {

namespace {

// Creates each level from the top: "/a/b" tries "/a", then "/a/b". The search starts at 1 to skip
// the root slash, and a level that exists already is no failure.
bool MakeDirectories(const std::string& path)
{
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view content)
{
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirectories(path.substr(0, slash)))
        return false;
    try {
        platform::WriteFileSafely(platform::FilePath::FromNative(path), content);
        return true;
    } catch (const platform::Exception&) {
        return false;
    }
}

}  // namespace vclib
