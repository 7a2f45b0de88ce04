// A filter text: description and mask pairs, every part separated from the
// next by "|", in code page 932 (a "|" that is the trail byte of a
// double-byte character belongs to that character).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FilterEntry
{
    std::string description;
    std::string mask;
};

// The pairs in order; a last description without its mask is left out.
std::vector<FilterEntry> ParseFilterText(std::string_view text);

// The same text when single-byte letters are compared without regard to
// case (the bytes of double-byte characters compare as they are).
bool SameFilterText(std::string_view a, std::string_view b);

}  // namespace platform
