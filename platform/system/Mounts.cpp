#include "platform/system/Mounts.h"

#include <sys/stat.h>

#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>

namespace platform {

namespace {

// Fields of a mount table escape space, tab, newline and "\" as octal.
std::string Unescape(const std::string& field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string::npos) {
                out += char(std::strtol(digits.c_str(), nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

bool Holds(const std::string& mount, const std::string& path)
{
    if (mount == "/")
        return !path.empty() && path.front() == '/';
    return path.compare(0, mount.size(), mount) == 0
        && (path.size() == mount.size() || path[mount.size()] == '/');
}

bool IsNetworkType(const std::string& type)
{
    static const std::set<std::string> kNetwork = {"nfs",       "nfs4",  "cifs",      "smb3",
                                                   "smbfs",     "9p",    "afs",       "ceph",
                                                   "glusterfs", "davfs", "fuse.sshfs"};
    return kNetwork.count(type) > 0;
}

// The kernel's and the system's own places, which hold no user's files.
bool IsSystemPlace(const std::string& mount)
{
    for (const char* place : {"/proc", "/sys", "/dev", "/run", "/boot/efi", "/snap"})
        if (Holds(place, mount))
            return !Holds("/run/media", mount);
    return false;
}

}  // namespace

std::vector<std::string> WorkMountPoints(std::string_view mountTable, const std::string& home)
{
    struct Mount
    {
        std::string source, point, type;
    };
    std::vector<Mount> mounts;
    std::istringstream lines {std::string(mountTable)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        Mount mount;
        if (fields >> mount.source >> mount.point >> mount.type)
            mounts.push_back({Unescape(mount.source), Unescape(mount.point), mount.type});
    }
    std::string homeMount = "/";
    for (const Mount& mount : mounts)
        if (Holds(mount.point, home) && mount.point.size() > homeMount.size())
            homeMount = mount.point;

    std::set<std::string> points = {"/"};
    if (!home.empty())
        points.insert(homeMount);
    for (const Mount& mount : mounts) {
        if (mount.point.empty() || mount.point.front() != '/' || IsSystemPlace(mount.point))
            continue;
        const bool device = mount.source.compare(0, 5, "/dev/") == 0;
        if (device || IsNetworkType(mount.type))
            points.insert(mount.point);
    }
    // "/" sorts first in byte order.
    return {points.begin(), points.end()};
}

std::vector<std::string> MountedDrives()
{
    QFile table(QStringLiteral("/proc/self/mounts"));
    std::string text;
    if (table.open(QIODevice::ReadOnly))
        text = table.readAll().toStdString();
    const char* home = std::getenv("HOME");
    std::vector<std::string> drives = WorkMountPoints(text, home ? home : "");
    // Bind mounts of single files (a container's /etc/hosts) are no drives.
    drives.erase(std::remove_if(drives.begin(), drives.end(),
                                [](const std::string& point) {
                                    struct stat st;
                                    return ::stat(point.c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
                                }),
                 drives.end());
    return drives;
}

std::string DriveOf(const std::vector<std::string>& drives, const std::string& path)
{
    std::string best = "/";
    for (const std::string& drive : drives)
        if (Holds(drive, path) && drive.size() > best.size())
            best = drive;
    return best;
}

}  // namespace platform
