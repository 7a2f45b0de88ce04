// Where each character's reading starts, found by reading pieces of the
// text: with a reader that knows a few words as MeCab reads them, and with
// the engine's own reading path.
#include "host/reading.h"
#include "text/character_readings.h"
#include "text/kanji_reader.h"
#include "text/pipeline.h"
#include "text/utf8.h"
#include "voices/espeak_voice.h"

#include <gtest/gtest.h>

#include <map>

namespace vclib {
namespace {

// Readings as a tagger gives them: a word alone may read otherwise than in
// the compound (日 alone is ヒ, 日本 alone ニッポン).
std::u32string FakeRead(std::u32string_view text)
{
    static const std::map<std::u32string, std::u32string, std::less<>> kWords = {
        {U"日本語です", U"ニホンゴデス"},
        {U"日本語で", U"ニホンゴデ"},
        {U"日本語", U"ニホンゴ"},
        {U"日本", U"ニッポン"},
        {U"日", U"ヒ"},
        {U"本語です", U"ホンゴデス"},
        {U"語です", U"ゴデス"},
        {U"です", U"デス"},
        {U"す", U"ス"},
        {U"今日", U"キョー"},
        {U"今", U"イマ"},
        {U"日は", U"ヒワ"},
        {U"今日は", U"キョーワ"},
        {U"は", U"ハ"}};
    const auto found = kWords.find(text);
    return found == kWords.end() ? std::u32string(text) : found->second;
}

struct CharacterCase
{
    const char32_t* text;
    const char32_t* reading;
    std::vector<size_t> starts;
};

const CharacterCase kCases[] = {
    // The head's reading (ニッポン) differs, the tail's (本語です) is exact.
    {U"日本語です", U"ニホンゴデス", {0, 1, 3, 4, 5, 6}},
    // A compound read as one word: 日 has no reading of its own, and
    // starts where 今's ends.
    {U"今日は", U"キョーワ", {0, 3, 3, 4}},
    // Punctuation and blanks are their own reading and split the pieces;
    // 本, unknown alone, goes with 日.
    {U"日本、 です。", U"ニッポン、 デス。", {0, 4, 4, 5, 6, 7, 8, 9}},
    {U"", U"", {0}},
};

TEST(CharacterReadings, PlacesEachCharactersReading)
{
    for (const CharacterCase& c : kCases) {
        const CharacterReading read = ReadCharacters(c.text, FakeRead);
        EXPECT_EQ(read.reading, c.reading) << ToUtf8(c.text);
        EXPECT_EQ(read.starts, c.starts) << ToUtf8(c.text);
    }
}

TEST(CharacterReadings, ALongRunIsReadInPiecesAndEveryStartIsInOrder)
{
    const std::u32string text(kLongestPiece * 3 + 5, U'ア');
    size_t reads = 0;
    const CharacterReading read = ReadCharacters(text, [&](std::u32string_view piece) {
        ++reads;
        EXPECT_LE(piece.size(), kLongestPiece);
        return std::u32string(piece);
    });
    EXPECT_EQ(read.reading, text);
    ASSERT_EQ(read.starts.size(), text.size() + 1);
    for (size_t i = 0; i <= text.size(); ++i)
        EXPECT_EQ(read.starts[i], i);
    EXPECT_GT(reads, 0u);
}

TEST(CharacterReadings, ThroughTheEnginesReadingPath)
{
    KanjiReader tagger("/var/lib/mecab/dic/ipadic-utf8");
    ASSERT_TRUE(tagger.Ready()) << tagger.Error();
    Pipeline pipeline(tagger, {});
    EspeakVoice kana;
    Settings settings;
    settings.describeKanji = false;
    const CharacterReading read = ReadCharacters(U"日本語です", [&](std::u32string_view piece) {
        return ToUtf32(Reading(pipeline, kana, ToUtf8(piece), settings));
    });
    EXPECT_EQ(ToUtf8(read.reading), "ニホンゴデス");
    EXPECT_EQ(read.starts, (std::vector<size_t> {0, 1, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace vclib
