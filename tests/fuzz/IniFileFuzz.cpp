// Profile files on any file content: what is written reads back, every
// other entry keeps its value, and integers come back as written.
#include "FuzzInput.h"
#include "TemporaryFile.h"

#include <cctype>
#include <optional>
#include <vector>

#include "platform/system/Cp932.h"
#include "platform/system/IniFile.h"

using namespace platform;

namespace {

const std::string kMissing = "\x01missing";

bool Blank(char c)
{
    return c == ' ' || c == '\t';
}

bool Trimmed(const std::string& s)
{
    return !s.empty() && !Blank(s.front()) && !Blank(s.back());
}

bool HasAny(const std::string& s, const char* bytes)
{
    return s.find_first_of(bytes) != std::string::npos;
}

bool EndsInLeadByte(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size())
        i += IsLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
    return i > s.size();
}

// Names and values a profile line can hold: one line, no blanks around it
// (they are trimmed on reading); a section name without "]" and not ending in
// a lead byte that would take the "]" written after it; a key without "=",
// not read as a comment or a section.
bool CanBeSection(const std::string& s)
{
    return Trimmed(s) && !HasAny(s, "\r\n]") && !EndsInLeadByte(s);
}

bool CanBeKey(const std::string& s)
{
    return Trimmed(s) && !HasAny(s, "\r\n=") && s.front() != ';' && s.front() != '[';
}

bool CanBeValue(const std::string& s)
{
    return s.size() <= 255 && !HasAny(s, "\r\n") && (s.empty() || Trimmed(s));
}

// Names match without regard to the case of single-byte letters; a
// double-byte character matches only itself.
bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (IsLeadByte(x) && i + 1 < a.size()) {
            if (x != y || a[i + 1] != b[i + 1])
                return false;
            ++i;
        } else if (std::tolower(x) != std::tolower(y) || (x >= 0x80 && x != y)) {
            return false;
        }
    }
    return true;
}

std::string Trim(std::string s)
{
    while (!s.empty() && Blank(s.back()))
        s.pop_back();
    std::size_t first = 0;
    while (first < s.size() && Blank(s[first]))
        ++first;
    return s.substr(first);
}

// Section names and keys the file seems to hold: the queries whose answers
// must not change, whatever the file's exact reading of them.
void Candidates(const std::string& file, std::vector<std::string>& sections,
                std::vector<std::string>& keys)
{
    std::size_t start = 0;
    while (start < file.size() && sections.size() + keys.size() < 24) {
        std::size_t end = file.find('\n', start);
        if (end == std::string::npos)
            end = file.size();
        std::string line = Trim(file.substr(start, end - start));
        if (!line.empty() && line.back() == '\r')
            line = Trim(line.substr(0, line.size() - 1));
        if (!line.empty() && line.front() == '[')
            sections.push_back(Trim(line.substr(1, line.find(']') - 1)));
        else if (line.find('=') != std::string::npos)
            keys.push_back(Trim(line.substr(0, line.find('='))));
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    std::vector<std::pair<std::string, std::string>> writes;
    std::vector<std::optional<int>> integers;  // a string where empty
    for (int i = 0, n = 1 + input.Byte() % 3; i < n; ++i) {
        std::string section = input.Bytes(), key = input.Bytes();
        if (!CanBeSection(section) || !CanBeKey(key))
            return 0;
        writes.emplace_back(section, key);
        integers.push_back(input.Byte() & 1 ? std::optional<int>(int(input.Number(4)))
                                            : std::nullopt);
    }
    std::vector<std::string> values;
    for (const std::optional<int>& integer : integers) {
        std::string value = integer ? std::to_string(*integer) : input.Bytes();
        if (!CanBeValue(value))
            return 0;
        values.push_back(value);
    }
    const std::string file = input.Rest();
    const std::string path = fuzz::TemporaryFile("winnozast.INI");
    fuzz::WriteFile(path, file);

    std::vector<std::string> sections, keys;
    Candidates(file, sections, keys);
    for (const auto& [section, key] : writes) {
        sections.push_back(section);
        keys.push_back(key);
    }
    TIniFile ini(path);
    std::vector<std::string> before;
    for (const std::string& section : sections)
        for (const std::string& key : keys)
            before.push_back(ini.ReadString(section, key, kMissing));

    const std::string what = "file " + fuzz::Escaped(file);
    for (std::size_t w = 0; w < writes.size(); ++w) {
        const auto& [section, key] = writes[w];
        if (integers[w])
            ini.WriteInteger(section, key, *integers[w]);
        else
            ini.WriteString(section, key, values[w]);
        const std::string detail = what + "\nwrote [" + fuzz::Escaped(section) + "] "
            + fuzz::Escaped(key) + "=" + fuzz::Escaped(values[w]);
        FUZZ_CHECK(ini.ReadString(section, key, kMissing) == values[w], detail);
        if (integers[w])
            FUZZ_CHECK(ini.ReadInteger(section, key, *integers[w] ^ 1) == *integers[w], detail);

        // Every entry not of that section and key reads as before.
        std::size_t q = 0;
        for (const std::string& s : sections) {
            for (const std::string& k : keys) {
                const bool written = SameName(s, section) && SameName(k, key);
                const std::string now = ini.ReadString(s, k, kMissing);
                if (written)
                    before[q] = now;
                FUZZ_CHECK(now == before[q],
                           detail + "\n[" + fuzz::Escaped(s) + "] " + fuzz::Escaped(k) + " was "
                               + fuzz::Escaped(before[q]) + ", now " + fuzz::Escaped(now));
                ++q;
            }
        }
    }
    return 0;
}
