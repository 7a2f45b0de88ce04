// One typed character: a byte 0..255, or a double-byte character of code
// page 932 as (lead << 8) | trail.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

using TChar = std::uint16_t;

// The character's bytes: one, or lead and trail.
std::string CharBytes(TChar c);
// The first character of bytes (a lead byte with a byte after it makes a
// double-byte character); 0 for empty bytes.
TChar CharFromBytes(std::string_view bytes);

}  // namespace platform
