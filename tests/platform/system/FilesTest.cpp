// Paths with "/" as the only separator, FileSearch, the directories taken
// from the environment, and the file services.
#include "platform/system/FilePath.h"
#include "platform/system/Files.h"

#include "platform/system/Cp932.h"
#include "tests/support/Scoped.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using testsupport::ScopedCurrentDirectory;
using testsupport::ScopedEnv;
using testsupport::WriteFileBytes;

namespace {

// Runs the path and file services against real files and compares the names and bytes they give.
// Each test of this fixture starts with a new temporary folder holding cur, one and two, and at()
// builds absolute names inside it. Tests that depend on the current directory switch to cur for
// their own duration. The tests without the fixture need no files of their own: they cover
// splitting names, the program's path, the directories from the environment and the two forms a
// FilePath holds.
class FilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with an
        // empty or wrong base_.
        ASSERT_TRUE(folder_.isValid());
        base_ = folder_.path().toStdString();
        for (const char* dir : {"/cur", "/one", "/two"})
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(base_ + dir)));
    }
    std::string at(const std::string& relative) const { return base_ + "/" + relative; }

    // GoogleTest builds a new fixture for each test, so no files pass from one test to the next;
    // the folder is removed when the fixture is destroyed.
    QTemporaryDir folder_;
    std::string base_;
};

// The files are added from the last place searched to the first, so each new file has to win over
// those already there.
TEST_F(FilesTest, FileSearchTriesTheNameThenEachDirectoryInOrder)
{
    ScopedCurrentDirectory current(at("cur"));
    const std::string dirs = at("one") + ";" + at("two") + "/";
    EXPECT_EQ(FileSearch("x.dll", dirs), "");

    WriteFileBytes(at("two/x.dll"), "2");
    EXPECT_EQ(FileSearch("x.dll", dirs),
              at("two/x.dll"));  // no second "/" after a dir ending in "/"
    WriteFileBytes(at("one/x.dll"), "1");
    EXPECT_EQ(FileSearch("x.dll", dirs), at("one/x.dll"));
    WriteFileBytes(at("cur/x.dll"), "0");
    // A match in the current directory comes back as the bare name, not joined to a directory.
    EXPECT_EQ(FileSearch("x.dll", dirs), "x.dll");
}

TEST_F(FilesTest, FileSearchSkipsDirectoriesAndEmptyEntries)
{
    // The first directory listed holds a directory called x.dll, which must not count as a match.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(at("one/x.dll"))));
    WriteFileBytes(at("two/x.dll"), "2");
    ScopedCurrentDirectory current(at("cur"));
    // The leading ";" and the ";;" make empty entries, and the search has to go on past them to
    // the second directory.
    EXPECT_EQ(FileSearch("x.dll", ";" + at("one") + ";;" + at("two")), at("two/x.dll"));
}

// An extension starts at the last dot of the name part: a dot in a directory ("/a.b/c") or at the
// start of the name (".profile") starts none, so the new one is appended. A backslash is an
// ordinary character, which matters for 表: its code page 932 bytes are 95 5C, and 5C is the
// backslash.
TEST(Paths, NamePartsUseOnlySlash)
{
    struct
    {
        std::string path, ext, changed, name, dir;
    } cases[] = {
        {"/usr/bin/winnozast", ".INI", "/usr/bin/winnozast.INI", "winnozast", "/usr/bin/"},
        {"/a.b/c", ".BAK", "/a.b/c.BAK", "c", "/a.b/"},
        {"memo.txt", ".BAK", "memo.BAK", "memo.txt", ""},
        {"dir\\file.txt", ".BAK", "dir\\file.BAK", "dir\\file.txt", ""},
        {"/x/.profile", ".BAK", "/x/.profile.BAK", ".profile", "/x/"},
        {"/x/.profile.old", ".BAK", "/x/.profile.BAK", ".profile.old", "/x/"},
        {".profile", ".BAK", ".profile.BAK", ".profile", ""},
        {"/tmp/x/MEMO.TXT", ".BAK", "/tmp/x/MEMO.BAK", "MEMO.TXT", "/tmp/x/"},
        {"/tmp/doc.v2/README", ".BAK", "/tmp/doc.v2/README.BAK", "README", "/tmp/doc.v2/"},
        {"/x/" + FromUtf8(u8"表.txt"), "", "/x/" + FromUtf8(u8"表"), FromUtf8(u8"表.txt"), "/x/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChangeFileExt(c.path, c.ext), c.changed) << c.path;
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
        // The directory part keeps its final "/", so directory and name put together give the path
        // again; a bare name has an empty directory.
        EXPECT_EQ(ExtractFilePath(c.path), c.dir) << c.path;
    }
}

TEST(Paths, ParamStrZeroIsTheExecutablesRealPath)
{
    char buffer[4096];
    // readlink writes no terminating NUL, so the string below is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    ASSERT_GT(n, 0);
    EXPECT_EQ(ParamStr(0), std::string(buffer, static_cast<std::size_t>(n)));
    // This ties the test to the executable's file name: renaming the test program means changing
    // it here too.
    EXPECT_EQ(ExtractFileName(ParamStr(0)), "platform_system_tests");
}

TEST(Directories, ComeFromTheEnvironmentElseTheInstalledFolders)
{
    {
        // The inner block ends these settings before the case without them begins.
        ScopedEnv windows("WINNOZAST_WINDIR", "/w/dir");
        ScopedEnv system("WINNOZAST_SYSDIR", "/s/dir");
        EXPECT_EQ(GetWindowsDirectory(), "/w/dir");
        EXPECT_EQ(GetSystemDirectory(), "/s/dir");
    }
    // Without them, folders beside the program's own (an installed bin/
    // has lib/ and share/ beside it), whatever the current directory.
    ScopedEnv windows("WINNOZAST_WINDIR", std::nullopt);
    ScopedEnv system("WINNOZAST_SYSDIR", std::nullopt);
    ScopedCurrentDirectory current("/");
    std::string programFolder = ExtractFilePath(ParamStr(0));
    // ExtractFilePath keeps the final "/", so it has to go before the next call can climb a level:
    // "/a/bin/" becomes "/a/bin", whose directory is "/a/".
    programFolder.pop_back();
    const std::string parent = ExtractFilePath(programFolder);
    for (const std::string& dir : {GetWindowsDirectory(), GetSystemDirectory()}) {
        // rfind with position 0 looks only at the start, so this checks that dir begins with
        // parent.
        EXPECT_EQ(dir.rfind(parent, 0), 0u) << dir;
        EXPECT_EQ(ExtractFileName(dir), "winnozast") << dir;
        EXPECT_EQ(dir.find(".."), std::string::npos) << dir;
    }
    EXPECT_NE(GetWindowsDirectory(), GetSystemDirectory());
}

TEST_F(FilesTest, AttributesDeleteAndRename)
{
    const std::string file = at("one/a.txt");
    WriteFileBytes(file, "a");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(at("one")));
    EXPECT_EQ(FileGetAttr(file) & faDirectory, 0);
    EXPECT_EQ(FileGetAttr(file) & faReadOnly, 0);
    EXPECT_NE(FileGetAttr(at("one")) & faDirectory, 0);
    // -1 has every bit set, so masking it would report a missing file as both read-only and a
    // directory; compare with -1 first.
    EXPECT_EQ(FileGetAttr(at("one/missing")), -1);
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    EXPECT_NE(FileGetAttr(file) & faReadOnly, 0);
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);

    const std::string other = at("one/b.txt");
    WriteFileBytes(other, "b");
    EXPECT_FALSE(RenameFile(file, other));  // never replaces
    EXPECT_EQ(testsupport::ReadFileBytes(other), "b");
    EXPECT_TRUE(DeleteFile(other));
    EXPECT_FALSE(DeleteFile(other));
    EXPECT_TRUE(RenameFile(file, other));
    EXPECT_FALSE(FileExists(file));
    EXPECT_EQ(testsupport::ReadFileBytes(other), "a");
    EXPECT_FALSE(DeleteFile(at("one")));
}

TEST_F(FilesTest, Cp932NamesReachTheFileSystemAsItsOwnNames)
{
    const std::string name = at("one/") + FromUtf8(u8"日本語.txt");
    // The name is held as code page 932 bytes and has to be converted before it goes to a call
    // that takes the system's own bytes.
    WriteFileBytes(NativePath(name), "x");
    // Qt looks the file up from Unicode, so this does not depend on the conversion under test.
    EXPECT_TRUE(
        QFile::exists(QString::fromStdString(at("one/")) + QString::fromUtf8(u8"日本語.txt")));
    EXPECT_TRUE(FileExists(name));
    EXPECT_EQ(FromNativePath(NativePath(name)), name);
}

// A name shown with "?" is reached by its real bytes, never by the "?" form.
TEST_F(FilesTest, FilePathServicesUseTheRealBytes)
{
    const FilePath dir = FilePath::FromNative(at("one"));
    const FilePath cafe = dir.Join(FilePath::FromNative("caf\xC3\xA9.txt"));
    // The decoy's name is exactly the text shown for the other file, so a service that used the
    // text would read, rename or delete this one instead.
    WriteFileBytes(at("one/caf?.txt"), "decoy");
    WriteFileBytes(cafe.Native(), "real");
    ASSERT_EQ(cafe.Text(), at("one/caf?.txt"));

    EXPECT_TRUE(FileExists(cafe));
    EXPECT_EQ(FileGetAttr(cafe) & faReadOnly, 0);
    ASSERT_EQ(chmod(cafe.Native().c_str(), 0444), 0);
    EXPECT_NE(FileGetAttr(cafe) & faReadOnly, 0);
    // The chmod went to the real file alone, so the decoy must still be writable.
    EXPECT_EQ(FileGetAttr(at("one/caf?.txt")) & faReadOnly, 0);
    EXPECT_EQ(FileGetAttr(dir.Join(FilePath::FromCp932("missing"))), -1);
    EXPECT_TRUE(DirectoryExists(dir));
    EXPECT_FALSE(FileExists(dir));

    // The extension changes in the real bytes too: C3 A9 is still there, not a "?".
    const FilePath backup = ChangeFileExt(cafe, ".BAK");
    EXPECT_EQ(backup.Native(), at("one/caf\xC3\xA9.BAK"));
    EXPECT_TRUE(RenameFile(cafe, backup));
    EXPECT_EQ(testsupport::ReadFileBytes(backup.Native()), "real");
    EXPECT_EQ(testsupport::ReadFileBytes(at("one/caf?.txt")), "decoy");
    EXPECT_FALSE(RenameFile(backup, FilePath::FromNative(at("one/caf?.txt"))));  // never replaces
    EXPECT_TRUE(DeleteFile(backup));
    EXPECT_FALSE(DeleteFile(backup));
    EXPECT_FALSE(DeleteFile(dir));
    EXPECT_EQ(testsupport::ReadFileBytes(at("one/caf?.txt")), "decoy");
}

TEST_F(FilesTest, ExpandFileNameJoinsARelativeNameToTheCurrentDirectory)
{
    ScopedCurrentDirectory current(at("cur"));
    // The temporary folder may be reached through a symbolic link, while the current directory is
    // reported resolved, so the expected path is resolved as well.
    const std::string cur = QDir(QString::fromStdString(at("cur"))).canonicalPath().toStdString();
    EXPECT_EQ(ExpandFileName(FilePath::FromCp932("MEMO.TXT")).Native(), cur + "/MEMO.TXT");
    // Nothing called sub exists: the name is joined without looking at the disk.
    EXPECT_EQ(ExpandFileName(FilePath::FromCp932("sub/a")).Text(), cur + "/sub/a");
    EXPECT_EQ(ExpandFileName(FilePath::FromCp932("/abs/a")).Native(), "/abs/a");
    // An empty path stays empty and does not turn into the current directory.
    EXPECT_TRUE(ExpandFileName(FilePath()).Empty());
}

}  // namespace

// A name code page 932 cannot hold is shown with "?" but keeps its real bytes.
TEST(FilePath, KeepsTheRealBytesBesideTheShownText)
{
    // C3 A9 is "é" in UTF-8, a character code page 932 lacks, so its two bytes show as one "?".
    const FilePath cafe = FilePath::FromNative("/tmp/caf\xC3\xA9");
    EXPECT_EQ(cafe.Native(), "/tmp/caf\xC3\xA9");
    EXPECT_EQ(cafe.Text(), "/tmp/caf?");

    const FilePath memo = cafe.Join(FilePath::FromCp932("MEMO.TXT"));
    EXPECT_EQ(memo.Native(), "/tmp/caf\xC3\xA9/MEMO.TXT");
    EXPECT_EQ(memo.Text(), "/tmp/caf?/MEMO.TXT");

    // Joining to "/" adds no second slash, and in the next line an absolute name replaces the left
    // side altogether.
    EXPECT_EQ(FilePath::FromNative("/").Join(FilePath::FromCp932("etc")).Native(), "/etc");
    EXPECT_EQ(memo.Join(FilePath::FromCp932("/abs")).Native(), "/abs");
    // The same two characters, 漢字, in code page 932 and in UTF-8.
    EXPECT_EQ(FilePath::FromCp932("\x8A\xBF\x8E\x9A").Native(), "\xE6\xBC\xA2\xE5\xAD\x97");
}
