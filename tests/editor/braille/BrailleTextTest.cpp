// Japanese braille from the table: kana, the voiced, semi-voiced and
// contracted prefixes, ッ and ー, numbers, Latin letters, punctuation, the
// placeholder; with the engine's reading where it is given, and the cell
// each character starts at.
#include "editor/braille/BrailleText.h"
#include "platform/system/Cp932.h"

#include <gtest/gtest.h>

namespace {

using speech::DotsText;
using speech::TranslateLine;

std::string Sj(std::u8string_view text)
{
    return platform::FromUtf8(text);
}

struct Case
{
    const char8_t* text;
    const char* dots;
};

// Without a reading: what needs none.
const Case kWritten[] = {
    {u8"アイウエオ", "1|12|14|124|24"},
    {u8"かきくけこ", "16|126|146|1246|246"},
    {u8"ナニヌネノハヒフヘホ", "13|123|134|1234|234|136|1236|1346|12346|2346"},
    {u8"マミムメモヤユヨ", "1356|12356|13456|123456|23456|34|346|345"},
    {u8"ラリルレロワヲン", "15|125|145|1245|245|3|35|356"},
    {u8"サシスセソタチツテト", "156|1256|1456|12456|2456|135|1235|1345|12345|2345"},
    {u8"がざだばぱ", "5|16|5|156|5|135|5|136|6|136"},
    {u8"きゃしゅちょ", "4|16|4|1456|4|2345"},
    {u8"ぎゃじゅびょぴゃ", "45|16|45|1456|45|2346|46|136"},
    {u8"きって", "126|2|12345"},
    {u8"コーヒー", "246|25|1236|25"},
    {u8"ファイル", "26|136|12|145"},
    {u8"ティー", "4|1235|25"},
    {u8"ｶﾞｲﾄﾞ", "5|16|12|5|2345"},
    {u8"123", "3456|1|12|14"},
    {u8"１０", "3456|1|245"},
    {u8"3.14", "3456|14|2|1|145"},
    {u8"1,000", "3456|1|3|245|245|245"},
    {u8"1あ", "3456|1|36|1"},
    {u8"1か", "3456|1|16"},
    {u8"2 3", "3456|12| |3456|14"},
    {u8"ab", "56|1|12"},
    {u8"Ab", "56|6|1|12"},
    {u8"ＯＫ", "56|6|6|135|13"},
    {u8"OKd", "56|6|135|6|13|145"},
    {u8"aあ", "56|1|36|1"},
    {u8"a1", "56|1|3456|1"},
    {u8"。、？！・", "256|56|26|235|5"},
    {u8"「ア」", "36|1|36"},
    {u8"（ア）", "2356|1|2356"},
    {u8"ア　イ", "1| |12"},
    {u8"日本", "12345678|12345678"},
    {u8"", ""},
};

TEST(BrailleText, WritesWhatNeedsNoReading)
{
    for (const Case& c : kWritten)
        EXPECT_EQ(DotsText(TranslateLine(Sj(c.text), nullptr).cells), c.dots)
            << reinterpret_cast<const char*>(c.text);
}

// 日本語です with the engine's reading ニホンゴデス: 日 ニ, 本 ホン, 語 ゴ, で デ,
// す ス, each byte of the text pointing at its character's reading.
speech::TextReading Nihongo()
{
    return {Sj(u8"ニホンゴデス"), {0, 0, 2, 2, 6, 6, 8, 8, 10, 10, 12}};
}

TEST(BrailleText, WritesTheReadingAndMapsEachCharacterToItsFirstCell)
{
    const std::string text = Sj(u8"日本語です");
    const speech::TextReading reading = Nihongo();
    const speech::BrailleLine line = TranslateLine(text, &reading);
    EXPECT_EQ(DotsText(line.cells), "123|2346|356|5|246|5|12345|1456");
    EXPECT_EQ(line.firstCells, (std::vector<int> {0, 0, 1, 1, 3, 3, 5, 5, 7, 7, 8}));
    // 語's prefix and kana both route to 語; で's to で.
    EXPECT_EQ(line.sources, (std::vector<int> {0, 2, 2, 4, 4, 6, 6, 8}));
}

TEST(BrailleText, DigitsAndLatinStayAsWrittenBesideAReading)
{
    // The reading of 3本 is サンボン; 3 is shown as a digit, 本 as ボン.
    const std::string text = Sj(u8"3本");
    const speech::TextReading reading {Sj(u8"サンボン"), {0, 4, 4, 8}};
    const speech::BrailleLine line = TranslateLine(text, &reading);
    EXPECT_EQ(DotsText(line.cells), "3456|14|5|2346|356");
    EXPECT_EQ(line.firstCells, (std::vector<int> {0, 2, 2, 5}));
}

TEST(BrailleText, AReadingThatDoesNotFitTheTextIsNotUsed)
{
    const std::string text = Sj(u8"あ日");
    const speech::TextReading wrong {Sj(u8"ア"), {0, 2}};
    EXPECT_EQ(DotsText(TranslateLine(text, &wrong).cells), "1|12345678");
}

// A line longer than a display: every character has its cell, in order,
// far past the first forty.
TEST(BrailleText, ALongLineKeepsEveryCharactersCell)
{
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += Sj(u8"ガ");
    const speech::BrailleLine line = TranslateLine(text, nullptr);
    ASSERT_EQ(line.cells.size(), 60u);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(line.firstCells[std::size_t(2 * i)], 2 * i);
        EXPECT_EQ(line.sources[std::size_t(2 * i + 1)], 2 * i);
    }
    EXPECT_EQ(line.firstCells.back(), 60);
}

TEST(BrailleTable, LeavesOutLinesItCannotRead)
{
    const speech::BrailleTable table("# a comment\nア 1\nイ 19\nウ\n<number> 3456\nエ 124 0\n");
    EXPECT_EQ(DotsText(table.Cells(U"ア")), "1");
    EXPECT_TRUE(table.Cells(U"イ").empty());
    EXPECT_TRUE(table.Cells(U"ウ").empty());
    EXPECT_EQ(DotsText(table.Sign("number")), "3456");
    EXPECT_EQ(DotsText(table.Cells(U"エ")), "124| ");
}

}  // namespace
