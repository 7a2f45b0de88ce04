// Text files read and written whole: the loader's two rules, the length
// limit checked before anything is handed out, and the write beside a file
// that replaces it only once complete.
#include "platform/system/TextFile.h"

#include "platform/system/Exception.h"
#include "platform/system/Files.h"
#include "tests/support/Scoped.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace platform;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// The test framework builds a new fixture for each test, so each starts with an empty temporary
// folder, which QTemporaryDir removes with its contents at the end.
class TextFileTest : public ::testing::Test
{
protected:
    FilePath at(const std::string& name) const
    {
        return FilePath::FromNative(folder.path().toStdString() + "/" + name);
    }
    // Files are set up with the test support's writer and not with WriteTextFile, so a fault in
    // the unit's writing cannot hide one in its reading.
    std::string write(const std::string& name, const std::string& bytes) const
    {
        WriteFileBytes(at(name).Native(), bytes);
        return at(name).Native();
    }
    // The names in the folder, to see that nothing was left behind.
    QStringList names() const
    {
        // Hidden is needed because a leftover whose name starts with a dot would otherwise not be
        // listed. Folders are left out, as only QDir::Files is asked for.
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir folder;
};

int ModeOf(const std::string& native)
{
    struct stat st;
    // The mask drops the file type and keeps the permission bits; -1 for a failed stat equals no
    // mode, so a missing file fails the comparison.
    return ::stat(native.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

TEST(LoadedText, LineEndsBecomeCrLfAndTheTextEndsAtTheFirstNul)
{
    // Inputs with a NUL give their length, as a string built from the bare literal would end
    // there. "\r\r\n\n\r" reads as a lone CR, one CR LF, a lone LF and a lone CR, so four line
    // breaks.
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
    // Without the last "a\n", 10,919 lines remain, 32,757 bytes with CR LF; the closing "a" has no
    // break and makes 32,758.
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

TEST_F(TextFileTest, WriteTextFileCreatesOrReplacesWithTheExactBytes)
{
    // Lone LF and CR bytes stand here because writing, unlike loading, must not turn them into CR
    // LF.
    const std::string bytes = "\x81\n\xFF\r\x87\x40\xED\x40";
    WriteTextFile(at("doc"), bytes);
    EXPECT_EQ(ReadFileBytes(at("doc").Native()), bytes);
    // One byte over eight: remains of the longer file would show if it were not cut first.
    WriteTextFile(at("doc"), "b");
    EXPECT_EQ(ReadFileBytes(at("doc").Native()), "b");
    EXPECT_THROW(WriteTextFile(at("no/such/dir"), "x"), Exception);
}

TEST_F(TextFileTest, AWriteThatFailsHalfWayRaises)
{
    testsupport::ScopedFileSizeLimit limit(10);
    EXPECT_THROW(WriteTextFile(at("doc"), std::string(100, 'x')), Exception);
}

TEST_F(TextFileTest, AFileWrittenBesideReplacesTheOldOneWithItsPermissions)
{
    const std::string doc = write("doc.txt", "old");
    // 0640 is not what a new file gets under the common umask 022, so finding it after the
    // replacement shows that it was taken from the old file.
    ASSERT_EQ(::chmod(doc.c_str(), 0640), 0);

    const FilePath written = WriteFileBeside(at("doc.txt"), "new");
    ASSERT_FALSE(written.Empty());
    EXPECT_EQ(ExtractFilePath(written.Native()), ExtractFilePath(doc));
    // Until ReplaceFile runs, the new text exists only in the second file, so a failure before
    // that point costs nothing of the old one.
    EXPECT_EQ(ReadFileBytes(doc), "old");
    EXPECT_EQ(ReadFileBytes(written.Native()), "new");

    ReplaceFile(written, at("doc.txt"));
    EXPECT_EQ(ReadFileBytes(doc), "new");
    EXPECT_EQ(ModeOf(doc), 0640);
    EXPECT_EQ(names(), QStringList {"doc.txt"});
}

TEST_F(TextFileTest, ANewFileWrittenBesideGetsWhatACreatedFileGets)
{
    // The umask belongs to the whole process, so it is fixed for the two calls and put back before
    // the check. With 022, a file created with 0666 ends as 0644.
    const mode_t mask = ::umask(022);
    ReplaceFile(WriteFileBeside(at("new.txt"), "x"), at("new.txt"));
    ::umask(mask);
    EXPECT_EQ(ModeOf(at("new.txt").Native()), 0644);
}

TEST_F(TextFileTest, AFailedWriteBesideLeavesNothingBehindAndTheFileAsItWas)
{
    write("doc.txt", "old");
    {
        // The limit has its own block so that it is lifted before the checks, and "old" is written
        // before it starts.
        testsupport::ScopedFileSizeLimit limit(10);
        EXPECT_THROW(WriteFileBeside(at("doc.txt"), std::string(100, 'x')), Exception);
    }
    EXPECT_EQ(ReadFileBytes(at("doc.txt").Native()), "old");
    EXPECT_EQ(names(), QStringList {"doc.txt"});
}

TEST_F(TextFileTest, NoFileBesideInADirectoryThatIsGone)
{
    // A folder that does not exist is reported by an empty path, while a write that fails midway
    // raises, so callers have to handle both.
    EXPECT_TRUE(WriteFileBeside(at("gone/doc.txt"), "x").Empty());
}

TEST_F(TextFileTest, AReplaceThatFailsRemovesTheWrittenFile)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("dir"));
    write("dir/inside", "keep");
    // The target is a folder with a file in it, which a file cannot replace. The written file
    // lands next to "dir", not inside it, so names() would list it if it stayed.
    const FilePath written = WriteFileBeside(at("dir"), "x");
    ASSERT_FALSE(written.Empty());
    EXPECT_THROW(ReplaceFile(written, at("dir")), Exception);
    EXPECT_EQ(names(), QStringList {});
    EXPECT_EQ(ReadFileBytes(at("dir/inside").Native()), "keep");
}

}  // namespace
