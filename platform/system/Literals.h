// u8"..."_sj: a UTF-8 literal in the source as the code page 932 bytes the
// program speaks, shows and stores.
#pragma once

#include <cstddef>
#include <string>

#include "platform/system/Cp932.h"

namespace platform::literals {

inline std::string operator""_sj(const char8_t* text, std::size_t length)
{
    return FromUtf8(std::u8string_view(text, length));
}

}  // namespace platform::literals
