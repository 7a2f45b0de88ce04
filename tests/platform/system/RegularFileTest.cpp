// The one reader of whole files: what each kind of name reads as, the
// caller's limit, and that nothing but a regular file is ever read.
#include "platform/system/RegularFile.h"

#include "tests/support/Scoped.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

using namespace platform;
using testsupport::WriteFileBytes;

namespace {

// Each test gets a fixture of its own, and with it a fresh folder that is removed with its
// contents when the test ends.
class RegularFileTest : public ::testing::Test
{
protected:
    // The name is appended as it stands, so an empty one gives the folder itself with a slash at
    // the end.
    FilePath at(const std::string& name) const
    {
        return FilePath::FromNative(folder.path().toStdString() + "/" + name);
    }

    QTemporaryDir folder;
};

TEST_F(RegularFileTest, EachKindOfNameReadsAsItsOwnFailure)
{
    WriteFileBytes(at("doc.txt").Native(), "text");
    ASSERT_EQ(::mkfifo(at("fifo").Native().c_str(), 0600), 0);
    // A relative target is resolved from the folder that holds the link, so these links work
    // whatever the current directory is.
    ASSERT_EQ(::symlink("doc.txt", at("link").Native().c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", at("dangling").Native().c_str()), 0);
    ASSERT_EQ(::symlink("loop", at("loop").Native().c_str()), 0);
    ASSERT_EQ(::mkdir(at("folder").Native().c_str(), 0700), 0);
    // Missing is kept for ENOENT, which the dangling link and the empty path also give. A path
    // that goes through a file gives ENOTDIR and counts as unreadable. A folder has its own error,
    // EISDIR, while the pipe and the device share EINVAL.
    struct
    {
        FilePath path;
        ReadFailure failure;
        int error;
        std::string bytes;
    } cases[] = {
        {at("doc.txt"), ReadFailure::None, 0, "text"},
        {at("link"), ReadFailure::None, 0, "text"},
        {at("missing"), ReadFailure::Missing, ENOENT, ""},
        {at("dangling"), ReadFailure::Missing, ENOENT, ""},
        {at("doc.txt/inside"), ReadFailure::Unreadable, ENOTDIR, ""},
        {at("loop"), ReadFailure::Unreadable, ELOOP, ""},
        {at("folder"), ReadFailure::Unreadable, EISDIR, ""},
        // Neither waits for a writer nor reads without end.
        {at("fifo"), ReadFailure::Unreadable, EINVAL, ""},
        {FilePath::FromNative("/dev/zero"), ReadFailure::Unreadable, EINVAL, ""},
        {FilePath(), ReadFailure::Missing, ENOENT, ""},
    };
    for (const auto& c : cases) {
        // The expectations below do not name their case; the trace adds the path to any failure.
        SCOPED_TRACE(c.path.Native());
        const FileRead read = ReadRegularFile(c.path, 100);
        EXPECT_EQ(read.failure, c.failure);
        EXPECT_EQ(read.error, c.error);
        EXPECT_EQ(read.bytes, c.bytes);
    }
}

TEST_F(RegularFileTest, AFileLongerThanTheLimitIsNotRead)
{
    WriteFileBytes(at("full").Native(), std::string(100, 'a'));
    WriteFileBytes(at("over").Native(), std::string(101, 'a'));
    // The limit is inclusive: 100 bytes pass with a limit of 100, and 101 do not.
    EXPECT_EQ(ReadRegularFile(at("full"), 100).bytes, std::string(100, 'a'));
    const FileRead over = ReadRegularFile(at("over"), 100);
    EXPECT_EQ(over.failure, ReadFailure::TooLarge);
    // No shortened text is handed out, so a caller cannot take the first 100 bytes for the whole
    // file.
    EXPECT_EQ(over.bytes, "");
    EXPECT_EQ(ReadRegularFile(at("over"), 101).failure, ReadFailure::None);
}

// As a user who may not read the file (the tests run as root, who may).
TEST_F(RegularFileTest, AFileThisUserMayNotReadIsUnreadable)
{
    WriteFileBytes(at("secret").Native(), "text");
    // Mode 0200 gives nobody the read bit, not even the owner, so the test also works when it is
    // run by an ordinary user.
    ASSERT_EQ(::chmod(at("secret").Native().c_str(), 0200), 0);
    // QTemporaryDir makes its folder for the owner alone. Without search permission for others,
    // EACCES would come from the folder and say nothing about the file's own mode.
    ASSERT_EQ(::chmod(folder.path().toLocal8Bit().constData(), 0755), 0);
    // Giving up root cannot be undone in a process, so a child does it. Its result travels in the
    // exit code, since an expectation that failed in the child would not reach the parent's test.
    // Leaving by _exit skips the destructors, so the child does not remove the folder.
    const pid_t child = ::fork();
    if (child == 0) {
        // Code 0 is the expected failure, 3 is any other outcome of the read, and 2 means that
        // root could not change its ids.
        int code = 2;
        // The group has to change first: once the user id is no longer root's, setgid would be
        // refused.
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
            const FileRead read = ReadRegularFile(at("secret"), 100);
            code = read.failure == ReadFailure::Unreadable && read.error == EACCES ? 0 : 3;
        } else if (::geteuid() != 0) {
            // Not root: this user is already one who may not read it.
            const FileRead read = ReadRegularFile(at("secret"), 100);
            code = read.failure == ReadFailure::Unreadable ? 0 : 3;
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(RegularFileTest, TheRaisingFormSaysWhichFailureInItsMessage)
{
    WriteFileBytes(at("over").Native(), std::string(10, 'a'));
    // The empty name stands for the folder itself, and the 10 bytes of the last file exceed the
    // limit of 5 used below.
    const std::pair<FilePath, ReadFailure> cases[] = {
        {at("missing"), ReadFailure::Missing},
        {at(""), ReadFailure::Unreadable},
        {at("over"), ReadFailure::TooLarge},
    };
    for (const auto& [path, failure] : cases) {
        try {
            ReadRegularFileOrRaise(path, 5);
            // This is reached only when the call returns without raising.
            ADD_FAILURE() << path.Native();
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Failure(), failure) << path.Native();
            EXPECT_NE(e.Message().find(path.Text()), std::string::npos);
        }
    }
    EXPECT_NE(EReadError(at("x"), ReadFailure::Missing).Message(),
              EReadError(at("x"), ReadFailure::Unreadable).Message());
    EXPECT_NE(EReadError(at("x"), ReadFailure::TooLarge).Message(),
              EReadError(at("x"), ReadFailure::Unreadable).Message());
}

}  // namespace
