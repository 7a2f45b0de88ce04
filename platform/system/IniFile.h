// Profile (INI) files with the Windows rules: sections and keys found
// regardless of letter case, every read from the file as it is now, every
// write keeping the file's other lines, comments and order.
#pragma once

#include <string>

namespace platform {

class TIniFile
{
public:
    // Touches no file.
    explicit TIniFile(std::string fileName);

    // Decimal with an optional minus, or hexadecimal after "0x"/"0X"; def for
    // a missing file, section or key and for a value that is no such integer.
    int ReadInteger(const std::string& section, const std::string& key, int def);
    // The value's bytes, at most 255.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def);
    // Change the key where it stands, or append it to its section, or append
    // the section at the end. Throws Exception when the file cannot be written.
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteString(const std::string& section, const std::string& key, const std::string& value);

    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
};

}  // namespace platform
