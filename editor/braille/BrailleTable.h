// Japanese six-dot braille as data (JapaneseBraille.txt, built into the
// program): what each kana, kana pair, digit, Latin letter and punctuation
// mark is written with, and the signs that stand before digits, Latin
// letters and capitals.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace speech {

// A cell as BrlAPI takes it: bit 0 is dot 1 ... bit 7 dot 8.
using BrailleCell = std::uint8_t;
using BrailleCells = std::vector<BrailleCell>;

constexpr BrailleCell kCaretDots = 0xC0;  // dots 7 and 8

class BrailleTable
{
public:
    // Parses the table's text; a line it cannot read is left out.
    explicit BrailleTable(std::string_view text);

    // The cells of a kana or kana pair, a digit, a Latin letter (lower case)
    // or a mark; empty when the table has none.
    const BrailleCells& Cells(std::u32string_view written) const;
    // A sign by its name: "number", "foreign", "capital", "capitals", "connect",
    // "unknown", "decimal", "thousands".
    const BrailleCells& Sign(std::string_view name) const;

    // The longest entry, in characters: a kana pair.
    static constexpr std::size_t kLongestEntry = 2;

private:
    std::map<std::u32string, BrailleCells, std::less<>> entries_;
    std::map<std::string, BrailleCells, std::less<>> signs_;
};

// The table built into the program.
const BrailleTable& JapaneseBraille();

// "1|12| |..." : a cell's dot numbers, a blank cell as a blank, cells
// between "|" (as brltty's Virtual driver shows them; for tests and logs).
std::string DotsText(const BrailleCells& cells);

}  // namespace speech
