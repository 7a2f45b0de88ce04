// The memo's byte line model on its own: splitting, the line count that
// leaves out an empty last line, the 255-byte short string, and byte ranges
// across CR LF.
#include <gtest/gtest.h>

#include "platform/controls/MemoLines.h"

using platform::MemoLines;

namespace {

MemoLines Lines(std::string_view text)
{
    MemoLines lines;
    // The count covers the lines a new model starts with, so none of them is left behind after the
    // new text.
    lines.Replace(0, lines.LineCount(), MemoLines::Split(text));
    return lines;
}

struct SplitCase
{
    std::string_view text;
    std::vector<std::string> lines;
    int count;  // Lines.Count
};

TEST(MemoLinesTest, SplitsAtEveryKindOfLineBreakAndStopsAtNul)
{
    // The stored lines and the count differ when the last line is empty: "abc\r\n" holds two lines
    // and counts one, "" holds one and counts none. LF CR is two breaks, as only CR LF is a pair.
    const SplitCase cases[] = {
        {"", {""}, 0},
        {"abc", {"abc"}, 1},
        {"abc\r\n", {"abc", ""}, 1},
        {"abc\r\nde", {"abc", "de"}, 2},
        {"a\rb\nc\r\n\r\nd", {"a", "b", "c", "", "d"}, 5},
        {"a\n\rb", {"a", "", "b"}, 3},
        {"\r\n", {"", ""}, 1},
        {std::string_view("ab\0cd\r\nef", 9), {"ab"}, 1},
        {"\x82\xA0\x80\r\n\xED\x40", {"\x82\xA0\x80", "\xED\x40"}, 2},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const MemoLines lines = Lines(c.text);
        // This has to stop the test on a mismatch, since the loop below indexes the expected lines
        // by the model's count.
        ASSERT_EQ(lines.LineCount(), int(c.lines.size()));
        for (int i = 0; i < lines.LineCount(); ++i)
            EXPECT_EQ(lines.Line(i), c.lines[size_t(i)]);
        EXPECT_EQ(lines.Count(), c.count);
    }
}

TEST(MemoLinesTest, TextJoinsWithCrLfAndCountsItsBytes)
{
    const MemoLines lines = Lines("a\rb\nc\r\n");
    EXPECT_EQ(lines.Text(), "a\r\nb\r\nc\r\n");
    // Three one-byte lines with their CR LF make 9; the empty fourth line adds neither bytes nor a
    // break.
    EXPECT_EQ(lines.TextLength(), 9);
    EXPECT_EQ(Lines("").TextLength(), 0);
}

TEST(MemoLinesTest, GetIsAShortStringButLineLengthIsTheWholeLine)
{
    // The first byte of the double-byte character is byte 255 and its second is byte 256, so the
    // cut leaves a lone lead byte. The whole line is 254 + 2 + 4 = 260 bytes.
    const std::string longLine = std::string(254, 'x') + "\x82\xA0" + "tail";
    const MemoLines lines = Lines(longLine + "\r\nshort");
    EXPECT_EQ(lines.Get(0), longLine.substr(0, 255));  // cut inside the double-byte character
    EXPECT_EQ(lines.LineLength(0), int(longLine.size()));
    EXPECT_EQ(lines.Get(1), "short");
    EXPECT_EQ(lines.Get(2), "");
    EXPECT_EQ(lines.Get(-1), "");
    EXPECT_EQ(lines.LineLength(2), 0);
}

TEST(MemoLinesTest, OffsetsMapToLinesAndColumns)
{
    const MemoLines lines = Lines("abc\r\nde\r\n");
    struct
    {
        int offset, line, column;
    } cases[] = {
        {0, 0, 0}, {3, 0, 3},  {4, 0, 3} /* inside CR LF */, {5, 1, 0}, {7, 1, 2},
        {9, 2, 0}, {50, 2, 0},
    };
    for (const auto& c : cases) {
        int line = -1, column = -1;
        lines.LineOfOffset(c.offset, line, column);
        EXPECT_EQ(line, c.line) << c.offset;
        EXPECT_EQ(column, c.column) << c.offset;
    }
    EXPECT_EQ(lines.LineStart(0), 0);
    EXPECT_EQ(lines.LineStart(1), 5);
    EXPECT_EQ(lines.LineStart(2), 9);
}

TEST(MemoLinesTest, RangeTakesPartsOfLinesAndOfTheirLineBreaks)
{
    // The text is 10 bytes long, with "de" at 5 and "f" at 9. A range may split a CR LF and take
    // one half, and an end past the text, such as 40, is held to it.
    const MemoLines lines = Lines("abc\r\nde\r\nf");
    struct
    {
        int start, end;
        std::string_view bytes;
    } cases[] = {
        {0, 3, "abc"}, {2, 6, "c\r\nd"}, {3, 4, "\r"}, {4, 5, "\n"}, {1, 11, "bc\r\nde\r\nf"},
        {10, 10, ""},  {9, 40, "f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines.Range(c.start, c.end), c.bytes) << c.start << ".." << c.end;
}

TEST(MemoLinesTest, ReplaceKeepsTheTextLengthAndAtLeastOneLine)
{
    MemoLines lines = Lines("abc\r\nde\r\nf");
    // The arguments are the first line, the number of lines to take out and the lines to put in:
    // "de" goes and three lines come, making 16 bytes in all.
    lines.Replace(1, 1, {"xyz", "", "q"});
    EXPECT_EQ(lines.Text(), "abc\r\nxyz\r\n\r\nq\r\nf");
    EXPECT_EQ(lines.TextLength(), int(lines.Text().size()));
    // Replacing all lines with none leaves one empty line.
    lines.Replace(0, lines.LineCount(), {});
    EXPECT_EQ(lines.LineCount(), 1);
    EXPECT_EQ(lines.TextLength(), 0);
}

}  // namespace
