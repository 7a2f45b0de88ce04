// Numbers whose reading depends on the marks between them: fractions (1/2
// ニブンノイチ, 4分の3 ヨンブンノサン), house numbers after a place name (渋谷2-21-1
// ニノニジューイチノイチ) and arithmetic (3+4=7 サンタスヨンイコールナナ, 2×3 ニカケルサン).
// Both voices misread them: Open JTalk says 1/2 イチ、ニ and 2分の1 ニフンノイチ.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vclib {

struct NumberForm
{
    size_t length;  // code points taken
    std::string reading;  // katakana, UTF-8
};

// a/b at text[at], when it is a fraction rather than a date: read b分のa.
// A month and a day that a weekday in brackets follows, or that stands in a
// range of dates, is a date and left alone; so is a/b with a day past 12
// and a month before it, unless b is 2 to 10 or a power of ten.
std::optional<NumberForm> ReadSlashFraction(std::u32string_view text, size_t at);

// Whether m/d at text[at] is a date by its context (see ReadSlashFraction).
bool IsSlashDate(std::u32string_view text, size_t at);

// N分のM at text[at]: N is the denominator, read ブン.
std::optional<NumberForm> ReadFractionWord(std::u32string_view text, size_t at);

// 2-21-1 or 3-5 right after a kanji (a place name): each number as a whole,
// joined by ノ. Phone numbers and postal codes are read before this.
std::optional<NumberForm> ReadHouseNumber(std::u32string_view text, size_t at);

// (月) to (日) after a date (7/15(月), 15日(金)): ゲツヨービ.
std::optional<NumberForm> ReadWeekday(std::u32string_view text, size_t at);

// + × ÷ = and their full-width forms at text[at] between two numbers (spaces
// allowed): タス, カケル, ワル, イコール.
std::optional<NumberForm> ReadOperator(std::u32string_view text, size_t at);

}  // namespace vclib
