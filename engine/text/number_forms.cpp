/*
 * Recognises number forms at one offset of a UTF-32 text and gives back the code points taken with
 * their katakana, or nullopt when the form does not match. The functions keep no state, but they
 * look at the characters before the offset as well as after it, so they need the whole text and
 * not a slice that starts at the number. Fractions and dates share FindSlash, and
 * ReadSlashFraction gives way to IsSlashDate. The digits themselves are read by ReadNumber.
 */
#include "text/number_forms.h"
#include "text/digit_runs.h"

#include "text/char_classes.h"
#include "text/numbers.h"

#include <algorithm>
#include <utility>

namespace vclib {

namespace {

// What a house number follows: the kanji of a place name (銀座1-2-3, 佐々木町4-5).
bool IsKanjiOrIteration(char32_t c)
{
    return IsUnifiedKanji(c) || c == U'々';
}

// Digits that begin here and are not the end of a word or number before
// them (A4, 1.5, a/1).
bool StartsNumber(std::u32string_view text, size_t at)
{
    if (at >= text.size() || !IsAsciiDigit(text[at]))
        return false;
    if (at == 0)
        return true;
    const char32_t before = text[at - 1];
    return !IsAsciiDigit(before) && !IsAsciiLetter(before) && before != U'/' && before != U'.'
        && before != U',';
}

// Both views point into the text given to FindSlash and live no longer than it does; end is the
// offset just past the second number.
struct Slash
{
    std::u32string_view first, second;
    size_t end;
};

// a/b with nothing more of a path or a date after it (1/2/3, 1/2a).
std::optional<Slash> FindSlash(std::u32string_view text, size_t at)
{
    if (!StartsNumber(text, at))
        return std::nullopt;
    const size_t firstLength = DigitsLength(text, at);
    const size_t slash = at + firstLength;
    if (slash >= text.size() || text[slash] != U'/')
        return std::nullopt;
    const size_t secondLength = DigitsLength(text, slash + 1);
    const size_t end = slash + 1 + secondLength;
    if (!secondLength || firstLength > 4 || secondLength > 4)
        return std::nullopt;
    if (end < text.size()
        && (text[end] == U'/' || text[end] == U'.' || text[end] == U','
            || IsAsciiLetter(text[end])))
        return std::nullopt;
    return Slash {text.substr(at, firstLength), text.substr(slash + 1, secondLength), end};
}

bool IsRangeCharacter(char32_t c)
{
    return c == U'〜' || c == U'～' || c == U'~' || c == U'-';
}

// Another m/d just after a range mark or から at text[at], or just before
// text[at] with one.
bool DateAfter(std::u32string_view text, size_t at)
{
    // A range mark is one code point and から is two. What follows need only have the shape a/b, its
    // values are not checked: in 1/2〜3/4 the first pair therefore counts as a date.
    if (at < text.size() && IsRangeCharacter(text[at]))
        ++at;
    else if (text.substr(at).starts_with(U"から"))
        at += 2;
    else
        return false;
    const auto next = FindSlash(text, at);
    return next.has_value();
}

bool DateBefore(std::u32string_view text, size_t at)
{
    if (at < 2 || !IsRangeCharacter(text[at - 1]) || !IsAsciiDigit(text[at - 2]))
        return false;
    // Walks back over the digits before the range mark, then wants a slash with a digit before it.
    // For 7/1-7/5 with at on the second 7, begin stops on the 1 and the slash and the first 7 are
    // found.
    size_t begin = at - 2;
    while (begin > 0 && IsAsciiDigit(text[begin - 1]))
        --begin;
    if (begin < 2 || text[begin - 1] != U'/' || !IsAsciiDigit(text[begin - 2]))
        return false;
    return true;
}

// (月) to (日) and the same in full-width brackets, which width
// normalisation has made ASCII.
bool WeekdayAfter(std::u32string_view text, size_t at)
{
    // Because spaces are skipped here, a true result does not mean that the bracket stands at the
    // offset passed in.
    while (at < text.size() && text[at] == U' ')
        ++at;
    static constexpr std::u32string_view kWeekdays = U"月火水木金土日";
    return at + 2 < text.size() && text[at] == U'('
        && kWeekdays.find(text[at + 1]) != kWeekdays.npos && text[at + 2] == U')';
}

bool IsPowerOfTen(int value)
{
    while (value >= 10 && value % 10 == 0)
        value /= 10;
    return value == 1;
}

std::string Fraction(std::u32string_view numerator, std::u32string_view denominator)
{
    return ReadNumber(AsciiText(denominator)) + "ブンノ" + ReadNumber(AsciiText(numerator));
}

}  // namespace

bool IsSlashDate(std::u32string_view text, size_t at)
{
    const auto slash = FindSlash(text, at);
    if (!slash)
        return false;
    const int month = DigitsValue(slash->first);
    const int day = DigitsValue(slash->second);
    // Values that cannot be a month and a day are left to the fraction reading: 15/20 fails on the
    // month, 1/100 on the day.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    if (WeekdayAfter(text, slash->end) || DateAfter(text, slash->end) || DateBefore(text, at))
        return true;
    // Without a weekday or a range the day decides: 7/15 is a date, while 1/2 and 3/10 are not.
    return day > 10 && !IsPowerOfTen(day);
}

std::optional<NumberForm> ReadSlashFraction(std::u32string_view text, size_t at)
{
    const auto slash = FindSlash(text, at);
    // A zero denominator is no fraction, so 1/0 is left to the caller.
    if (!slash || IsSlashDate(text, at) || DigitsValue(slash->second) == 0)
        return std::nullopt;
    return NumberForm {slash->end - at, Fraction(slash->first, slash->second)};
}

std::optional<NumberForm> ReadFractionWord(std::u32string_view text, size_t at)
{
    if (!StartsNumber(text, at))
        return std::nullopt;
    const size_t denominator = DigitsLength(text, at);
    const size_t word = at + denominator;
    if (!text.substr(word).starts_with(U"分の"))
        return std::nullopt;
    const size_t numerator = DigitsLength(text, word + 2);
    if (!numerator)
        return std::nullopt;
    // The 2 stands for 分の: 4分の3 takes 1 + 2 + 1 = 4 code points. The denominator is written first
    // here, so the arguments are the other way round from the order in the text.
    return NumberForm {denominator + 2 + numerator,
                       Fraction(text.substr(word + 2, numerator), text.substr(at, denominator))};
}

std::optional<NumberForm> ReadHouseNumber(std::u32string_view text, size_t at)
{
    if (at == 0 || !IsKanjiOrIteration(text[at - 1]) || !StartsNumber(text, at) || text[at] == U'0')
        return std::nullopt;
    std::string reading;
    size_t i = at;
    int groups = 0;
    while (true) {
        // A block number may have four digits, what follows it three.
        const size_t length = DigitsLength(text, i);
        if (!length || length > (groups == 0 ? 4u : 3u))
            return std::nullopt;
        if (!reading.empty())
            reading += "ノ";
        reading += ReadNumber(AsciiText(text.substr(i, length)));
        i += length;
        ++groups;
        // Goes on only when a hyphen has a digit after it, and stops at three groups. For 渋谷2-21-1
        // the passes read ニ, ニジューイチ and イチ, and i ends just past the last 1.
        if (groups == 3 || i + 1 >= text.size() || text[i] != U'-' || !IsAsciiDigit(text[i + 1]))
            break;
        ++i;
    }
    // One number alone is no house number, and a hyphen left over means a longer chain: 銀座1-2-3-4
    // stops after three groups with a hyphen at i and is refused as a whole.
    if (groups < 2 || (i < text.size() && (IsAsciiDigit(text[i]) || text[i] == U'-')))
        return std::nullopt;
    return NumberForm {i - at, reading};
}

std::optional<NumberForm> ReadWeekday(std::u32string_view text, size_t at)
{
    size_t before = at;
    while (before > 0 && text[before - 1] == U' ')
        --before;
    // WeekdayAfter must come before text[at], as its success proves that at lies inside the text.
    // The bracket is then checked again because WeekdayAfter may have skipped spaces, and the
    // fixed length of 3 holds only from the bracket itself.
    if (before == 0 || !(IsAsciiDigit(text[before - 1]) || text[before - 1] == U'日')
        || !WeekdayAfter(text, at) || text[at] != U'(')
        return std::nullopt;
    constexpr std::pair<char32_t, const char*> kNames[] = {
        {U'月', "ゲツ"}, {U'火', "カ"}, {U'水', "スイ"}, {U'木', "モク"},
        {U'金', "キン"}, {U'土', "ド"}, {U'日', "ニチ"}};
    for (const auto& [day, name] : kNames)
        if (text[at + 1] == day)
            return NumberForm {3, std::string(name) + "ヨービ"};
    return std::nullopt;
}

std::optional<NumberForm> ReadOperator(std::u32string_view text, size_t at)
{
    const char* name = nullptr;
    // Indexes without a range check, so at must be less than text.size().
    switch (text[at]) {
    case U'+':
        name = "タス";
        break;
    case U'×':
    case U'*':
        name = "カケル";
        break;
    case U'÷':
        name = "ワル";
        break;
    case U'=':
        name = "イコール";
        break;
    default:
        return std::nullopt;
    }
    size_t before = at;
    while (before > 0 && text[before - 1] == U' ')
        --before;
    size_t after = at + 1;
    while (after < text.size() && text[after] == U' ')
        ++after;
    if (before == 0 || !IsAsciiDigit(text[before - 1]) || after >= text.size()
        || !IsAsciiDigit(text[after]))
        return std::nullopt;
    // Spaces after the sign are taken along, those before it are not: in 3 + 4 the form starts at
    // + and is two code points long.
    return NumberForm {after - at, name};
}

}  // namespace vclib
