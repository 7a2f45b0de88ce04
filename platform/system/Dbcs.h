// The double-byte helpers over code page 932 text: a lead byte
// (0x81..0x9F, 0xE0..0xFC) and the byte after it are one character.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The character after the one at p; p itself at the terminating NUL. A lead
// byte directly before the NUL counts as one character.
const char* AnsiNext(const char* p);
// The start of the character before p, found by scanning from start so that
// a trail byte is never taken for a lead byte; start when p == start.
const char* AnsiPrev(const char* start, const char* p);
// The bytes of s up to its last whole character: a lead byte at its end,
// whose trail byte a cut took away, is left out.
std::size_t WholeCharsIn(std::string_view s);
// Copies at most count - 1 bytes of src and a NUL into dest; returns dest.
// Nothing is written when count is 0 or less.
char* lstrcpyn(char* dest, const char* src, int count);

}  // namespace platform
