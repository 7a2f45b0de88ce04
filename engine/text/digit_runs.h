// Runs of ASCII digits in UTF-32 text, as the readings of numbers, dates
// and house numbers take them.
#pragma once

#include "text/char_classes.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace vclib {

// ASCII digits and punctuation as a narrow string.
inline std::string AsciiText(std::u32string_view text)
{
    std::string out;
    for (char32_t c : text)
        out.push_back(static_cast<char>(c));
    return out;
}

// How many ASCII digits begin at text[at].
inline size_t DigitsLength(std::u32string_view text, size_t at)
{
    size_t end = at;
    while (end < text.size() && IsAsciiDigit(text[end]))
        ++end;
    return end - at;
}

// The value of a few digits (an hour, a month); a long run of digits is
// held at a value no date or time has, never overflowing.
inline int DigitsValue(std::u32string_view digits)
{
    constexpr int kBeyondAnyPart = 100000;
    int value = 0;
    for (char32_t c : digits)
        value = std::min(value * 10 + static_cast<int>(c - U'0'), kBeyondAnyPart);
    return value;
}

}  // namespace vclib
