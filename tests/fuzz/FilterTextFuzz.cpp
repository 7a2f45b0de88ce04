// The file dialog's filter text on any bytes: the pairs, joined again by
// "|", are the text itself (but for a last description without a mask), no
// part holds a "|" that separates, and comparing texts without regard to
// letter case treats a text and its upper-case form as the same, both ways.
#include "FuzzInput.h"

#include "platform/controls/FilterText.h"
#include "platform/system/Cp932.h"

using namespace platform;

namespace {

// Single-byte letters in upper case; double-byte characters as they are.
std::string Upper(std::string_view text)
{
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (IsLeadByte(c) && i + 1 < out.size())
            ++i;
        else if (c >= 'a' && c <= 'z')
            out[i] = char(c - 'a' + 'A');
    }
    return out;
}

bool EndsInLoneLeadByte(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size())
        i += IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return i > text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const std::string other = input.Bytes();
    const std::string text = input.Rest();
    const std::string what = "filter " + fuzz::Escaped(text);
    const std::vector<FilterEntry> entries = ParseFilterText(text);

    std::string joined;
    for (const FilterEntry& entry : entries) {
        for (const std::string* part : {&entry.description, &entry.mask}) {
            // A lead byte without its trail byte can only end the text (a
            // "|" after it would be its trail byte).
            if (EndsInLoneLeadByte(*part)) {
                FUZZ_CHECK(part == &entries.back().mask && text.ends_with(*part), what);
                continue;
            }
            // A part followed by a separator and a mask is one description.
            const auto alone = ParseFilterText(*part + "|x");
            FUZZ_CHECK(alone.size() == 1 && alone[0].description == *part && alone[0].mask == "x",
                       what + "\npart " + fuzz::Escaped(*part));
        }
        joined += (joined.empty() ? "" : "|") + entry.description + "|" + entry.mask;
    }
    if (joined != text) {
        // What is left is one last description, after a separator unless
        // it is the whole text.
        const std::string rest = text.substr(joined.empty() ? 0 : joined.size() + 1);
        FUZZ_CHECK(text.compare(0, joined.size(), joined) == 0
                       && (joined.empty() || text[joined.size()] == '|'),
                   what + "\njoined " + fuzz::Escaped(joined));
        FUZZ_CHECK(EndsInLoneLeadByte(rest) || ParseFilterText(rest + "|x").size() == 1,
                   what + "\nleft " + fuzz::Escaped(rest));
    }

    FUZZ_CHECK(SameFilterText(text, text), what);
    FUZZ_CHECK(SameFilterText(text, Upper(text)) && SameFilterText(Upper(text), text), what);
    FUZZ_CHECK(SameFilterText(text, other) == SameFilterText(other, text),
               what + "\nother " + fuzz::Escaped(other));
    return 0;
}
