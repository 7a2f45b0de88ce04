/*
 * Turns a text table into braille cells and cells back into readable dot numbers. The constructor
 * splits the text into lines and words, and ParseCell makes a bit mask of each dot group. Names in
 * angle brackets go to one map and written text to another, which Sign and Cells search.
 * JapaneseBraille holds the table built from the program's own data.
 */
#include "editor/braille/BrailleTable.h"

#include "editor/braille/JapaneseBrailleData.h"

#include <QString>

namespace speech {
namespace {

// "1245" as a cell; false for anything but the digits 1 to 8, or "0".
bool ParseCell(std::string_view dots, BrailleCell& cell)
{
    // Dot n is bit n-1: "1245" gives 1 + 2 + 8 + 16 = 27. After a false result the cell may hold
    // the dots read so far.
    cell = 0;
    if (dots == "0")
        return true;
    for (char dot : dots) {
        if (dot < '1' || dot > '8')
            return false;
        cell |= BrailleCell(1u << (dot - '1'));
    }
    return !dots.empty();
}

// The views point into the line, so they last as long as the text behind it.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos)
            break;
        std::size_t end = line.find_first_of(" \t", start);
        if (end == std::string_view::npos)
            end = line.size();
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

}  // namespace

BrailleTable::BrailleTable(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        const std::vector<std::string_view> words = Words(line);
        // A line needs a key and at least one cell.
        if (words.size() < 2 || words[0].starts_with('#'))
            continue;
        BrailleCells cells;
        BrailleCell cell;
        for (std::size_t i = 1; i < words.size() && ParseCell(words[i], cell); ++i)
            cells.push_back(cell);
        // One bad group drops the whole line: "a 1 x 2" stops after one cell where three were due.
        if (cells.size() != words.size() - 1)
            continue;
        const std::string_view written = words[0];
        // A bare "<>" is too short for a name and counts as written text. When a key comes twice,
        // the later line wins.
        if (written.size() > 2 && written.front() == '<' && written.back() == '>')
            signs_[std::string(written.substr(1, written.size() - 2))] = cells;
        else if (written == "space")
            entries_[U" "] = cells;
        else
            entries_[QString::fromUtf8(written.data(), qsizetype(written.size()))
                         .toStdU32String()] = cells;
    }
}

// An unknown key gives the shared empty list, so callers get a valid reference either way. The key
// must match whole.
const BrailleCells& BrailleTable::Cells(std::u32string_view written) const
{
    static const BrailleCells none;
    const auto found = entries_.find(written);
    return found == entries_.end() ? none : found->second;
}

const BrailleCells& BrailleTable::Sign(std::string_view name) const
{
    static const BrailleCells none;
    const auto found = signs_.find(name);
    return found == signs_.end() ? none : found->second;
}

const BrailleTable& JapaneseBraille()
{
    // Parsed at the first call and kept from then on.
    static const BrailleTable table(kJapaneseBrailleData);
    return table;
}

// Cells are parted by '|' and a blank one is a space, not the table's "0": 27, 0, 1 becomes "1245|
// |1".
std::string DotsText(const BrailleCells& cells)
{
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            text += '|';
        if (cells[i] == 0)
            text += ' ';
        for (int dot = 0; dot < 8; ++dot)
            if (cells[i] & (1u << dot))
                text += char('1' + dot);
    }
    return text;
}

}  // namespace speech
