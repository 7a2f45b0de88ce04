// A line of text as Japanese braille: its kana by pronunciation (the
// engine's reading where there is one), digits after the number sign, Latin
// letters after the foreign-letter sign, punctuation; what has no cell
// shows the placeholder. Each cell knows the character it shows, so that a
// routing key can put the caret there. Words are not spaced (the text's
// own blanks are kept).
#pragma once

#include "editor/braille/BrailleTable.h"
#include "editor/speech/Speech.h"

#include <string_view>
#include <vector>

namespace speech {

struct BrailleLine
{
    BrailleCells cells;
    // For each cell, the byte offset in the line of the character it shows
    // (a sign counts for the character it stands before).
    std::vector<int> sources;
    // For each byte of the line and one more, the first cell of the
    // character at that byte; past the end, the cell after the last.
    std::vector<int> firstCells;
};

// reading: the line's TextReading, or null to show what needs none.
BrailleLine TranslateLine(std::string_view cp932, const TextReading* reading,
                          const BrailleTable& table = JapaneseBraille());

}  // namespace speech
