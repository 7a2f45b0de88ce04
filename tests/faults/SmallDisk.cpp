#include "tests/faults/SmallDisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace faults {

namespace {
constexpr const char* kFiller = "filler";
}

SmallDisk::SmallDisk()
{
    char name[] = "/tmp/winnozast-small-disk.XXXXXX";
    if (!mkdtemp(name)) {
        refusal_ = std::strerror(errno);
        return;
    }
    folder_ = name;
    if (mount("winnozast-small-disk", name, "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
        refusal_ = std::string("mounting a tmpfs is refused here: ") + std::strerror(errno);
    else
        mounted_ = true;
}

SmallDisk::~SmallDisk()
{
    if (mounted_)
        umount2(folder_.c_str(), MNT_DETACH);
    if (!folder_.empty())
        rmdir(folder_.c_str());
}

bool SmallDisk::Fill()
{
    const int fd = open(PathOf(kFiller).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return false;
    const std::vector<char> block(4096, 'x');
    std::size_t chunk = block.size();
    bool full = true;
    while (chunk > 0) {
        if (write(fd, block.data(), chunk) >= 0)
            continue;
        if (errno != ENOSPC) {
            full = false;
            break;
        }
        chunk /= 2;  // down to the last byte that fits
    }
    close(fd);
    return full;
}

void SmallDisk::Free()
{
    unlink(PathOf(kFiller).c_str());
}

std::string SmallDisk::Listing() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        if (entry.path().filename() != kFiller)
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& name : names)
        out += (out.empty() ? "" : " ") + name;
    return out;
}

}  // namespace faults
