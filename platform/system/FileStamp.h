// What a file looked like at one moment (whether it was there, its size and
// its modification time), so that a later look can tell whether something
// else wrote it in between.
#pragma once

#include <cstdint>

#include "platform/system/FilePath.h"

namespace platform {

struct FileStamp
{
    bool exists = false;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;  // since the epoch

    bool operator==(const FileStamp&) const = default;
};

// The file a path names now, links followed; a path that names nothing
// readable as a file's state (missing, or its directory unreadable) is
// stamped as absent.
FileStamp StampOf(const FilePath& path);

}  // namespace platform
