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
    if (mount("winnozast-small-disk", name, "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,nr_inodes=64")
        != 0)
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

bool SmallDisk::FillInodes()
{
    for (int n = 0;; ++n) {
        const std::string name = PathOf(kFiller + std::string("-") + std::to_string(n));
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0)
            return errno == ENOSPC;
        close(fd);
        fillers_ = n + 1;
    }
}

void SmallDisk::Free()
{
    unlink(PathOf(kFiller).c_str());
    for (int n = 0; n < fillers_; ++n)
        unlink(PathOf(kFiller + std::string("-") + std::to_string(n)).c_str());
    fillers_ = 0;
}

std::string SmallDisk::Listing() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        if (!entry.path().filename().string().starts_with(kFiller))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& name : names)
        out += (out.empty() ? "" : " ") + name;
    return out;
}

}  // namespace faults
