/*
 * Cuts a reading into Latin runs and the Japanese text between them, in one pass over the bytes.
 * Text before a run is added when the run ends and the tail after the loop; Append drops these
 * pieces when they are empty, as when the text starts with a letter.
 */
#include "text/latin.h"
#include "text/char_classes.h"

namespace vclib {

namespace {

bool IsJoiner(char c)
{
    return c == ' ' || c == '\'' || c == '-';
}

// VCLIB, DLL, MS: short capitals are abbreviations, spelled.
bool IsAbbreviation(std::string_view word)
{
    constexpr size_t kLongest = 5;
    if (word.size() < 2 || word.size() > kLongest)
        return false;
    for (char c : word)
        if (c < 'A' || c > 'Z')
            return false;
    return true;
}

}  // namespace

Segments SplitLatin(std::string_view text, EnglishWords words)
{
    Segments segments;
    size_t i = 0;
    size_t japaneseBegin = 0;
    while (i < text.size()) {
        if (!IsAsciiLetter(text[i])) {
            ++i;
            continue;
        }
        const size_t begin = i;
        size_t letters = 0;
        while (i < text.size()) {
            if (IsAsciiLetter(text[i])) {
                ++i;
                // A joiner counts only with a letter right after it, so a trailing space or hyphen
                // stays Japanese and two spaces end the run.
                ++letters;
            } else if (IsJoiner(text[i]) && i + 1 < text.size() && IsAsciiLetter(text[i + 1])) {
                ++i;
            } else {
                break;
            }
        }
        Append(segments, Segment::Kind::Japanese,
               text.substr(japaneseBegin, begin - japaneseBegin));
        const std::string_view run = text.substr(begin, i - begin);
        // Joiners are in run but not in letters: A-B has two letters and is no abbreviation, so it
        // is English under EnglishWords::Read.
        const bool spell = letters == 1 || words == EnglishWords::Spell || IsAbbreviation(run);
        segments.push_back(
            {spell ? Segment::Kind::Spelled : Segment::Kind::English, std::string(run)});
        japaneseBegin = i;
    }
    Append(segments, Segment::Kind::Japanese, text.substr(japaneseBegin));
    return segments;
}

}  // namespace vclib
