// What users type in everyday text and the voices misread: symbols inside a
// sentence, amounts of money written ¥1,500, e-mail and web addresses, and,
// for a voice that does not read them itself, dates, times, counted things
// and phone numbers.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vclib {

enum class Quantities {
    Read,  // dates, times, counted things and phone numbers become katakana here
    AsWritten,  // they are left for a voice that reads them itself; 10:30 and
                // 2026/2/14 are written out as 10時30分 and 2026年2月14日 for it
};

// The later stages, for the parts of the text this one leaves (UTF-8 in and out).
using ReadRest = std::function<std::string(std::string_view)>;

// text is normalised for width. Symbols and addresses become their
// readings (the Latin words of an address stay Latin); quantities are written
// back into the text around them, as katakana or as the voice reads them, and
// each run between two readings goes to readRest whole, so that MeCab sees
// what follows a quantity in its context.
std::string ReadEveryday(std::u32string_view text, Quantities quantities, const ReadRest& readRest);

}  // namespace vclib
