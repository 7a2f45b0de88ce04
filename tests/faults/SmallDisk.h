// A file system of 64 KB and 64 inodes that a test mounts (tmpfs) and can fill, so that
// writes to it fail as on a full disk, whoever the process runs as. Where
// mounting is refused, Mounted() is false and Refusal() says why: the test
// skips with that reason.
#pragma once

#include <string>

namespace faults {

class SmallDisk
{
public:
    SmallDisk();
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Refusal() const { return refusal_; }

    std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }
    // Writes to the disk until not one byte more fits; false if a write
    // failed otherwise.
    bool Fill();
    // Creates files until no inode is left; false if a creation failed
    // otherwise.
    bool FillInodes();
    // Gives back what Fill and FillInodes took.
    void Free();
    // The names in the folder, in order, the filler left out.
    std::string Listing() const;

private:
    std::string folder_;
    bool mounted_ = false;
    int fillers_ = 0;
    std::string refusal_;
};

}  // namespace faults
