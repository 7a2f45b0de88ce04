// Descriptions of single kanji, which tell homophones apart by ear: a common
// word that contains the kanji and the reading the kanji has there (日 is
// "ニチヨウビノニチ"), or the kanji's readings where no common word fits. The
// table is built from kanjidic and edict when the engine is built.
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
};

// The description of one kanji, nullopt for any other character.
std::optional<std::string_view> DescribeKanji(char32_t c);

// Every entry, sorted by code point.
std::span<const KanjiDescription> KanjiDescriptions();

}  // namespace vclib
