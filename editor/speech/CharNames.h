// The spoken names of single-byte characters that an engine would skip or
// read ambiguously.
#pragma once

#include <optional>
#include <string>

namespace speech {

// The cp932 text SpeakChar says for the byte: a name, the empty text for
// Backspace and Escape, or nothing when the byte is spoken as itself.
std::optional<std::string> CharName(unsigned char code);

}  // namespace speech
