#include "text/everyday.h"
#include "text/digit_runs.h"

#include "text/addresses.h"
#include "text/char_classes.h"
#include "text/counters.h"
#include "text/number_forms.h"
#include "text/numbers.h"
#include "text/symbols.h"
#include "text/utf8.h"

#include <algorithm>
#include <vector>

namespace vclib {

namespace {

// What was found at a place in the text.
struct Found
{
    size_t length = 0;  // code points taken; 0 when nothing was found
    std::string text;  // UTF-8
    // A reading that the later stages leave as it is; otherwise the text is
    // written out again for them, in kana or as a voice reads it, so that
    // MeCab still sees what follows in its context (4時間後 ヨジカン後).
    bool isReading = false;
};

// Where a number begins: not inside another number (1,000 3.14) nor after a
// Latin letter (A4, MP3), which is part of a name.
bool IsNumberStart(std::u32string_view text, size_t at)
{
    if (!IsAsciiDigit(text[at]))
        return false;
    if (at == 0)
        return true;
    const char32_t before = text[at - 1];
    if (IsAsciiDigit(before) || IsAsciiLetter(before))
        return false;
    return !((before == U'.' || before == U',') && at >= 2 && IsAsciiDigit(text[at - 2]));
}

// 〜 between two numbers (10〜20人, 3時〜5時), which the voices pass over
// or pause at.
bool IsRangeBetweenNumbers(std::u32string_view text, size_t at)
{
    const char32_t c = text[at];
    if ((c != U'〜' && c != U'～' && c != U'~') || at + 1 >= text.size()
        || !IsAsciiDigit(text[at + 1]))
        return false;
    // A number just before, perhaps with what it counts (3時, 20km).
    for (size_t back = 1; back <= 4 && back <= at; ++back)
        if (IsAsciiDigit(text[at - back]))
            return true;
    return false;
}

// Length of the number at text[at] as FindNumbers finds it (1,500 3.14).
size_t NumberLength(std::u32string_view text, size_t at)
{
    size_t end = at;
    while (end < text.size() && (IsAsciiDigit(text[end]) || text[end] == U',' || text[end] == U'.'))
        ++end;
    const std::vector<NumberSpan> spans = FindNumbers(AsciiText(text.substr(at, end - at)));
    return !spans.empty() && spans[0].begin == 0 ? spans[0].end : 0;
}

// The word an amount of money is read with, after its number.
std::u32string_view Currency(char32_t sign)
{
    switch (sign) {
    case U'\\':  // byte 5C of code page 932, the yen sign of Japanese fonts
    case U'¥':
    case U'￥':
        return U"円";
    case U'$':
        return U"ドル";
    case U'€':
        return U"ユーロ";
    case U'£':
        return U"ポンド";
    default:
        return {};
    }
}

// ¥1,500 is read 1,500円.
Found Money(std::u32string_view text, size_t at, Quantities quantities)
{
    const std::u32string_view currency = Currency(text[at]);
    if (currency.empty() || at + 1 >= text.size() || !IsNumberStart(text, at + 1))
        return {};
    const size_t length = NumberLength(text, at + 1);
    if (!length)
        return {};
    const std::string number = AsciiText(text.substr(at + 1, length));
    if (quantities == Quantities::AsWritten)
        return {length + 1, number + ToUtf8(currency)};
    return {length + 1, ReadWithCounter(number, currency)};
}

// 03-1234-5678, 090-1234-5678, 0120-123-456 and (03)1234-5678: three
// groups of digits, the first beginning with 0, ten or eleven digits in all;
// and a postal code after 〒, 100-0001. Read digit by digit, group by group.
Found PhoneNumber(std::u32string_view text, size_t at)
{
    size_t before = at;
    while (before > 0 && text[before - 1] == U' ')
        --before;
    const bool postal = before > 0 && text[before - 1] == U'〒';
    const bool bracketed = text[at] == U'(';
    std::vector<std::u32string_view> groups;
    size_t i = at + (bracketed ? 1 : 0);
    const size_t groupCount = postal ? 2 : 3;
    while (true) {
        const size_t length = DigitsLength(text, i);
        if (!length)
            return {};
        groups.push_back(text.substr(i, length));
        i += length;
        if (groups.size() == groupCount)
            break;
        const char32_t separator = bracketed && groups.size() == 1 ? U')' : U'-';
        if (i >= text.size() || text[i] != separator)
            return {};
        ++i;
    }
    if (i < text.size() && (IsAsciiDigit(text[i]) || text[i] == U'-'))
        return {};
    size_t digits = 0;
    for (const auto& group : groups)
        digits += group.size();
    const bool phone = groups[0][0] == U'0' && digits >= 10 && digits <= 11;
    const bool postcode = postal && groups[0].size() == 3 && groups[1].size() == 4;
    if (!phone && !postcode)
        return {};
    std::string reading;
    for (const auto& group : groups) {
        if (!reading.empty())
            reading += "、";
        reading += ReadDigits(AsciiText(group));
    }
    return {i - at, reading};
}

// 2026/2/14 and 2026-02-14.
Found Date(std::u32string_view text, size_t at, Quantities quantities)
{
    const size_t yearLength = DigitsLength(text, at);
    if (yearLength != 4 || at + 4 >= text.size())
        return {};
    const char32_t separator = text[at + 4];
    if (separator != U'/' && separator != U'-')
        return {};
    size_t i = at + 5;
    const size_t monthLength = DigitsLength(text, i);
    const int month = DigitsValue(text.substr(i, monthLength));
    i += monthLength;
    if (monthLength < 1 || monthLength > 2 || month < 1 || month > 12 || i >= text.size()
        || text[i] != separator)
        return {};
    ++i;
    const size_t dayLength = DigitsLength(text, i);
    const int day = DigitsValue(text.substr(i, dayLength));
    i += dayLength;
    if (dayLength < 1 || dayLength > 2 || day < 1 || day > 31
        || (i < text.size() && (IsAsciiDigit(text[i]) || text[i] == separator)))
        return {};
    const std::string year = AsciiText(text.substr(at, 4));
    if (quantities == Quantities::AsWritten)
        return {i - at, year + "年" + std::to_string(month) + "月" + std::to_string(day) + "日"};
    return {i - at,
            ReadWithCounter(year, U"年") + ReadWithCounter(std::to_string(month), U"月")
                + ReadCounted(std::to_string(day), U"日", true)->reading};
}

// 7/15(月) and 7/15〜7/20: a month and a day.
Found SlashDate(std::u32string_view text, size_t at, Quantities quantities)
{
    if (!IsSlashDate(text, at))
        return {};
    const size_t slash = at + DigitsLength(text, at);
    const size_t dayLength = DigitsLength(text, slash + 1);
    const std::string month = std::to_string(DigitsValue(text.substr(at, slash - at)));
    const std::string day = std::to_string(DigitsValue(text.substr(slash + 1, dayLength)));
    const size_t length = slash + 1 + dayLength - at;
    if (quantities == Quantities::AsWritten)
        return {length, month + "月" + day + "日"};
    return {length, ReadWithCounter(month, U"月") + ReadCounted(day, U"日", true)->reading};
}

// 10:30 and 9:05:20.
Found Time(std::u32string_view text, size_t at, Quantities quantities)
{
    const size_t hourLength = DigitsLength(text, at);
    const int hour = DigitsValue(text.substr(at, hourLength));
    if (hourLength > 2 || hour > 24)
        return {};
    size_t i = at + hourLength;
    std::vector<int> parts = {hour};
    while (parts.size() < 3 && i + 2 < text.size() && text[i] == U':'
           && DigitsLength(text, i + 1) == 2) {
        const int part = DigitsValue(text.substr(i + 1, 2));
        if (part > 59)
            return {};
        parts.push_back(part);
        i += 3;
    }
    if (parts.size() < 2 || (i < text.size() && (IsAsciiDigit(text[i]) || text[i] == U':')))
        return {};
    const std::u32string_view units[] = {U"時", U"分", U"秒"};
    std::string out;
    for (size_t p = 0; p < parts.size(); ++p) {
        if (p > 0 && parts[p] == 0)
            continue;
        const std::string number = std::to_string(parts[p]);
        if (quantities == Quantities::AsWritten)
            out += number + ToUtf8(units[p]);
        else
            out += p == 2 ? ReadNumber(number) + "ビョー" : ReadWithCounter(number, units[p]);
    }
    return {i - at, out};
}

// A number and what it counts: 3本, 12月, 1人.
Found Counted(std::u32string_view text, size_t at)
{
    const size_t length = NumberLength(text, at);
    if (!length)
        return {};
    const bool afterMonth = at > 0 && text[at - 1] == U'月';
    const auto counted =
        ReadCounted(AsciiText(text.substr(at, length)), text.substr(at + length), afterMonth);
    if (!counted)
        return {};
    return {length + counted->counterLength, counted->reading};
}

// 15km as 15キロメートル, for a voice that reads the number but spells the unit.
Found LatinUnitAfterNumber(std::u32string_view text, size_t at)
{
    const size_t length = NumberLength(text, at);
    if (!length)
        return {};
    const auto unit = FindLatinUnit(text.substr(at + length));
    if (!unit)
        return {};
    return {length + unit->length, AsciiText(text.substr(at, length)) + std::string(unit->reading)};
}

Found FindAt(std::u32string_view text, size_t at, Quantities quantities)
{
    if (auto address = ReadAddress(text, at))
        return {address->length, address->reading, true};
    if (Found money = Money(text, at, quantities); money.length)
        return money;
    const bool read = quantities == Quantities::Read;
    if (read && (text[at] == U'(' || IsNumberStart(text, at)))
        if (Found phone = PhoneNumber(text, at); phone.length)
            return phone;
    if (IsNumberStart(text, at)) {
        if (Found date = Date(text, at, quantities); date.length)
            return date;
        if (Found time = Time(text, at, quantities); time.length)
            return time;
        if (Found date = SlashDate(text, at, quantities); date.length)
            return date;
        if (auto form = ReadSlashFraction(text, at))
            return {form->length, form->reading, true};
        if (auto form = ReadFractionWord(text, at))
            return {form->length, form->reading, true};
        if (auto form = ReadHouseNumber(text, at))
            return {form->length, form->reading, true};
        if (read)
            if (Found counted = Counted(text, at); counted.length)
                return counted;
        if (!read)
            if (Found unit = LatinUnitAfterNumber(text, at); unit.length)
                return unit;
    }
    // 10〜20人: from 10 to 20.
    if (IsRangeBetweenNumbers(text, at))
        return {1, "から"};
    // Open JTalk reads a weekday after a date itself.
    if (read)
        if (auto form = ReadWeekday(text, at))
            return {form->length, form->reading, true};
    if (auto form = ReadOperator(text, at))
        return {form->length, form->reading, true};
    // 第Ⅱ章 is 第2章 to MeCab, which reads 章 by what comes before it.
    if (const int value = RomanNumeralValue(text[at]))
        return {1, std::to_string(value)};
    if (auto name = SymbolName(text[at])) {
        // A pause after a mark's name before the next word, but not before a
        // particle (→を押す); a voice that analyses the text itself would
        // join the name to the word after it (→次へ ミギヤジルシジエ), which
        // a space prevents (it pauses there too).
        const char32_t next = at + 1 < text.size() ? text[at + 1] : U' ';
        if (SetsOff(text[at]) && next != U' ' && !IsHiragana(next) && !IsHiraganaMark(next))
            *name += read ? "、" : " ";
        return {1, std::move(*name), true};
    }
    return {};
}

}  // namespace

std::string ReadEveryday(std::u32string_view text, Quantities quantities, const ReadRest& readRest)
{
    std::string out;
    std::string rest;
    const auto flush = [&] {
        if (!rest.empty())
            out += readRest(rest);
        rest.clear();
    };
    for (size_t i = 0; i < text.size();) {
        const Found found = FindAt(text, i, quantities);
        if (!found.length) {
            AppendUtf8(rest, text[i]);
            ++i;
            continue;
        }
        if (found.isReading) {
            flush();
            out += found.text;
        } else {
            rest += found.text;
        }
        i += found.length;
    }
    flush();
    return out;
}

}  // namespace vclib
