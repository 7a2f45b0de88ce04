// Profile (INI) files with the Windows rules: sections and keys found
// regardless of letter case, every read from the file as it is now, every
// write keeping the file's other lines, comments and order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/system/FilePath.h"

namespace platform {

class TIniFile
{
public:
    // Touches no file. A settings file that is not a regular file, that
    // cannot be read or that is longer than 1 MB reads as no file.
    explicit TIniFile(const std::string& fileName);
    explicit TIniFile(FilePath file);

    // Decimal with an optional minus, or hexadecimal after "0x"/"0X"; def for
    // a missing file, section or key and for a value that is no such integer.
    int ReadInteger(const std::string& section, const std::string& key, int def);
    // The value's bytes, at most 255.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def);
    // Change the key where it stands, or append it to its section, or append
    // the section at the end. A file there that cannot be read is left as it
    // is (one longer than 1 MB is replaced). The file is written whole beside the old one,
    // which it then replaces: a failure leaves the old file as it was and
    // throws Exception "<file> に書き込めません".
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    // Several keys of one section, each as WriteString puts it, in one write
    // of the file.
    using Entries = std::vector<std::pair<std::string, std::string>>;
    void WriteStrings(const std::string& section, const Entries& entries);

    // The file's name as it is shown and spoken.
    const std::string& FileName() const { return file_.Text(); }
    const FilePath& File() const { return file_; }

private:
    FilePath file_;
};

}  // namespace platform
