#include "platform/controls/FilterText.h"

#include "platform/system/Cp932.h"

namespace platform {

namespace {

unsigned char FoldLetter(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

}  // namespace

std::vector<FilterEntry> ParseFilterText(std::string_view text)
{
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsLeadByte(c) && i + 1 < text.size()) {
            parts.back() += text.substr(i, 2);
            ++i;
        } else if (c == '|') {
            parts.emplace_back();
        } else {
            parts.back() += char(c);
        }
    }
    std::vector<FilterEntry> entries;
    if (text.empty())
        return entries;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        entries.push_back({parts[i], parts[i + 1]});
    return entries;
}

bool SameFilterText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (IsLeadByte(x) && i + 1 < a.size()) {
            // A double-byte character: both bytes exactly.
            if (x != y || a[i + 1] != b[i + 1])
                return false;
            ++i;
        } else if (FoldLetter(x) != FoldLetter(y)) {
            return false;
        }
    }
    return true;
}

}  // namespace platform
