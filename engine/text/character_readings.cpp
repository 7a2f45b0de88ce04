#include "text/character_readings.h"

#include <algorithm>

namespace vclib {
namespace {

// Characters that keep their own form in a reading and end a phrase: the
// reading of the words on either side does not depend on the other side.
bool IsSeparator(char32_t c)
{
    static constexpr std::u32string_view kSeparators =
        U" \t\u3000、。，．,.!?！？・「」『』（）()［］[]【】〈〉《》〔〕｛｝{}\"'“”‘’：；:;…‥";
    return c < 0x20 || kSeparators.find(c) != std::u32string_view::npos;
}

size_t CommonPrefix(std::u32string_view a, std::u32string_view b)
{
    return size_t(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

size_t CommonSuffix(std::u32string_view a, std::u32string_view b)
{
    return size_t(std::mismatch(a.rbegin(), a.rend(), b.rbegin(), b.rend()).first - a.rbegin());
}

// Where in whole (the reading of piece) the reading of piece's character at
// `boundary` starts; the boundary before it, `previous`, is at `placed`.
size_t BoundaryIn(std::u32string_view piece, std::u32string_view whole, size_t boundary,
                  size_t previous, size_t placed, const ReadText& read)
{
    const std::u32string head = read(piece.substr(0, boundary));
    if (whole.starts_with(head))
        return head.size();
    const std::u32string tail = read(piece.substr(boundary));
    if (whole.ends_with(tail))
        return whole.size() - tail.size();
    // The characters since the previous boundary, read alone, go on from it.
    const std::u32string since = read(piece.substr(previous, boundary - previous));
    if (!since.empty() && whole.substr(placed).starts_with(since))
        return placed + since.size();
    // Nothing reads the same alone (a compound read as one word, 今日): what
    // the tail does not share goes with the head.
    const size_t agreed = CommonPrefix(head, whole);
    const size_t fromEnd = whole.size() - std::min(whole.size(), CommonSuffix(tail, whole));
    return std::max(agreed, fromEnd);
}

void ReadPiece(std::u32string_view piece, const ReadText& read, CharacterReading& out)
{
    const size_t base = out.reading.size();
    const std::u32string whole = read(piece);
    size_t previous = 0, placed = 0;
    out.starts.push_back(base);
    for (size_t boundary = 1; boundary < piece.size(); ++boundary) {
        placed = std::clamp(BoundaryIn(piece, whole, boundary, previous, placed, read), placed,
                            whole.size());
        previous = boundary;
        out.starts.push_back(base + placed);
    }
    out.reading += whole;
}

}  // namespace

CharacterReading ReadCharacters(std::u32string_view text, const ReadText& read)
{
    CharacterReading out;
    size_t at = 0;
    while (at < text.size()) {
        if (IsSeparator(text[at])) {
            out.starts.push_back(out.reading.size());
            out.reading += text[at++];
            continue;
        }
        size_t end = at;
        while (end < text.size() && end - at < kLongestPiece && !IsSeparator(text[end]))
            ++end;
        ReadPiece(text.substr(at, end - at), read, out);
        at = end;
    }
    out.starts.push_back(out.reading.size());
    return out;
}

}  // namespace vclib
