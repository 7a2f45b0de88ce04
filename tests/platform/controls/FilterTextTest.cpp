// The filter text parser: description and mask pairs split at "|" but never
// inside a double-byte character, and the letter-case comparison of two
// filter texts.
#include <gtest/gtest.h>

#include "platform/controls/FilterText.h"
#include "platform/system/Cp932.h"

using namespace platform;

namespace {

TEST(FilterText, SplitsIntoDescriptionAndMaskPairs)
{
    struct
    {
        const char8_t* text;
        std::vector<std::pair<const char8_t*, const char8_t*>> entries;
    } cases[] = {
        {u8"テキストファイル(*.txt)|*.txt|Doc File(*.doc)|*.doc",
         {{u8"テキストファイル(*.txt)", u8"*.txt"}, {u8"Doc File(*.doc)", u8"*.doc"}}},
        {u8"ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt", {{u8"ﾃｷｽﾄﾌｧｲﾙ(*.txt)", u8"*.txt"}}},
        // ポ is 0x83 0x7C: its trail byte is "|" and stays in the character.
        {u8"ポスト|*.pst", {{u8"ポスト", u8"*.pst"}}},
        {u8"ソース|*.c;*.h", {{u8"ソース", u8"*.c;*.h"}}},
        {u8"", {}},
        {u8"only a description", {}},
        {u8"a|*.a|dangling", {{u8"a", u8"*.a"}}},
        {u8"|", {{u8"", u8""}}},
        {u8"||x|y", {{u8"", u8""}, {u8"x", u8"y"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(FromUtf8(c.text)));
        const std::vector<FilterEntry> entries = ParseFilterText(FromUtf8(c.text));
        ASSERT_EQ(entries.size(), c.entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].description, FromUtf8(c.entries[i].first));
            EXPECT_EQ(entries[i].mask, FromUtf8(c.entries[i].second));
        }
    }
}

TEST(FilterText, ALeadByteAtTheEndIsKeptAsItIs)
{
    const std::vector<FilterEntry> entries = ParseFilterText("a|\x83");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].mask, "\x83");
}

TEST(FilterText, TextsCompareWithoutSingleByteLetterCase)
{
    EXPECT_TRUE(
        SameFilterText(FromUtf8(u8"テキスト(*.TXT)|*.Txt"), FromUtf8(u8"テキスト(*.txt)|*.txt")));
    EXPECT_FALSE(SameFilterText("a|*.a", "a|*.b"));
    EXPECT_FALSE(SameFilterText("a|*.a", "a|*.a|"));
    // A trail byte is no letter: 83 41 and 83 61 are two different katakana.
    EXPECT_FALSE(SameFilterText("\x83\x41", "\x83\x61"));
    EXPECT_TRUE(SameFilterText("", ""));
}

}  // namespace
