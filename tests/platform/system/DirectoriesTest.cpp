// The user's configuration folder, writable folders and making folders.
#include "platform/system/Directories.h"

#include "platform/system/Files.h"
#include "tests/support/Scoped.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace platform;
using testsupport::ScopedEnv;
using testsupport::WriteFileBytes;

// Checks where the configuration folder is looked for, and how folders are made and tested for
// writing. The first test sets the environment through ScopedEnv; the others work in a temporary
// folder that is removed when the test ends, using a plain file as the obstacle.
TEST(Directories, UserConfigDirectoryFollowsXdgConfigHomeWhenItIsAbsolute)
{
    ScopedEnv home("HOME", "/home/u");
    struct
    {
        // No value means that the variable is unset, which is a different case from set but empty;
        // both fall back to .config under HOME.
        std::optional<std::string> xdg;
        std::string expected;
    } cases[] = {
        {"/cfg/here", "/cfg/here"},
        {std::nullopt, "/home/u/.config"},
        {"", "/home/u/.config"},
        {"relative/cfg", "/home/u/.config"},
    };
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(UserConfigDirectory(), c.expected) << c.xdg.value_or("(unset)");
    }
}

TEST(Directories, ForceDirectoriesMakesEveryMissingFolder)
{
    QTemporaryDir folder;
    const std::string base = folder.path().toStdString();
    EXPECT_TRUE(ForceDirectories(base + "/a/b/c"));
    EXPECT_TRUE(DirectoryExists(base + "/a/b/c"));
    EXPECT_TRUE(ForceDirectories(base + "/a/b/c"));  // already there

    WriteFileBytes(base + "/file", "x");
    // A plain file in the path cannot become a folder, whether it is a parent or the last part.
    EXPECT_FALSE(ForceDirectories(base + "/file/d"));
    EXPECT_FALSE(ForceDirectories(base + "/file"));
}

TEST(Directories, OnlyAnExistingDirectoryIsWritable)
{
    QTemporaryDir folder;
    const std::string base = folder.path().toStdString();
    WriteFileBytes(base + "/file", "x");
    EXPECT_TRUE(DirectoryIsWritable(base));
    // A trailing slash must not change the answer.
    EXPECT_TRUE(DirectoryIsWritable(base + "/"));
    EXPECT_FALSE(DirectoryIsWritable(base + "/missing"));
    EXPECT_FALSE(DirectoryIsWritable(base + "/file"));
}
