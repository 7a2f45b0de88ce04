// The safe write: a file replaced whole or not at all, its backup a link to
// the old file, its owner, mode, ACL and attributes kept, what killed saves
// left removed, a file this user may not write refused, the write in place
// where the folder cannot be written, and a save killed at each of its
// system calls.
#include "platform/system/SafeWrite.h"

#include "platform/system/Cp932.h"
#include "platform/system/Exception.h"
#include "platform/system/Files.h"
#include "tests/support/Child.h"
#include "tests/support/Scoped.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <ctime>

using namespace platform;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

constexpr uid_t kNobody = 65534;

struct stat StatOf(const std::string& path)
{
    struct stat st
    { };
    ::lstat(path.c_str(), &st);
    return st;
}

std::string AclOf(const std::string& path)
{
    acl_t acl = ::acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    if (!acl)
        return "";
    char* text = ::acl_to_any_text(acl, nullptr, ',', 0);
    std::string result = text ? text : "";
    ::acl_free(text);
    ::acl_free(acl);
    return result;
}

// The names in a folder, hidden ones included, in order.
std::string Listing(const std::string& folder)
{
    return QDir(QString::fromStdString(folder))
        .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)
        .join(' ')
        .toStdString();
}

// Makes what killed saves left in a folder two minutes old, as the next
// save finds them once a minute has passed.
void AgeLeftovers(const std::string& folder)
{
    const timespec past[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
    for (const QString& name :
         QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name.contains(".winnozast-"))
            ::utimensat(AT_FDCWD, (folder + "/" + name.toStdString()).c_str(), past,
                        AT_SYMLINK_NOFOLLOW);
}

class SafeWriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        ::chmod(root().c_str(), 0755);
    }
    std::string root() const { return folder_.path().toStdString(); }
    std::string path(const std::string& name) const { return root() + "/" + name; }
    FilePath at(const std::string& name) const { return FilePath::FromNative(path(name)); }
    std::string listing() const { return Listing(root()); }

    QTemporaryDir folder_;
    testsupport::ScopedEnv state_ {"XDG_STATE_HOME", folder_.path().toStdString() + "/state"};
};

TEST_F(SafeWriteTest, AFileIsCreatedOrReplacedWithTheExactBytesAndNothingIsLeftBeside)
{
    const std::string bytes = std::string("\x81\n\xFF\r\x87\x40\0\xED\x40", 9);
    const mode_t mask = ::umask(022);
    WriteFileSafely(at("new.txt"), bytes);
    ::umask(mask);
    EXPECT_EQ(ReadFileBytes(path("new.txt")), bytes);
    EXPECT_EQ(StatOf(path("new.txt")).st_mode & 07777, 0644u) << "what a created file gets";

    WriteFileBytes(path("doc.txt"), "old");
    ASSERT_EQ(::chmod(path("doc.txt").c_str(), 0640), 0);
    WriteFileSafely(at("doc.txt"), "");
    EXPECT_EQ(ReadFileBytes(path("doc.txt")), "");
    EXPECT_EQ(StatOf(path("doc.txt")).st_mode & 07777, 0640u);
    EXPECT_EQ(listing(), "doc.txt new.txt");
}

TEST_F(SafeWriteTest, WhatCannotBeWrittenRaisesAndChangesNoFile)
{
    try {
        WriteFileSafely(at("gone/doc.txt"), "x");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), path("gone/doc.txt") + FromUtf8(u8" に書き込めません"));
    }
    ASSERT_TRUE(QDir(folder_.path()).mkdir("dir"));
    EXPECT_THROW(WriteFileSafely(at("dir"), "x"), Exception);
    EXPECT_THROW(WriteFileSafely(FilePath(), "x"), Exception);

    // Part way through the bytes (the file size limit, as on a full disk).
    WriteFileBytes(path("doc.txt"), "old");
    WriteFileBytes(path("doc.BAK"), "older");
    {
        testsupport::ScopedFileSizeLimit limit(10);
        EXPECT_THROW(WriteFileSafely(at("doc.txt"), std::string(100, 'x'), ".BAK"), Exception);
    }
    EXPECT_EQ(ReadFileBytes(path("doc.txt")), "old");
    EXPECT_EQ(ReadFileBytes(path("doc.BAK")), "older");
    EXPECT_EQ(listing(), "doc.BAK doc.txt");
}

// The backup is the old file itself, linked under the backup's name: the
// document's name was never taken from it.
TEST_F(SafeWriteTest, TheBackupIsALinkToTheOldFile)
{
    WriteFileBytes(path("MEMO.TXT"), "one");
    const ino_t first = StatOf(path("MEMO.TXT")).st_ino;
    WriteFileSafely(at("MEMO.TXT"), "two", ".BAK");
    EXPECT_EQ(ReadFileBytes(path("MEMO.TXT")), "two");
    EXPECT_EQ(ReadFileBytes(path("MEMO.BAK")), "one");
    EXPECT_EQ(StatOf(path("MEMO.BAK")).st_ino, first);
    WriteFileSafely(at("MEMO.TXT"), "three", ".BAK");
    EXPECT_EQ(ReadFileBytes(path("MEMO.BAK")), "two");

    struct
    {
        const char* document;
        const char* backup;
    } names[] = {{"README", "README.BAK"}, {"old.BAK", nullptr}};
    for (const auto& name : names) {
        WriteFileBytes(path(name.document), "before");
        WriteFileSafely(at(name.document), "after", ".BAK");
        EXPECT_EQ(ReadFileBytes(path(name.document)), "after");
        if (name.backup) {
            EXPECT_EQ(ReadFileBytes(path(name.backup)), "before");
        }
    }
    EXPECT_EQ(listing(), "MEMO.BAK MEMO.TXT README README.BAK old.BAK");
}

TEST_F(SafeWriteTest, ALinkIsFollowedAndStaysALink)
{
    ASSERT_TRUE(QDir(folder_.path()).mkdir("real"));
    WriteFileBytes(path("real/doc.txt"), "old");
    ASSERT_EQ(::symlink("real/doc.txt", path("doc.txt").c_str()), 0);
    WriteFileSafely(at("doc.txt"), "new", ".BAK");
    EXPECT_TRUE(S_ISLNK(StatOf(path("doc.txt")).st_mode));
    EXPECT_EQ(ReadFileBytes(path("real/doc.txt")), "new");
    EXPECT_EQ(ReadFileBytes(path("real/doc.BAK")), "old");
    EXPECT_EQ(listing(), "doc.txt");
}

// A link (through another) to a file not made yet: the save makes the file
// the links name, and they stay links.
TEST_F(SafeWriteTest, ALinkToAFileNotMadeYetGetsItsFile)
{
    ASSERT_TRUE(QDir(folder_.path()).mkdir("real"));
    ASSERT_EQ(::symlink("new.txt", path("real/via.txt").c_str()), 0);
    ASSERT_EQ(::symlink("real/via.txt", path("doc.txt").c_str()), 0);
    WriteFileSafely(at("doc.txt"), "new", ".BAK");
    EXPECT_TRUE(S_ISLNK(StatOf(path("doc.txt")).st_mode));
    EXPECT_TRUE(S_ISLNK(StatOf(path("real/via.txt")).st_mode));
    EXPECT_EQ(ReadFileBytes(path("real/new.txt")), "new");
    EXPECT_EQ(listing(), "doc.txt");
}

TEST_F(SafeWriteTest, WhatKilledSavesOfTheSameFileLeftGoesOnceAMinuteOld)
{
    const char* names[] = {".doc.txt.winnozast-AAAAAA", ".doc.txt.winnozast-BBBBBB",
                           ".other.txt.winnozast-CCCCCC", ".doc.txt.winnozast-DDDDDDDD"};
    for (const char* name : names)
        WriteFileBytes(path(name), "part");
    for (const char* name : {names[0], names[2], names[3]}) {
        const timespec past[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path(name).c_str(), past, 0), 0);
    }
    WriteFileSafely(at("doc.txt"), "new");
    // The fresh one may be another program's save still running; the
    // others belong to another file or are no name this program makes.
    EXPECT_EQ(listing(),
              ".doc.txt.winnozast-BBBBBB .doc.txt.winnozast-DDDDDDDD "
              ".other.txt.winnozast-CCCCCC doc.txt");
}

TEST_F(SafeWriteTest, OwnerGroupModeAclAndExtendedAttributesAreKept)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving the file another owner needs root";
    const std::string doc = path("doc.txt");
    WriteFileBytes(doc, "old");
    ASSERT_EQ(::chown(doc.c_str(), kNobody, kNobody), 0);
    acl_t acl = ::acl_from_text("u::rw-,u:nobody:rw-,g::r--,m::rw-,o::---");
    ASSERT_NE(acl, nullptr);
    ASSERT_EQ(::acl_set_file(doc.c_str(), ACL_TYPE_ACCESS, acl), 0);
    ::acl_free(acl);
    const std::string before = AclOf(doc);
    const bool attributes = ::setxattr(doc.c_str(), "user.origin", "kept", 4, 0) == 0;

    WriteFileSafely(at("doc.txt"), "new", ".BAK");
    EXPECT_EQ(ReadFileBytes(doc), "new");
    EXPECT_EQ(StatOf(doc).st_uid, kNobody);
    EXPECT_EQ(StatOf(doc).st_gid, kNobody);
    EXPECT_EQ(AclOf(doc), before);
    EXPECT_EQ(StatOf(doc).st_mode & 07777, 0660u) << "the mask stays the group's bits";
    if (attributes) {
        char value[16] = {};
        EXPECT_EQ(::getxattr(doc.c_str(), "user.origin", value, sizeof value), 4);
        EXPECT_STREQ(value, "kept");
    }
}

// A user who owns the folder but not a root-owned 0644 file in it could
// replace that file by a rename: the file is read-only to that user, and
// the write is refused.
TEST_F(SafeWriteTest, AFileThisUserMayNotWriteIsReadOnlyAndStaysAsItWas)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    ASSERT_EQ(::chown(root().c_str(), kNobody, kNobody), 0);
    WriteFileBytes(path("root.txt"), "root's");
    ASSERT_EQ(::chmod(path("root.txt").c_str(), 0644), 0);
    const int result = testsupport::RunAsNobody([&] {
        if (!(FileGetAttr(at("root.txt")) & faReadOnly))
            return 2;
        try {
            WriteFileSafely(at("root.txt"), "nobody's");
            return 3;
        } catch (const Exception&) {
            return 0;
        }
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFileBytes(path("root.txt")), "root's");
    EXPECT_EQ(StatOf(path("root.txt")).st_uid, 0u);
    EXPECT_EQ(listing(), "root.txt");
}

// A folder that nobody (the user the saves run as) cannot write, holding a
// file of nobody's, and a state folder of nobody's for the recovery copy.
class InPlaceTest : public SafeWriteTest
{
protected:
    void SetUp() override
    {
        SafeWriteTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "a folder its user cannot write, as root sees it, needs another user";
        ASSERT_TRUE(QDir(folder_.path()).mkdir("locked"));
        ASSERT_TRUE(QDir(folder_.path()).mkdir("state"));
        ASSERT_EQ(::chown(path("state").c_str(), kNobody, kNobody), 0);
        reset("old text\r\n");
    }
    void reset(const std::string& bytes)
    {
        WriteFileBytes(document(), bytes);
        ASSERT_EQ(::chown(document().c_str(), kNobody, kNobody), 0);
        ::unlink(RecoveryCopyPath(FilePath::FromNative(document())).Native().c_str());
    }
    std::string document() const { return path("locked/doc.txt"); }
    std::string recoveryCopy() const
    {
        return RecoveryCopyPath(FilePath::FromNative(document())).Native();
    }
    int saveAsNobody(const std::string& bytes)
    {
        return testsupport::RunAsNobody([&] {
            WriteFileSafely(FilePath::FromNative(document()), bytes, ".BAK");
            return 0;
        });
    }
};

TEST_F(InPlaceTest, TheFileIsWrittenOverAndCutToLengthWithNoCopyLeft)
{
    const ino_t inode = StatOf(document()).st_ino;
    EXPECT_EQ(saveAsNobody("a longer text than before\r\n"), 0);
    EXPECT_EQ(ReadFileBytes(document()), "a longer text than before\r\n");
    EXPECT_EQ(saveAsNobody("short"), 0);
    EXPECT_EQ(ReadFileBytes(document()), "short");
    EXPECT_EQ(StatOf(document()).st_ino, inode);
    EXPECT_EQ(Listing(path("locked")), "doc.txt");
    EXPECT_EQ(Listing(path("state/winnozast")), "");
}

// root's file that nobody may write, in a folder everyone may write: the
// save keeps its owner and its inode, and the backup is a copy of the old
// bytes, not a link that the write would change.
TEST_F(InPlaceTest, AnotherUsersFileKeepsItsOwner)
{
    ASSERT_TRUE(QDir(folder_.path()).mkdir("shared"));
    ASSERT_EQ(::chmod(path("shared").c_str(), 0777), 0);
    const std::string shared = path("shared/doc.txt");
    WriteFileBytes(shared, "root's text");
    ASSERT_EQ(::chmod(shared.c_str(), 0666), 0);
    const ino_t inode = StatOf(shared).st_ino;
    EXPECT_EQ(testsupport::RunAsNobody([&] {
                  WriteFileSafely(FilePath::FromNative(shared), "nobody's text", ".BAK");
                  return 0;
              }),
              0);
    EXPECT_EQ(ReadFileBytes(shared), "nobody's text");
    EXPECT_EQ(StatOf(shared).st_uid, 0u);
    EXPECT_EQ(StatOf(shared).st_ino, inode);
    EXPECT_EQ(ReadFileBytes(path("shared/doc.BAK")), "root's text");
    EXPECT_EQ(Listing(path("shared")), "doc.BAK doc.txt");
}

TEST_F(InPlaceTest, AWriteThatFailsPartWayKeepsTheOldBytesInTheRecoveryCopy)
{
    // A save that the file size limit stops part way: 0 when it raises.
    const auto failingSave = [&](const std::string& text) {
        return testsupport::RunAsNobody([&] {
            testsupport::ScopedFileSizeLimit limit(100);
            try {
                WriteFileSafely(FilePath::FromNative(document()), text);
                return 2;
            } catch (const Exception&) {
                return 0;
            }
        });
    };
    EXPECT_EQ(failingSave(std::string(200, 'x')), 0);
    EXPECT_EQ(ReadFileBytes(recoveryCopy()), "old text\r\n");
    EXPECT_EQ(StatOf(path("state/winnozast")).st_mode & 0777, 0700u);

    // A save that fails again keeps that copy: the file it would be taken
    // from is the half-written one.
    EXPECT_EQ(failingSave(std::string(300, 'y')), 0);
    EXPECT_EQ(ReadFileBytes(recoveryCopy()), "old text\r\n");

    // A save that finishes makes the file whole and drops the copy; the next
    // one that fails part way keeps that text, not the first.
    EXPECT_EQ(saveAsNobody("new"), 0);
    EXPECT_EQ(ReadFileBytes(document()), "new");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(recoveryCopy())));
    EXPECT_EQ(failingSave(std::string(200, 'z')), 0);
    EXPECT_EQ(ReadFileBytes(recoveryCopy()), "new");
}

TEST_F(InPlaceTest, WithoutARecoveryCopyNothingIsWritten)
{
    ASSERT_EQ(::chown(path("state").c_str(), 0, 0), 0);
    EXPECT_EQ(saveAsNobody("new"), 100) << "the save raises";
    EXPECT_EQ(ReadFileBytes(document()), "old text\r\n");
}

// Each run below is killed as it enters one of its system calls, from the
// first to the last; the files are checked after each kill, and then a
// whole save must leave nothing that the killed one made.
TEST_F(SafeWriteTest, KilledAtAnyStepTheNameHoldsTheOldOrTheNewBytesAndTheBackupTheOld)
{
    const std::string doc = path("MEMO.TXT"), backup = path("MEMO.BAK");
    std::string refusal;
    const int calls = testsupport::KillAtEachSystemCall(
        [&] {
            WriteFileBytes(doc, "old text");
            WriteFileBytes(backup, "older text");
        },
        [&] { WriteFileSafely(at("MEMO.TXT"), "new text", ".BAK"); },
        [&](int n) {
            const std::string now = ReadFileBytes(doc), kept = ReadFileBytes(backup);
            ASSERT_TRUE(now == "old text" || now == "new text") << "call " << n << ": " << now;
            if (now == "new text")
                ASSERT_EQ(kept, "old text") << "call " << n;
            else
                ASSERT_TRUE(kept == "older text" || kept == "old text") << "call " << n;
            AgeLeftovers(root());
            WriteFileSafely(at("MEMO.TXT"), "next", ".BAK");
            ASSERT_EQ(listing(), "MEMO.BAK MEMO.TXT") << "call " << n;
        },
        refusal);
    if (calls < 0)
        GTEST_SKIP() << refusal;
    EXPECT_GT(calls, 10);
    EXPECT_EQ(ReadFileBytes(doc), "new text");
    EXPECT_EQ(ReadFileBytes(backup), "old text");
}

TEST_F(InPlaceTest, KilledAtAnyStepTheNameOrTheRecoveryCopyHoldsTheOldBytes)
{
    const std::string old = "old text\r\n", written = "the new text, longer than the old\r\n";
    std::string refusal;
    const int calls = testsupport::KillAtEachSystemCall(
        [&] { reset(old); },
        [&] {
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(102);
            WriteFileSafely(FilePath::FromNative(document()), written);
        },
        [&](int n) {
            const std::string now = ReadFileBytes(document());
            ASSERT_TRUE(now == old || now == written || ReadFileBytes(recoveryCopy()) == old)
                << "call " << n << ": " << now;
            AgeLeftovers(path("state/winnozast"));
            ASSERT_EQ(saveAsNobody(written), 0) << "call " << n;
            ASSERT_EQ(ReadFileBytes(document()), written);
            const std::string left =
                Listing(path("locked")) + " " + Listing(path("state/winnozast"));
            ASSERT_EQ(left.find(".winnozast-"), std::string::npos) << "call " << n << ": " << left;
        },
        refusal);
    if (calls < 0)
        GTEST_SKIP() << refusal;
    EXPECT_GT(calls, 10);
    EXPECT_EQ(ReadFileBytes(document()), written);
}

}  // namespace
