// The double-byte helpers over code page 932 text.
#include "platform/system/Dbcs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// "aメｱ漢b": メ is 83 81, whose trail byte is itself a lead byte.
const std::string kMixed = "a\x83\x81\xB1\x8A\xBF"
                           "b";

// Walks the text with AnsiNext and collects the offset at which each character starts. The loop
// stops at the NUL, whose own offset is not included.
std::vector<int> ForwardSteps(const char* text)
{
    std::vector<int> offsets;
    for (const char* p = text; *p; p = AnsiNext(p))
        offsets.push_back(static_cast<int>(p - text));
    return offsets;
}

TEST(Dbcs, AnsiNextStepsOverWholeCharacters)
{
    // メ takes bytes 1 and 2, ｱ only byte 3 and 漢 bytes 4 and 5, which gives 0, 1, 3, 4, 6.
    EXPECT_EQ(ForwardSteps(kMixed.c_str()), (std::vector<int> {0, 1, 3, 4, 6}));
    const char* end = kMixed.c_str() + kMixed.size();
    EXPECT_EQ(AnsiNext(end), end);
    const char loneLead[] = "a\x82";
    EXPECT_EQ(AnsiNext(loneLead + 1), loneLead + 2);  // never past the NUL
}

TEST(Dbcs, AnsiPrevScansFromTheStart)
{
    const char* s = kMixed.c_str();
    struct
    {
        // From 3 the byte before is 81, the trail of メ, so the step goes back two bytes to 1. At
        // the start there is nowhere to go and 0 stays 0.
        int from, expected;
    } cases[] = {{7, 6}, {6, 4}, {4, 3}, {3, 1}, {1, 0}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(AnsiPrev(s, s + c.from) - s, c.expected) << "from " << c.from;

    // メメ: read backwards, 81 83 looks like a character; from the start it is not.
    const std::string twice = "\x83\x81\x83\x81";
    EXPECT_EQ(AnsiPrev(twice.c_str(), twice.c_str() + 4) - twice.c_str(), 2);
    // Offset 3 lies inside the second メ, and the answer is the start of that same character.
    EXPECT_EQ(AnsiPrev(twice.c_str(), twice.c_str() + 3) - twice.c_str(), 2);
}

TEST(Dbcs, LstrcpynCopiesAtMostCountMinusOneBytesAndANul)
{
    struct
    {
        const char* src;
        int count;
        std::string expected;
    } cases[] = {{"abcdef", 4, "abc"}, {"ab", 10, "ab"}, {"abc", 1, ""}, {"abc", 4, "abc"}};
    for (const auto& c : cases) {
        char dest[16];
        // The filler makes a write beyond the NUL visible: for "abc" the NUL is at index 3 and
        // index 4 must still be X.
        std::fill(std::begin(dest), std::end(dest), 'X');
        EXPECT_EQ(lstrcpyn(dest, c.src, c.count), dest);
        EXPECT_EQ(std::string(dest), c.expected) << c.src << " " << c.count;
        EXPECT_EQ(dest[c.expected.size() + 1], 'X') << "wrote past the NUL";
    }
    char untouched[4] = "xyz";
    // A count of 0 leaves no room even for the NUL, so nothing may be written.
    lstrcpyn(untouched, "abc", 0);
    EXPECT_EQ(std::string(untouched), "xyz");
}

}  // namespace
