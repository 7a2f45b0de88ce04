// Short strings and the small text helpers that the editor's code uses on
// code page 932 byte strings.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

constexpr std::size_t kShortStringMax = 255;

// The first 255 bytes of s: what a short string can hold.
std::string ShortString(std::string_view s);

// Each "%s" (or "%d") takes the next argument, "%%" is a percent sign;
// a missing argument reads as empty text.
std::string Format(std::string_view fmt, std::initializer_list<std::string_view> args);

std::string IntToStr(long long v);

// Profile rules: an optional minus and decimal digits, or "0x"/"0X" and
// hexadecimal digits; nothing else around them.
bool TryStrToInt(std::string_view s, long long& out);

}  // namespace platform
