// Symbols that both voices pass over in silence inside a text (※ → ♪ ① ㈱
// ℃ and the units and era names of code page 932), read by their names
// where they stand. A lone symbol is named the same way.
#pragma once

#include <optional>
#include <string>

namespace vclib {

// The katakana name, UTF-8; nullopt for characters the voices read
// themselves or that are punctuation (、。「」 pause rather than speak).
std::optional<std::string> SymbolName(char32_t c);

// Marks that set off what follows them (※ → ■ ♪), as against units and
// abbreviations that belong to their words (25℃ ㈱山田 ①番).
bool SetsOff(char32_t c);

// 2 for Ⅱ and ⅱ, and so on up to 12; 0 for any other character.
int RomanNumeralValue(char32_t c);

}  // namespace vclib
