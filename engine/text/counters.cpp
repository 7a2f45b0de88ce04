#include "text/counters.h"

#include "text/char_classes.h"
#include "text/numbers.h"
#include "text/utf8.h"

namespace vclib {

namespace {

struct Counter
{
    std::u32string_view written;
    // After a number whose last word it leaves as it is; empty when the
    // counter is read only with the counts below (つ).
    std::string_view reading;
    // "イチ=イッポン ...": a last word of the number, and what it and the
    // counter become together.
    std::string_view tails;
    // "1=ヒトリ ...": counts with words of their own.
    std::string_view counts;
};

// A counter beginning with k, s, t or p makes イチ, ロク, ハチ, ジュー and
// ヒャク end in ッ (イッコ, ロッカイ); h becomes p after ッ and often b after
// ン (イッポン, サンボン). Only the counters whose reading changes are here:
// MeCab reads the others right after ReadNumber's number.
constexpr Counter kCounters[] = {
    {U"本", "ホン",
     "イチ=イッポン ロク=ロッポン ハチ=ハッポン ジュー=ジュッポン ヒャク=ヒャッポン サン=サンボン "
     "セン=センボン ゼン=ゼンボン マン=マンボン",
     ""},
    {U"杯", "ハイ",
     "イチ=イッパイ ロク=ロッパイ ハチ=ハッパイ ジュー=ジュッパイ ヒャク=ヒャッパイ サン=サンバイ "
     "セン=センバイ ゼン=ゼンバイ マン=マンバイ",
     ""},
    {U"匹", "ヒキ",
     "イチ=イッピキ ロク=ロッピキ ハチ=ハッピキ ジュー=ジュッピキ ヒャク=ヒャッピキ サン=サンビキ "
     "セン=センビキ ゼン=ゼンビキ マン=マンビキ",
     ""},
    {U"分", "フン",
     "イチ=イップン ロク=ロップン ハチ=ハップン ジュー=ジュップン ヒャク=ヒャップン サン=サンプン "
     "ヨン=ヨンプン セン=センプン ゼン=ゼンプン マン=マンプン",
     ""},
    {U"泊", "ハク",
     "イチ=イッパク ロク=ロッパク ハチ=ハッパク ジュー=ジュッパク ヒャク=ヒャッパク サン=サンパク "
     "ヨン=ヨンパク",
     ""},
    {U"個", "コ", "イチ=イッコ ロク=ロッコ ハチ=ハッコ ジュー=ジュッコ ヒャク=ヒャッコ", ""},
    {U"回", "カイ", "イチ=イッカイ ロク=ロッカイ ハチ=ハッカイ ジュー=ジュッカイ ヒャク=ヒャッカイ",
     ""},
    {U"階", "カイ",
     "イチ=イッカイ ロク=ロッカイ ハチ=ハッカイ ジュー=ジュッカイ ヒャク=ヒャッカイ サン=サンガイ",
     ""},
    {U"件", "ケン", "イチ=イッケン ロク=ロッケン ハチ=ハッケン ジュー=ジュッケン ヒャク=ヒャッケン",
     ""},
    {U"軒", "ケン",
     "イチ=イッケン ロク=ロッケン ハチ=ハッケン ジュー=ジュッケン ヒャク=ヒャッケン サン=サンゲン",
     ""},
    {U"曲", "キョク",
     "イチ=イッキョク ロク=ロッキョク ハチ=ハッキョク ジュー=ジュッキョク ヒャク=ヒャッキョク", ""},
    {U"か月", "カゲツ",
     "イチ=イッカゲツ ロク=ロッカゲツ ハチ=ハッカゲツ ジュー=ジュッカゲツ ヒャク=ヒャッカゲツ", ""},
    {U"ヶ月", "カゲツ",
     "イチ=イッカゲツ ロク=ロッカゲツ ハチ=ハッカゲツ ジュー=ジュッカゲツ ヒャク=ヒャッカゲツ", ""},
    {U"カ月", "カゲツ",
     "イチ=イッカゲツ ロク=ロッカゲツ ハチ=ハッカゲツ ジュー=ジュッカゲツ ヒャク=ヒャッカゲツ", ""},
    {U"%", "パーセント",
     "イチ=イッパーセント ロク=ロッパーセント ハチ=ハッパーセント ジュー=ジュッパーセント", ""},
    {U"パーセント", "パーセント",
     "イチ=イッパーセント ロク=ロッパーセント ハチ=ハッパーセント ジュー=ジュッパーセント", ""},
    // Units written in Latin letters, which the English voice would spell.
    {U"km", "キロメートル",
     "イチ=イッキロメートル ロク=ロッキロメートル ハチ=ハッキロメートル ジュー=ジュッキロメートル "
     "ヒャク=ヒャッキロメートル",
     ""},
    {U"kg", "キログラム",
     "イチ=イッキログラム ロク=ロッキログラム ハチ=ハッキログラム ジュー=ジュッキログラム "
     "ヒャク=ヒャッキログラム",
     ""},
    {U"KB", "キロバイト",
     "イチ=イッキロバイト ロク=ロッキロバイト ハチ=ハッキロバイト ジュー=ジュッキロバイト "
     "ヒャク=ヒャッキロバイト",
     ""},
    {U"cm", "センチメートル",
     "イチ=イッセンチメートル ハチ=ハッセンチメートル ジュー=ジュッセンチメートル", ""},
    {U"mm", "ミリメートル", "", ""},
    {U"m", "メートル", "", ""},
    {U"g", "グラム", "", ""},
    {U"mg", "ミリグラム", "", ""},
    {U"ml", "ミリリットル", "", ""},
    {U"mL", "ミリリットル", "", ""},
    {U"MB", "メガバイト", "", ""},
    {U"GB", "ギガバイト", "", ""},
    {U"TB", "テラバイト", "", ""},
    {U"Hz", "ヘルツ", "", ""},
    {U"歳", "サイ", "イチ=イッサイ ハチ=ハッサイ ジュー=ジュッサイ", "20=ハタチ"},
    {U"才", "サイ", "イチ=イッサイ ハチ=ハッサイ ジュー=ジュッサイ", "20=ハタチ"},
    {U"冊", "サツ", "イチ=イッサツ ハチ=ハッサツ ジュー=ジュッサツ", ""},
    {U"足", "ソク", "イチ=イッソク ハチ=ハッソク ジュー=ジュッソク サン=サンゾク", ""},
    {U"週間", "シューカン", "イチ=イッシューカン ハチ=ハッシューカン ジュー=ジュッシューカン", ""},
    {U"点", "テン", "イチ=イッテン ハチ=ハッテン ジュー=ジュッテン", ""},
    {U"通", "ツー", "イチ=イッツー ハチ=ハッツー ジュー=ジュッツー", ""},
    {U"頭", "トー", "イチ=イットー ハチ=ハットー ジュー=ジュットー", ""},
    {U"月", "ガツ", "ヨン=シガツ ナナ=シチガツ キュー=クガツ", ""},
    {U"日", "ニチ", "ヨン=ヨッカ ナナ=シチニチ キュー=クニチ",
     "1=ツイタチ 2=フツカ 3=ミッカ 4=ヨッカ 5=イツカ 6=ムイカ 7=ナノカ 8=ヨーカ 9=ココノカ "
     "10=トーカ "
     "20=ハツカ"},
    {U"時", "ジ", "ヨン=ヨジ ナナ=シチジ キュー=クジ", "0=レイジ"},
    {U"年", "ネン", "ヨン=ヨネン", ""},
    {U"人", "ニン", "ヨン=ヨニン", "1=ヒトリ 2=フタリ"},
    {U"円", "エン", "ヨン=ヨエン", ""},
    {U"つ", "", "",
     "1=ヒトツ 2=フタツ 3=ミッツ 4=ヨッツ 5=イツツ 6=ムッツ 7=ナナツ 8=ヤッツ 9=ココノツ"},
};

// Calls visit(key, value) for each "key=value" of a list, until it returns true.
template<typename Visit>
bool ForEachPair(std::string_view list, Visit visit)
{
    while (!list.empty()) {
        const size_t space = list.find(' ');
        const std::string_view pair = list.substr(0, space);
        list = space == std::string_view::npos ? std::string_view() : list.substr(space + 1);
        const size_t equals = pair.find('=');
        if (equals != std::string_view::npos
            && visit(pair.substr(0, equals), pair.substr(equals + 1)))
            return true;
    }
    return false;
}

const Counter* FindCounter(std::u32string_view after)
{
    const Counter* found = nullptr;
    for (const Counter& counter : kCounters)
        if (after.starts_with(counter.written)
            && (!found || counter.written.size() > found->written.size()))
            found = &counter;
    return found;
}

// "05" of a date or a time is 5 when something is counted.
std::string_view WithoutLeadingZeros(std::string_view number)
{
    while (number.size() > 1 && number[0] == '0' && number[1] >= '0' && number[1] <= '9')
        number.remove_prefix(1);
    return number;
}

// useCounts: false where a count's own word does not apply (1人前 is
// イチニンマエ, and 1日 alone is one day, イチニチ, not the first).
std::optional<std::string> CounterReading(const Counter& counter, std::string_view number,
                                          bool useCounts)
{
    std::optional<std::string> reading;
    if (useCounts)
        ForEachPair(counter.counts, [&](std::string_view count, std::string_view word) {
            if (count != number)
                return false;
            reading = std::string(word);
            return true;
        });
    if (reading || counter.reading.empty())
        return reading;
    const std::string spoken = ReadNumber(number);
    ForEachPair(counter.tails, [&](std::string_view tail, std::string_view together) {
        if (!std::string_view(spoken).ends_with(tail))
            return false;
        reading = spoken.substr(0, spoken.size() - tail.size()) + std::string(together);
        return true;
    });
    return reading ? reading : spoken + std::string(counter.reading);
}

// What follows a counter and is read with it: 3日間, 2回目, 1日中, 3時頃
// (alone, MeCab reads 間 マ, 中 ナカ, 頃 コロ). next is the character after
// that, which may show that it begins a word of its own (2月目標, 1年間近).
std::string_view Suffix(const Counter& counter, char32_t suffix, char32_t next)
{
    switch (suffix) {
    case U'間':
        return next == U'近' || next == U'際' || next == U'違' || next == U'隔' ? "" : "カン";
    case U'目':
        return IsUnifiedKanji(next) ? "" : "メ";
    case U'中':
        return counter.written == U"日" || counter.written == U"年" ? "ジュー" : "";
    case U'頃':
        return "ゴロ";
    default:
        return "";
    }
}

}  // namespace

std::optional<CountedReading> ReadCounted(std::string_view number, std::u32string_view after,
                                          bool afterMonth)
{
    const Counter* counter = FindCounter(after);
    if (!counter)
        return std::nullopt;
    number = WithoutLeadingZeros(number);
    size_t length = counter->written.size();
    // 3分の1 is a third.
    if (counter->written == U"分" && after.substr(length).starts_with(U"の")
        && length + 1 < after.size() && IsAsciiDigit(after[length + 1]))
        return CountedReading {length + 1, ReadNumber(number) + "ブンノ"};
    const char32_t next = length < after.size() ? after[length] : 0;
    // 5m but not 5min.
    if (IsAsciiLetter(counter->written[0]) && IsAsciiLetter(next))
        return std::nullopt;
    // Words of their own: 3通り, 1足す1.
    if ((counter->written == U"通" && next == U'り')
        || (counter->written == U"足"
            && std::u32string_view(U"さしすせそり").find(next) != std::u32string_view::npos))
        return std::nullopt;
    const bool useCounts = !(counter->written == U"日" && number == "1" && !afterMonth)
        && !(counter->written == U"人" && next == U'前');
    std::optional<std::string> reading = CounterReading(*counter, number, useCounts);
    if (!reading)
        return std::nullopt;
    if (next) {
        const char32_t afterNext = length + 1 < after.size() ? after[length + 1] : 0;
        const std::string_view suffix = Suffix(*counter, next, afterNext);
        if (!suffix.empty()) {
            *reading += suffix;
            ++length;
        }
    }
    return CountedReading {length, std::move(*reading)};
}

std::optional<LatinUnit> FindLatinUnit(std::u32string_view after)
{
    const Counter* counter = FindCounter(after);
    if (!counter || !IsAsciiLetter(counter->written[0]))
        return std::nullopt;
    const size_t length = counter->written.size();
    if (length < after.size() && IsAsciiLetter(after[length]))
        return std::nullopt;
    return LatinUnit {length, counter->reading};
}

std::string ReadWithCounter(std::string_view number, std::u32string_view counter)
{
    const Counter* known = FindCounter(counter);
    if (known && known->written == counter)
        if (auto reading = CounterReading(*known, WithoutLeadingZeros(number), true))
            return *reading;
    return ReadNumber(number) + ToUtf8(counter);
}

}  // namespace vclib
