/*
 * Turns one cp932 line into braille cells in two passes. Units cuts the bytes into characters, and
 * Classify gives each a kind and a normalized text; for kana and anything unclassified, that text
 * is replaced by its slice of the reading when there is one. TranslateLine then walks the units
 * with a little state (in a number, in Latin, in capitals) that decides which signs go before a
 * character. Writer appends each cell together with its source byte, while firstCells is filled in
 * the opposite direction, from byte to cell.
 */
#include "editor/braille/BrailleText.h"

#include "platform/system/Cp932.h"

#include <QString>

#include <algorithm>

namespace speech {
namespace {

// Digit, Latin, Blank and Mark units hold exactly one character, so text[0] is valid for them. A
// Kana unit can hold several or, when its reading is empty, none.
enum class Kind { Digit, Latin, Blank, Mark, Kana, Other };

// Units lie end to end: one covers the bytes from its source to the next unit's source, or to the
// line's end, so no length is stored.
struct Unit
{
    int source;  // byte offset of the character
    Kind kind;
    std::u32string text;  // what the cells show: the character, or its reading
};

bool IsKatakana(char32_t c)
{
    // The middle dot lies between ヺ and ー in Unicode and is left out, so it can be classified as a
    // mark.
    return (c >= U'ァ' && c <= U'ヺ') || c == U'ー';
}

char32_t ToKatakana(char32_t c)
{
    // Both blocks have the same order, so one fixed distance (0x60) maps them: ぁ U+3041 becomes ァ
    // U+30A1.
    return c >= U'ぁ' && c <= U'ゖ' ? c + (U'ァ' - U'ぁ') : c;
}

// The big kana that a small one is written as when no pair holds it.
char32_t BigKana(char32_t c)
{
    // The two strings must match place for place: ョ is at index 7 in the first and becomes ヨ,
    // index 7 in the second.
    static constexpr std::u32string_view kSmall = U"ァィゥェォャュョヮヵヶ";
    static constexpr std::u32string_view kBig = U"アイウエオヤユヨワカケ";
    const std::size_t at = kSmall.find(c);
    return at == std::u32string_view::npos ? c : kBig[at];
}

Unit Classify(int source, const QString& written, const BrailleTable& table)
{
    // NFKC folds width variants, so full-width "１" and "Ａ" take the same path as ASCII, and
    // half-width ｶ becomes カ.
    std::u32string text = written.normalized(QString::NormalizationForm_KC).toStdU32String();
    for (char32_t& c : text)
        c = ToKatakana(c);
    if (text.size() == 1) {
        const char32_t c = text[0];
        if (c >= U'0' && c <= U'9')
            return {source, Kind::Digit, text};
        if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'))
            return {source, Kind::Latin, text};
        if (c == U' ')
            return {source, Kind::Blank, text};
        // Katakana is kept out of Mark even though the table has cells for it, because only the
        // Kana path looks for pairs and connecting signs.
        if (!IsKatakana(c) && !table.Cells(text).empty())
            return {source, Kind::Mark, text};
    }
    // A sound mark that found no kana to compose with still counts as kana here. The empty check
    // is needed because all_of is true for an empty text.
    const bool kana = !text.empty() && std::all_of(text.begin(), text.end(), [](char32_t c) {
        return IsKatakana(c) || c == U'\u3099' || c == U'\u309A';
    });
    return {source, kana ? Kind::Kana : Kind::Other, text};
}

// A half-width kana and the voiced or semi-voiced mark after it are one
// kana ("ｶﾞ" is ガ): NFKC of the pair composes it.
bool IsHalfWidthSoundMark(std::string_view bytes)
{
    return bytes == "\xDE" || bytes == "\xDF";
}

std::vector<Unit> Units(std::string_view cp932, const TextReading* reading,
                        const BrailleTable& table)
{
    std::vector<Unit> units;
    std::size_t at = 0;
    while (at < cp932.size()) {
        // A lead byte that ends the line has no trail byte and is taken as one byte, so end never
        // passes the line's size.
        std::size_t end = at
            + (platform::IsLeadByte(static_cast<unsigned char>(cp932[at])) && at + 1 < cp932.size()
                   ? 2
                   : 1);
        // With a reading the mark stays a unit of its own, since the reading has a start for each
        // byte.
        if (end < cp932.size() && IsHalfWidthSoundMark(cp932.substr(end, 1)) && reading == nullptr)
            ++end;
        Unit unit = Classify(int(at), platform::FromCp932(cp932.substr(at, end - at)), table);
        if (reading && (unit.kind == Kind::Kana || unit.kind == Kind::Other)) {
            const int size = int(reading->kana.size());
            // The clamps keep the slice inside the kana and its length from going negative: a
            // start beyond the next one gives an empty slice.
            const int from = std::clamp(reading->starts[at], 0, size);
            const int to = std::clamp(reading->starts[end], from, size);
            unit.text = platform::FromCp932(std::string_view(reading->kana)
                                                .substr(std::size_t(from), std::size_t(to - from)))
                            .normalized(QString::NormalizationForm_KC)
                            .toStdU32String();
            for (char32_t& c : unit.text)
                c = ToKatakana(c);
            // Also for what was Other, such as a kanji, so that its reading joins the kana around
            // it in one run.
            unit.kind = Kind::Kana;
        }
        units.push_back(std::move(unit));
        at = end;
    }
    return units;
}

class Writer
{
public:
    Writer(BrailleLine& line, const BrailleTable& table)
        : line_(line)
        , table_(table)
    { }

    void Put(const BrailleCells& cells, int source)
    {
        // Cells and sources grow together, so the two stay the same length.
        for (BrailleCell cell : cells) {
            line_.cells.push_back(cell);
            line_.sources.push_back(source);
        }
    }
    void Sign(std::string_view name, int source) { Put(table_.Sign(name), source); }
    int Count() const { return int(line_.cells.size()); }

private:
    BrailleLine& line_;
    const BrailleTable& table_;
};

// Kana after a number whose cells read as digits (the a and r rows) are
// kept apart from it by the connecting sign.
bool ReadsAsDigit(char32_t kana)
{
    return std::u32string_view(U"アイウエオラリルレロ").find(kana) != std::u32string_view::npos;
}

// The Latin letters from `first` on are two or more capitals.
bool AllCapitals(const std::vector<Unit>& units, std::size_t first)
{
    std::size_t end = first;
    while (end < units.size() && units[end].kind == Kind::Latin && units[end].text[0] <= U'Z')
        ++end;
    // The run must end at something other than a Latin letter: "AB1" qualifies, while "ABc" stops
    // at c and does not, nor does a single "A".
    return end - first >= 2 && (end == units.size() || units[end].kind != Kind::Latin);
}

}  // namespace

BrailleLine TranslateLine(std::string_view cp932, const TextReading* reading,
                          const BrailleTable& table)
{
    // Units reads starts at every character's first byte and at the line's end, so a reading of
    // another size is ignored as a whole.
    if (reading && reading->starts.size() != cp932.size() + 1)
        reading = nullptr;
    const std::vector<Unit> units = Units(cp932, reading, table);
    BrailleLine line;
    line.firstCells.assign(cp932.size() + 1, 0);
    Writer out(line, table);
    bool inNumber = false, inLatin = false, inCapitals = false;
    std::size_t u = 0;
    while (u < units.size()) {
        const Unit& unit = units[u];
        const int first = out.Count();
        switch (unit.kind) {
        case Kind::Digit:
            if (!inNumber)
                out.Sign("number", unit.source);
            out.Put(table.Cells(unit.text), unit.source);
            inNumber = true;
            inLatin = false;
            break;
        case Kind::Latin: {
            const char32_t c = unit.text[0];
            if (!inLatin) {
                out.Sign("foreign", unit.source);
                inCapitals = AllCapitals(units, u);
                if (inCapitals)  // a word in capitals: the sign twice, once
                    out.Sign("capitals", unit.source);
            }
            // "Ab" gives foreign, capital, a, b; "AB" gives foreign, capitals, a, b.
            if (c <= U'Z' && !inCapitals)
                out.Sign("capital", unit.source);
            out.Put(table.Cells(std::u32string(1, c <= U'Z' ? c + 32 : c)), unit.source);
            inLatin = true;
            inNumber = false;
            break;
        }
        case Kind::Mark: {
            // In "1.5" the point becomes the decimal sign and the 5 needs no second number sign;
            // in "1." it is written as ordinary punctuation.
            const bool between =
                inNumber && u + 1 < units.size() && units[u + 1].kind == Kind::Digit;
            if (between && unit.text == U".")
                out.Sign("decimal", unit.source);
            else if (between && unit.text == U",")
                out.Sign("thousands", unit.source);
            else
                out.Put(table.Cells(unit.text), unit.source);
            inNumber = between;
            inLatin = false;
            break;
        }
        case Kind::Blank:
            out.Put(table.Cells(U" "), unit.source);
            inNumber = inLatin = false;
            break;
        case Kind::Other:
            out.Sign("unknown", unit.source);
            inNumber = inLatin = false;
            break;
        case Kind::Kana: {
            // A run of kana, read across its characters so that a pair
            // (キャ) written by two of them is one entry, put down for the
            // first.
            std::u32string run;
            // For each character of the run, the index of the unit it came from.
            std::vector<std::size_t> owner;
            std::size_t end = u;
            for (; end < units.size() && units[end].kind == Kind::Kana; ++end) {
                run += units[end].text;
                owner.insert(owner.end(), units[end].text.size(), end);
            }
            // After "3", ア takes the sign but カ does not; after a Latin letter any kana does.
            if (!run.empty() && ((inNumber && ReadsAsDigit(run[0])) || inLatin))
                out.Sign("connect", unit.source);
            std::vector<int> firsts(end - u, -1);
            for (std::size_t at = 0; at < run.size();) {
                std::size_t length = std::min(BrailleTable::kLongestEntry, run.size() - at);
                // Tries the pair first, then falls back to one character, so length is at least 1
                // and the loop advances.
                while (length > 1
                       && table.Cells(std::u32string_view(run).substr(at, length)).empty())
                    --length;
                const std::size_t who = owner[at];
                const int source = units[who].source;
                // The run's first unit starts at the count taken before the connecting sign, so
                // that sign belongs to it.
                if (firsts[who - u] < 0)
                    firsts[who - u] = who == u ? first : out.Count();
                const std::u32string_view piece = std::u32string_view(run).substr(at, length);
                if (!table.Cells(piece).empty())
                    out.Put(table.Cells(piece), source);
                else if (!table.Cells(std::u32string(1, BigKana(piece[0]))).empty())
                    out.Put(table.Cells(std::u32string(1, BigKana(piece[0]))), source);
                else if (piece[0] != U'\u3099' && piece[0] != U'\u309A')
                    out.Sign("unknown", source);
                at += length;
            }
            // Where each character's cells begin; one whose reading went
            // with the character before it begins where the next does.
            int following = out.Count();
            // Goes backwards so that the next unit's start is already known. For キャト, ャ has no
            // start of its own and takes that of ト.
            for (std::size_t i = end - u; i-- > 0;) {
                if (firsts[i] < 0)
                    firsts[i] = following;
                following = firsts[i];
                const std::size_t stop =
                    u + i + 1 < units.size() ? std::size_t(units[u + i + 1].source) : cp932.size();
                for (std::size_t byte = std::size_t(units[u + i].source); byte < stop; ++byte)
                    line.firstCells[byte] = firsts[i];
            }
            inNumber = inLatin = false;
            u = end;
            // The run has set its own firstCells and moved u, so the single-unit code below the
            // switch must be skipped.
            continue;
        }
        }
        const std::size_t stop =
            u + 1 < units.size() ? std::size_t(units[u + 1].source) : cp932.size();
        // Both bytes of a double-byte character get the same cell, signs included.
        for (std::size_t byte = std::size_t(unit.source); byte < stop; ++byte)
            line.firstCells[byte] = first;
        ++u;
    }
    // This extra entry gives a caret at the line's end a cell; for an empty line it is 0.
    line.firstCells[cp932.size()] = out.Count();
    return line;
}

}  // namespace speech
