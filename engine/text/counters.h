// Numbers with what they count, read as one word: the counter changes the
// number's last sound and the number the counter's first (3本 サンボン,
// 10分 ジュップン, 4月 シガツ), and some counts have words of their own
// (1人 ヒトリ, 20日 ハツカ). MeCab reads the number and the counter apart.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vclib {

struct CountedReading
{
    size_t counterLength;  // code points of the counter, with 間, 目, 中 or 頃 after it
    std::string reading;  // katakana, UTF-8: the number and its counter
};

// The counter at the start of after, if it is one of the engine's, with the
// number before it (ASCII, as FindNumbers finds it) read together with it.
// afterMonth: the number follows N月, so that 1日 is the first of the month
// (ツイタチ) rather than one day (イチニチ).
std::optional<CountedReading> ReadCounted(std::string_view number, std::u32string_view after,
                                          bool afterMonth);

struct LatinUnit
{
    size_t length;  // code points
    std::string_view reading;  // katakana: キロメートル for km
};

// A unit written in Latin letters at the start of after (km, kg, GB), not
// the start of a longer word (5min): for a voice that reads the number
// itself but would spell the unit.
std::optional<LatinUnit> FindLatinUnit(std::u32string_view after);

// The number and a counter given by the caller read together (円 of an
// amount written ¥1,500); a counter the engine does not know is taken as its
// own reading (ドル).
std::string ReadWithCounter(std::string_view number, std::u32string_view counter);

}  // namespace vclib
