// Short strings, Format and the profile's integer rules.
#include "platform/system/Strings.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Strings, ShortStringKeepsTheFirst255Bytes)
{
    // The length is counted in bytes: of 300 the first 255 stay and the other 45 are dropped
    // without an error.
    EXPECT_EQ(ShortString(std::string(300, 'a')), std::string(255, 'a'));
    EXPECT_EQ(ShortString("abc"), "abc");
    EXPECT_EQ(ShortString(""), "");
}

TEST(Strings, FormatReplacesInOrder)
{
    EXPECT_EQ(Format("%s に書き込めません", {"/tmp/a.INI"}), "/tmp/a.INI に書き込めません");
    EXPECT_EQ(Format("%s %d", {"1", "4"}), "1 4");
    EXPECT_EQ(Format("100%% %s", {"x"}), "100% x");
    // A %s with no argument left becomes empty text.
    EXPECT_EQ(Format("%s-%s", {"a"}), "a-");
    // An unknown letter after the percent sign, or a percent sign at the very end, is copied
    // unchanged.
    EXPECT_EQ(Format("%x%", {}), "%x%");
}

TEST(Strings, TryStrToIntFollowsTheProfileRules)
{
    // A minus sign is accepted but a plus sign is not, and the whole text must be used up, so
    // 12abc fails. Hexadecimal is not wrapped to 32 bits: 0xffffffff is 4294967295, not -1. Twenty
    // nines exceed the range of long long and fail.
    struct
    {
        const char* text;
        bool ok;
        long long value;
    } cases[] = {{"24", true, 24},
                 {"-16777216", true, -16777216},
                 {"0x0000FF", true, 255},
                 {"0X0000FF", true, 255},
                 {"0xffffffff", true, 0xFFFFFFFFLL},
                 {"0", true, 0},
                 {"abc", false, 0},
                 {"", false, 0},
                 {"-", false, 0},
                 {"12abc", false, 0},
                 {"0x", false, 0},
                 {"0xG", false, 0},
                 {"+5", false, 0},
                 {"- 5", false, 0},
                 {"99999999999999999999", false, 0}};
    for (const auto& c : cases) {
        long long value = 0;
        EXPECT_EQ(TryStrToInt(c.text, value), c.ok) << c.text;
        // The value is compared only on success, so its content after a failure is left open.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    EXPECT_EQ(IntToStr(-42), "-42");
}

}  // namespace
