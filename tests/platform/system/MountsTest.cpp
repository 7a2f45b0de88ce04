// The drives of a Linux system from its mount table: the root, the home
// folder's file system, disks, removable media and network shares; never
// the kernel's own file systems or the system's places.
#include <gtest/gtest.h>

#include "platform/system/Mounts.h"

using namespace platform;

namespace {

// Each row holds device, mount point, type, options and two numbers, with a blank in a name
// written as the octal escape \040. The table repeats the /home row and ends in a row with too few
// fields, so duplicates and malformed rows are both put to the test.
const char kTable[] = "proc /proc proc rw 0 0\n"
                      "sysfs /sys sysfs rw 0 0\n"
                      "devtmpfs /dev devtmpfs rw 0 0\n"
                      "tmpfs /dev/shm tmpfs rw 0 0\n"
                      "/dev/vda / ext4 rw 0 0\n"
                      "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
                      "tmpfs /run tmpfs rw 0 0\n"
                      "/dev/vda2 /boot/efi vfat rw 0 0\n"
                      "/dev/vdb1 /home ext4 rw 0 0\n"
                      "/dev/sdc1 /run/media/user/USB\\040STICK vfat rw 0 0\n"
                      "server:/export /mnt/share nfs4 rw 0 0\n"
                      "//nas/docs /mnt/docs cifs rw 0 0\n"
                      "tmpfs /tmp tmpfs rw 0 0\n"
                      "overlay /var/lib/docker/x overlay rw 0 0\n"
                      "/dev/vdb1 /home ext4 rw 0 0\n"
                      "broken line\n";

TEST(Mounts, TheDrivesAUserWorksOnRootFirst)
{
    // The list is sorted, not in table order: /mnt/share is mounted before /mnt/docs but comes
    // after it. /home appears once for its two rows, and /boot/efi is left out although a disk
    // holds it.
    EXPECT_EQ(WorkMountPoints(kTable, "/home/user"),
              (std::vector<std::string> {"/", "/home", "/mnt/docs", "/mnt/share",
                                         "/run/media/user/USB STICK"}));
}

TEST(Mounts, TheHomeFoldersFileSystemIsADriveWhateverItIs)
{
    // The types overlay and tmpfs are dropped elsewhere but kept here, for the root and for the
    // mount that holds the home folder /home/user/work.
    const std::string table = "overlay / overlay rw 0 0\ntmpfs /home/user tmpfs rw 0 0\n";
    EXPECT_EQ(WorkMountPoints(table, "/home/user/work"),
              (std::vector<std::string> {"/", "/home/user"}));
    // The root is reported even when the table has no row for it.
    EXPECT_EQ(WorkMountPoints("", ""), (std::vector<std::string> {"/"}));
}

TEST(Mounts, ThePathsDriveIsTheLongestMountHoldingIt)
{
    const std::vector<std::string> drives = {"/", "/home", "/home/user/usb"};
    EXPECT_EQ(DriveOf(drives, "/home/user/usb/a"), "/home/user/usb");
    // A mount matches whole path components: /home/user/usb is a prefix of the string
    // /home/user/usbstick but not a folder above it, so /home is the answer.
    EXPECT_EQ(DriveOf(drives, "/home/user/usbstick"), "/home");
    EXPECT_EQ(DriveOf(drives, "/home"), "/home");
    EXPECT_EQ(DriveOf(drives, "/etc"), "/");
}

TEST(Mounts, ThisSystemHasItsRootAsADrive)
{
    const std::vector<std::string> drives = MountedDrives();
    // This must stop the test, since front() on an empty vector is undefined.
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front(), "/");
}

}  // namespace
