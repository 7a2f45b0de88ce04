#include "platform/system/IniFile.h"

#include "platform/system/Cp932.h"
#include "platform/system/Exception.h"
#include "platform/system/Files.h"
#include "platform/system/RegularFile.h"
#include "platform/system/Strings.h"
#include "platform/system/SafeWrite.h"

#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace platform {
namespace {

using Lines = std::vector<std::string>;

// The file's lines. A settings file longer than any real one reads as no
// file, so that a runaway file costs neither time nor memory.
ReadFailure ReadLines(const FilePath& file, Lines& lines)
{
    FileRead read = ReadRegularFile(file, kSettingsFileLimit);
    const std::string& all = read.bytes;
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string::npos)
            end = all.size();
        std::string line = all.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return read.failure;
}

std::string_view Trim(std::string_view s)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Letter case is folded on single-byte letters only: the trail byte of a
// double-byte character can look like an ASCII letter.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (IsLeadByte(x) && i + 1 < a.size()) {
            if (x != y || a[i + 1] != b[i + 1])
                return false;
            ++i;
            continue;
        }
        auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
        if (fold(x) != fold(y))
            return false;
    }
    return true;
}

// The name of a "[section]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line)
{
    std::string_view s = Trim(line);
    if (s.empty() || s.front() != '[')
        return std::nullopt;
    // A trail byte can be 0x5D (']'): step over double-byte characters.
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i] == ']')
            return Trim(s.substr(1, i - 1));
        if (IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size())
            ++i;
    }
    return std::nullopt;
}

bool IsComment(std::string_view line)
{
    std::string_view s = Trim(line);
    return !s.empty() && s.front() == ';';
}

// A "key=value" line's key and value, trimmed.
bool SplitEntry(std::string_view line, std::string_view& key, std::string_view& value)
{
    if (IsComment(line) || SectionName(line))
        return false;
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = Trim(line.substr(0, eq));
    value = Trim(line.substr(eq + 1));
    return true;
}

struct Location
{
    std::optional<std::size_t> section;  // index of the section's header line
    std::optional<std::size_t> entry;  // index of the key's line
    std::size_t sectionEnd = 0;  // one past the section's last non-blank line
};

Location Find(const Lines& lines, std::string_view section, std::string_view key)
{
    Location where;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto name = SectionName(lines[i]);
        if (!name)
            continue;
        if (!SameName(*name, section))
            continue;
        where.section = i;
        where.sectionEnd = i + 1;
        for (std::size_t j = i + 1; j < lines.size() && !SectionName(lines[j]); ++j) {
            if (!Trim(lines[j]).empty())
                where.sectionEnd = j + 1;
            std::string_view k, v;
            if (!where.entry && SplitEntry(lines[j], k, v) && SameName(k, key))
                where.entry = j;
        }
        return where;  // only the first section of that name counts
    }
    return where;
}

std::optional<std::string> Lookup(const FilePath& file, const std::string& section,
                                  const std::string& key)
{
    Lines lines;
    if (ReadLines(file, lines) != ReadFailure::None)
        return std::nullopt;
    Location where = Find(lines, section, key);
    if (!where.entry)
        return std::nullopt;
    std::string_view k, v;
    SplitEntry(lines[*where.entry], k, v);
    return std::string(v);
}

// The whole file is written beside the old one and then takes its place,
// so that a failed or interrupted write leaves the old file as it was. A
// link to the settings stays a link: its target is replaced.
void SaveLines(const FilePath& file, const Lines& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    WriteFileSafely(file, text);
}

void Put(Lines& lines, const std::string& section, const std::string& key, const std::string& value)
{
    Location where = Find(lines, section, key);
    if (where.entry) {
        std::string& line = lines[*where.entry];
        std::string_view k, v;
        SplitEntry(line, k, v);
        line = std::string(k) + "=" + value;
    } else if (where.section) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(where.sectionEnd),
                     key + "=" + value);
    } else {
        if (!lines.empty() && !Trim(lines.back()).empty())
            lines.emplace_back();
        lines.push_back("[" + section + "]");
        lines.push_back(key + "=" + value);
    }
}

}  // namespace

TIniFile::TIniFile(const std::string& fileName)
    : TIniFile(FilePath::FromCp932(fileName))
{ }

TIniFile::TIniFile(FilePath file)
    : file_(std::move(file))
{ }

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def)
{
    std::optional<std::string> value = Lookup(file_, section, key);
    long long number;
    if (!value || !TryStrToInt(*value, number))
        return def;
    bool hex = value->size() > 1 && (*value)[1] == 'x';
    hex = hex || (value->size() > 1 && (*value)[1] == 'X');
    // A hexadecimal value is a 32-bit pattern ("0xFFFFFFFF" is -1).
    if (hex && number <= 0xFFFFFFFFLL)
        return static_cast<int>(static_cast<std::uint32_t>(number));
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return def;
    return static_cast<int>(number);
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def)
{
    std::optional<std::string> value = Lookup(file_, section, key);
    return ShortString(value ? *value : def);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value)
{
    WriteString(section, key, IntToStr(value));
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value)
{
    WriteStrings(section, {{key, value}});
}

void TIniFile::WriteStrings(const std::string& section, const Entries& entries)
{
    Lines lines;
    // A file that is there but cannot be read is not written over: its
    // other lines would be lost. One too long to be settings is replaced.
    if (ReadLines(file_, lines) == ReadFailure::Unreadable)
        throw Exception(Format(FromUtf8(u8"%s に書き込めません"), {file_.Text()}));
    for (const auto& [key, value] : entries)
        Put(lines, section, key, value);
    SaveLines(file_, lines);
}

}  // namespace platform
