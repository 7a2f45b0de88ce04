// Scoped changes to the process that tests make: environment variables and
// the current directory, each put back when the object goes.
#pragma once

#include <optional>
#include <string>

namespace testsupport {

class ScopedEnv
{
public:
    // value == nullopt unsets the variable.
    ScopedEnv(std::string name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

class ScopedCurrentDirectory
{
public:
    explicit ScopedCurrentDirectory(const std::string& directory);
    ~ScopedCurrentDirectory();
    ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
    ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

private:
    std::string previous_;
};

// Files this process writes stop growing at `bytes`: a write past it fails
// with EFBIG (SIGXFSZ is ignored meanwhile), as on a full disk.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(unsigned long bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    unsigned long previousSoft_ = 0;
    void (*previousHandler_)(int) = nullptr;
};

void SetEnv(const std::string& name, const std::optional<std::string>& value);
std::optional<std::string> GetEnv(const std::string& name);

// Bytes of a file, and a file written with exactly these bytes.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// A u8 literal as the std::string of its UTF-8 bytes.
inline std::string U8(std::u8string_view text)
{
    return std::string(text.begin(), text.end());
}

}  // namespace testsupport
