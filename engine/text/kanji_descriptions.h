// Descriptions of single kanji, which tell homophones apart by ear: a common
// word that contains the kanji, that no other common word sounds like, and
// the reading the kanji has there (日 is "ニチヨウビノニチ"), or the kanji's
// readings where no word holds it. The table is built from kanjidic, edict
// and MeCab's dictionary when the engine is built.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace vclib {

struct KanjiDescription
{
    char32_t kanji;
    bool joyo;  // one of the kanji in everyday use
    const char* description;  // katakana, UTF-8
    // The word as written and the kanji's reading in katakana (平和のワ), for
    // a voice that reads kanji with their accents; the reading stays kana, as
    // the kanji alone would be read otherwise (日曜日の日 ニチヨービノヒ).
    const char* written;
};

// The description of one kanji, nullopt for any other character; written:
// the word as written (KanjiDescription::written).
std::optional<std::string_view> DescribeKanji(char32_t c, bool written = false);

// Every entry, sorted by code point.
std::span<const KanjiDescription> KanjiDescriptions();

}  // namespace vclib
