// UTF-8 <-> UTF-32 for the engine's text stages, which work on code points.
#pragma once

#include <string>
#include <string_view>

namespace vclib {

// Malformed sequences become U+FFFD; the input never comes from outside the
// engine in a malformed state (it is produced by iconv or by our own tables).
std::u32string ToUtf32(std::string_view utf8);
std::string ToUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace vclib
