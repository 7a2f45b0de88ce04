// Profile files: reads, writes that keep the rest of the file, letter case,
// integers, and the error of a file that cannot be written.
#include "platform/system/IniFile.h"

#include "platform/system/Cp932.h"
#include "platform/system/Exception.h"
#include "tests/support/Child.h"
#include "tests/support/Scoped.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// Checks the settings file by its exact bytes: the tests write a file directly or through
// TIniFile, then compare what TIniFile reads or what the whole file holds. Each test has its own
// temporary folder, and path() only names a file in it, so a test starts with no file until it
// makes one. The later tests turn to failures: paths that are not regular files, files that are
// too long or unreadable, and writes stopped part way. Those that need another user, a size limit
// or a kill do that work in a child process and check the file from here.
class IniFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
    std::string path(const char* name = "winnozast.INI") const
    {
        return folder_.path().toStdString() + "/" + name;
    }

    QTemporaryDir folder_;
};

// Held as code page 932 bytes, the form in which the value stands in the file, so it can be
// compared with raw file contents.
const std::string kGothic = FromUtf8(u8"ＭＳ ゴシック");

// The order of the calls matters: keys not yet in the section are added in this order, and the
// tests compare the whole file.
void WriteFourKeys(TIniFile& ini)
{
    ini.WriteInteger("Font", "Size", 24);
    ini.WriteInteger("Font", "Color", 16777215);
    ini.WriteString("Font", "Name", kGothic);
    ini.WriteInteger("Font", "BGColor", 0);
}

TEST_F(IniFileTest, FirstWritesCreateTheSectionWithTheKeysInOrder)
{
    TIniFile ini(path());
    WriteFourKeys(ini);
    // Lines end in CR LF, and a section that opens the file has no blank line before it.
    EXPECT_EQ(ReadFileBytes(path()),
              "[Font]\r\nSize=24\r\nColor=16777215\r\nName=" + kGothic + "\r\nBGColor=0\r\n");
    EXPECT_EQ(ini.ReadString("Font", "Name", ""), kGothic);
}

TEST_F(IniFileTest, TheConstructorTouchesNoFileAndAMissingFileGivesDefaults)
{
    TIniFile ini(path());
    EXPECT_EQ(ini.FileName(), path());
    EXPECT_EQ(ini.ReadInteger("Font", "Size", 24), 24);
    EXPECT_EQ(ini.ReadString("Font", "Name", "x"), "x");
    // Neither the constructor nor the reads above may create the file.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path())));
}

// Decimal and 0x values are read with spaces around them ignored; anything else gives the default,
// 24. Text after the digits ("12abc") spoils the whole value. Hex may fill all 32 bits, so
// 0xFFFFFFFF is -1, while the decimal 4294967296, one more than 32 bits hold, gives the default. A
// line with no "=" and a line starting with ";" are not keys.
TEST_F(IniFileTest, ReadIntegerTable)
{
    struct
    {
        const char* line;
        int expected;
    } cases[] = {{"Size=0x0000FF", 255},
                 {"Size=0X0000FF", 255},
                 {"Size=abc", 24},
                 {"Size=-5", -5},
                 {"Size=-16777216", -16777216},
                 {"Size= 30 ", 30},
                 {"Size=", 24},
                 {"Size=12abc", 24},
                 {"Size=0xFFFFFFFF", -1},
                 {"Size=4294967296", 24},
                 {"Size", 24},
                 {"; Size=7", 24}};
    for (const auto& c : cases) {
        WriteFileBytes(path(), std::string("[Font]\r\n") + c.line + "\r\n");
        EXPECT_EQ(TIniFile(path()).ReadInteger("Font", "Size", 24), c.expected) << c.line;
    }
}

TEST_F(IniFileTest, AHexValueIsWrittenBackInDecimalWhereItStands)
{
    WriteFileBytes(path(), "[Font]\r\nColor=0x0000FF\r\nSize=10\r\n");
    TIniFile ini(path());
    ini.WriteInteger("Font", "Color", ini.ReadInteger("Font", "Color", 0));
    // 0x0000FF is read as 255 and written as "255"; the key keeps its line, with Size still below
    // it.
    EXPECT_EQ(ReadFileBytes(path()), "[Font]\r\nColor=255\r\nSize=10\r\n");
}

TEST_F(IniFileTest, NamesMatchRegardlessOfLetterCase)
{
    WriteFileBytes(path(), "[FONT]\r\nsize=10\r\n");
    TIniFile ini(path());
    EXPECT_EQ(ini.ReadInteger("Font", "SIZE", 0), 10);
    ini.WriteInteger("font", "Size", 11);
    // The section and key keep the spelling the file had; only the value changes.
    EXPECT_EQ(ReadFileBytes(path()), "[FONT]\r\nsize=11\r\n");
}

// A trail byte in the ASCII letter range is not a letter: ア (83 41) and
// ヂ (83 61) are different names.
TEST_F(IniFileTest, LetterCaseIsNotFoldedInsideDoubleByteCharacters)
{
    WriteFileBytes(path(), "[S]\r\n\x83\x41=1\r\n");
    TIniFile ini(path());
    // 41 and 61 are "A" and "a" in ASCII, so folding byte by byte would find the key and give 1
    // here.
    EXPECT_EQ(ini.ReadInteger("S", "\x83\x61", 0), 0);
    // The section name is plain ASCII and still matches in the other case.
    EXPECT_EQ(ini.ReadInteger("s", "\x83\x41", 0), 1);
}

// The section "‐" (81 5D) ends in a trail byte that reads as ']'.
TEST_F(IniFileTest, ASectionNameMayHoldATrailByteThatLooksLikeTheBracket)
{
    const std::string section = "\x81\x5D";
    WriteFileBytes(path(), "[" + section + "]\r\nKey=5\r\n");
    TIniFile ini(path());
    EXPECT_EQ(ini.ReadInteger(section, "Key", 0), 5);
    // A parser that stopped at the first 5D byte would have named the section 81 alone, and this
    // read would give 5.
    EXPECT_EQ(ini.ReadInteger("\x81", "Key", 0), 0);
}

TEST_F(IniFileTest, WritesKeepOtherSectionsKeysCommentsAndOrder)
{
    const std::string before = "; settings\r\n"
                               "[Other]\r\n"
                               "Size=99\r\n"
                               "\r\n"
                               "[Font]\r\n"
                               "; the document font\r\n"
                               "Extra=yes\r\n"
                               "Size=12\r\n"
                               "\r\n"
                               "[Last]\r\n"
                               "Key=value\r\n";
    WriteFileBytes(path(), before);
    TIniFile ini(path());
    // Size is in [Font] already and changes in its own line. The other three are new and go after
    // the section's last key, before the blank line that sets off [Last].
    WriteFourKeys(ini);
    EXPECT_EQ(ReadFileBytes(path()),
              "; settings\r\n"
              "[Other]\r\n"
              "Size=99\r\n"
              "\r\n"
              "[Font]\r\n"
              "; the document font\r\n"
              "Extra=yes\r\n"
              "Size=24\r\n"
              "Color=16777215\r\n"
              "Name="
                  + kGothic
                  + "\r\n"
                    "BGColor=0\r\n"
                    "\r\n"
                    "[Last]\r\n"
                    "Key=value\r\n");
    // [Other] comes first and has a Size too, so a key search not bound to its section would have
    // changed this one.
    EXPECT_EQ(ini.ReadInteger("Other", "Size", 0), 99);
}

TEST_F(IniFileTest, AMissingSectionIsAppendedAtTheEnd)
{
    WriteFileBytes(path(), "[Other]\nKey=1\n");  // LF line ends are read as well
    TIniFile ini(path());
    EXPECT_EQ(ini.ReadInteger("Other", "Key", 0), 1);
    ini.WriteInteger("Font", "Size", 24);
    // The write puts out the whole file with CR LF, the lines that had LF included, and sets a
    // blank line before the new section.
    EXPECT_EQ(ReadFileBytes(path()), "[Other]\r\nKey=1\r\n\r\n[Font]\r\nSize=24\r\n");
}

// The second file is written without the object's knowledge, so this fails if TIniFile keeps the
// contents between reads.
TEST_F(IniFileTest, EveryReadReadsTheFileAsItIsNow)
{
    TIniFile ini(path());
    WriteFileBytes(path(), "[Font]\r\nSize=10\r\n");
    EXPECT_EQ(ini.ReadInteger("Font", "Size", 0), 10);
    WriteFileBytes(path(), "[Font]\r\nSize=20\r\n");
    EXPECT_EQ(ini.ReadInteger("Font", "Size", 0), 20);
}

TEST_F(IniFileTest, ReadStringGivesAtMost255BytesOfTheValue)
{
    WriteFileBytes(path(), "[S]\r\nLong=" + std::string(300, 'v') + "\r\nName=" + kGothic + "\r\n");
    TIniFile ini(path());
    // The value is 300 bytes long, and the last 45 are dropped without an error.
    EXPECT_EQ(ini.ReadString("S", "Long", ""), std::string(255, 'v'));
    EXPECT_EQ(ini.ReadString("S", "Name", ""), kGothic);
    EXPECT_EQ(ini.ReadString("S", "Missing", "def"), "def");
}

TEST_F(IniFileTest, AFileThatCannotBeWrittenRaisesTheError)
{
    // The folder is missing, so the file cannot be created there, even by root.
    const std::string unwritable = path("no-such-folder/winnozast.INI");
    TIniFile ini(unwritable);
    try {
        ini.WriteInteger("Font", "Size", 24);
        // Reached only if the write raised nothing; without it the test would pass with no
        // exception.
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), unwritable + FromUtf8(u8" に書き込めません"));
        EXPECT_EQ(std::string(e.what()), e.Message());
    }
}

// A settings path that is no regular file reads as no file, at once (a
// FIFO is never opened: that would wait for a writer); writing to a
// directory fails with the error and leaves nothing beside it.
TEST_F(IniFileTest, ADirectoryOrAFifoReadsAsNoFile)
{
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("winnozast.INI")));
    ASSERT_EQ(::mkfifo(path("fifo.INI").c_str(), 0600), 0);
    // /dev/zero never ends, so reading it to the end would never finish.
    for (const std::string& name : {path(), path("fifo.INI"), std::string("/dev/zero")}) {
        SCOPED_TRACE(name);
        TIniFile ini(name);
        EXPECT_EQ(ini.ReadInteger("Font", "Size", 24), 24);
        EXPECT_EQ(ini.ReadString("Font", "Name", kGothic), kGothic);
    }
    TIniFile directory(path());
    EXPECT_THROW(directory.WriteInteger("Font", "Size", 30), Exception);
    // QDir::System is needed for the FIFO to be listed. Exactly these two names means that the
    // failed write left no temporary file behind.
    EXPECT_EQ(
        QDir(folder_.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
        (QStringList {QStringLiteral("fifo.INI"), QStringLiteral("winnozast.INI")}));
}

// A runaway settings file (1 MB and more) is no settings file: nothing is
// read from it, and the next write replaces it with that one key.
TEST_F(IniFileTest, AFileLongerThanAMegabyteReadsAsNoFileAndIsReplaced)
{
    std::string huge = "[Font]\r\nSize=30\r\n";
    // 1 << 20 is 1,048,576 bytes, and the 17 before it take the file past a megabyte. The filler
    // is one comment line, so without the length check the file would parse and Size would read as
    // 30.
    huge += std::string(1 << 20, ';');
    WriteFileBytes(path(), huge);
    TIniFile ini(path());
    EXPECT_EQ(ini.ReadInteger("Font", "Size", 24), 24);
    ini.WriteInteger("Font", "Size", 12);
    EXPECT_EQ(ReadFileBytes(path()), "[Font]\r\nSize=12\r\n");
    EXPECT_EQ(ini.ReadInteger("Font", "Size", 24), 12);
}

// An unreadable file as a user other than root sees it: no value, and no
// write that would lose its other lines.
TEST_F(IniFileTest, AnUnreadableFileReadsAsNoFileAndIsNotWrittenOver)
{
    // Only root can switch to another user, and root itself can read a file whatever its mode.
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    const std::string old = "[Font]\r\nSize=30\r\n[Other]\r\nKey=1\r\n";
    WriteFileBytes(path(), old);
    // Mode 0222 lets the file be opened for writing but not for reading, so a write that took
    // "cannot read" for "no file" could lose [Other].
    ASSERT_EQ(::chmod(path().c_str(), 0222), 0);
    // Anyone may create and replace files in the folder, so the folder's mode is not what stops
    // the write.
    ASSERT_EQ(::chmod(folder_.path().toLocal8Bit().constData(), 0777), 0);
    // As nobody, the file is write-only.
    EXPECT_EQ(testsupport::RunAsNobody([&] {
                  // The result comes back as a number: 3 if a value was read, 4 if the write went
                  // through, 0 if it raised the error as it must.
                  TIniFile ini(path());
                  if (ini.ReadInteger("Font", "Size", 24) != 24)
                      return 3;
                  try {
                      ini.WriteInteger("Font", "Size", 12);
                      return 4;
                  } catch (const Exception&) {
                      return 0;
                  }
              }),
              0);
    EXPECT_EQ(ReadFileBytes(path()), old);
}

// The long value makes the file over 4,000 bytes, well past the 1,000-byte limit set below, so a
// rewrite cannot be completed.
const std::string kOldSettings =
    "; settings\r\n[Font]\r\nSize=30\r\n[Other]\r\nKey=" + std::string(4000, 'v') + "\r\n";

TEST_F(IniFileTest, AWriteThatFailsPartWayRaisesAndLeavesTheOldFileWhole)
{
    WriteFileBytes(path(), kOldSettings);
    EXPECT_EQ(testsupport::RunInChild([&] {
                  // The limit holds for a whole process, so it is set in a child, where it cannot
                  // affect the other tests.
                  testsupport::ScopedFileSizeLimit limit(1000);
                  try {
                      TIniFile(path()).WriteInteger("Font", "Size", 12);
                      return 1;
                  } catch (const Exception&) {
                      return 0;
                  }
              }),
              0)
        << "the failure is reported";
    // The old bytes are still complete, which writing over the file in place could not ensure.
    EXPECT_EQ(ReadFileBytes(path()), kOldSettings);
}

// Killed at each of its system calls, a write of four keys leaves the old
// file, or the new one with all four: the file is written once.
TEST_F(IniFileTest, AWriteKilledAtAnyStepLeavesTheOldFileOrTheWholeNewOne)
{
    std::string written = kOldSettings;
    // The 7 bytes of "Size=30" give way to four lines; the last needs no line break because the
    // one after Size=30 is still there.
    written.replace(written.find("Size=30"), 7, "Size=12\r\nColor=1\r\nName=A\r\nBGColor=2");
    std::string refusal;
    const int calls = testsupport::KillAtEachSystemCall(
        [&] {
            // What the killed write before left goes too.
            ASSERT_TRUE(folder_.remove() && QDir().mkpath(folder_.path()));
            WriteFileBytes(path(), kOldSettings);
        },
        [&] {
            // All four keys go in one call. Four separate writes would leave files with only some
            // of the keys between them, and the check below accepts none of those.
            TIniFile(path()).WriteStrings(
                "Font", {{"Size", "12"}, {"Color", "1"}, {"Name", "A"}, {"BGColor", "2"}});
        },
        [&](int n) {
            const std::string now = ReadFileBytes(path());
            ASSERT_TRUE(now == kOldSettings || now == written) << "call " << n << ": " << now;
        },
        refusal);
    if (calls < 0)
        GTEST_SKIP() << refusal;
    // The check above also accepts the old file, so a write that never took effect would pass it;
    // the new contents have to be there at the end.
    EXPECT_EQ(ReadFileBytes(path()), written);
}

TEST_F(IniFileTest, AWriteKeepsTheFilesPermissions)
{
    WriteFileBytes(path(), "[Font]\r\nSize=30\r\n");
    ASSERT_EQ(::chmod(path().c_str(), 0640), 0);
    TIniFile(path()).WriteInteger("Font", "Size", 12);
    struct stat st;
    ASSERT_EQ(::stat(path().c_str(), &st), 0);
    // The mask 07777 drops the file type bits from st_mode and leaves the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFileBytes(path()), "[Font]\r\nSize=12\r\n");
}

}  // namespace
