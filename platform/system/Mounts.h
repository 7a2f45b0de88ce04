// The "drives" of a Linux system: the mounted file systems a user works on
// (the root, the home folder's file system, disks, removable media and
// network shares), not the kernel's own (proc, sysfs, cgroups, ...). Paths
// are the file system's own bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The mount points of a mount table (the text of /proc/self/mounts) that a
// user works on, the root first, then in byte order, each once. `home` is
// the home folder, whose file system is always one of them.
std::vector<std::string> WorkMountPoints(std::string_view mountTable, const std::string& home);

// WorkMountPoints of this process's mount table, directories only.
std::vector<std::string> MountedDrives();

// The mount point among `drives` that holds `path` (the longest that is a
// prefix of it at a "/" boundary); "/" when none does.
std::string DriveOf(const std::vector<std::string>& drives, const std::string& path);

}  // namespace platform
