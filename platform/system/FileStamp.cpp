#include "platform/system/FileStamp.h"

#include <sys/stat.h>

namespace platform {

FileStamp StampOf(const FilePath& path)
{
    struct stat st;
    if (::stat(path.Native().c_str(), &st) != 0)
        return {};
    return {true, std::int64_t(st.st_size),
            std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

}  // namespace platform
