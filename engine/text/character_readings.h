// A text's reading with, for each of its characters, where that character's
// part of the reading starts: what a braille display needs to map its cells
// back to the characters of the line it shows.
//
// The reading itself is the engine's (any function from a text to its
// reading); the parts are found by reading pieces of the text: a piece's
// reading that begins or ends the whole reading places its boundary exactly.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vclib {

struct CharacterReading
{
    std::u32string reading;
    // One entry per character of the text and one more: starts[i] is where
    // the reading of character i begins, starts[size] is reading.size().
    // Never decreasing; a character whose reading is merged with the one
    // before it starts where that one ends.
    std::vector<size_t> starts;
};

using ReadText = std::function<std::u32string(std::u32string_view)>;

// Blanks and punctuation are their own reading and split the text into the
// pieces that are read; a piece longer than kLongestPiece is read in parts.
CharacterReading ReadCharacters(std::u32string_view text, const ReadText& read);

inline constexpr size_t kLongestPiece = 32;

}  // namespace vclib
