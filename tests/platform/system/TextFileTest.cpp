// Text files read whole: the loader's two rules and the length limit
// checked before anything is handed out.
#include "platform/system/TextFile.h"

#include "platform/system/Exception.h"
#include "tests/support/Scoped.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace platform;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

class TextFileTest : public ::testing::Test
{
protected:
    FilePath at(const std::string& name) const
    {
        return FilePath::FromNative(folder.path().toStdString() + "/" + name);
    }
    std::string write(const std::string& name, const std::string& bytes) const
    {
        WriteFileBytes(at(name).Native(), bytes);
        return at(name).Native();
    }

    QTemporaryDir folder;
};

TEST(LoadedText, LineEndsBecomeCrLfAndTheTextEndsAtTheFirstNul)
{
    struct
    {
        std::string bytes, text;
    } cases[] = {
        {"", ""},
        {"a\r\nb", "a\r\nb"},
        {"a\nb\n", "a\r\nb\r\n"},
        {"a\rb\r", "a\r\nb\r\n"},
        {"\r\r\n\n\r", "\r\n\r\n\r\n\r\n"},
        {std::string("ab\0cd\n", 6), "ab"},
        {std::string("\0x", 2), ""},
        // Bytes that do not decode, and a lead byte with its trail byte an LF.
        {"\x80\xA0\xFD\xFE\xFF\x81\n", "\x80\xA0\xFD\xFE\xFF\x81\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadedText(c.bytes), c.text) << c.bytes;
}

TEST_F(TextFileTest, TheLimitHoldsForTheFileAndForTheTextItLoadsAs)
{
    const std::size_t limit = 32758;
    write("empty", "");
    EXPECT_EQ(ReadTextFile(at("empty"), limit), "");
    write("full", std::string(limit, 'a'));
    EXPECT_EQ(ReadTextFile(at("full"), limit), std::string(limit, 'a'));

    write("over", std::string(limit + 1, 'a'));
    EXPECT_THROW(ReadTextFile(at("over"), limit), Exception);
    // A zero byte early does not make a long file short enough.
    write("nul", std::string("a\0", 2) + std::string(limit, 'b'));
    EXPECT_THROW(ReadTextFile(at("nul"), limit), Exception);

    // LF-only lines: 21,840 bytes, 32,760 once each LF is a CR LF; one line
    // fewer and one byte more is exactly the limit.
    std::string lines;
    for (int i = 0; i < 10920; ++i)
        lines += "a\n";
    write("lf", lines);
    write("lfFull", lines.substr(0, lines.size() - 2) + "a");
    EXPECT_EQ(ReadTextFile(at("lfFull"), limit).size(), limit);
    EXPECT_THROW(ReadTextFile(at("lf"), limit), Exception);
}

TEST_F(TextFileTest, ReadingAMissingFileOrADirectoryRaises)
{
    EXPECT_THROW(ReadTextFile(at("missing"), 100), Exception);
    EXPECT_THROW(ReadTextFile(FilePath::FromNative(folder.path().toStdString()), 100), Exception);
    EXPECT_THROW(ReadTextFile(FilePath(), 100), Exception);
}

}  // namespace
