// Files of the fuzz target's own, for the units that read and write files:
// in memory (/dev/shm) where the machine has it, since the units flush what
// they write and a run writes thousands of files a second.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fuzz {

// The files are removed when the run ends, unless it ends in a failure.
inline std::string TemporaryFile(const std::string& name)
{
    struct Folder
    {
        std::filesystem::path path = std::filesystem::is_directory("/dev/shm")
            ? std::filesystem::path("/dev/shm")
            : std::filesystem::temp_directory_path();
        std::string prefix = "wz-fuzz-" + std::to_string(getpid()) + "-";
        std::vector<std::filesystem::path> made;
        ~Folder()
        {
            for (const auto& file : made)
                std::filesystem::remove(file);
        }
    };
    static Folder folder;
    const std::filesystem::path file = folder.path / (folder.prefix + name);
    if (std::find(folder.made.begin(), folder.made.end(), file) == folder.made.end())
        folder.made.push_back(file);
    return file.string();
}

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace fuzz
