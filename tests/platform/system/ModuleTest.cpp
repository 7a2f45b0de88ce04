// LoadLibrary: the Windows 3.1 search order for a bare name, the handle and
// error conventions, exports and unloading.
#include "platform/system/Module.h"

#include "platform/system/Files.h"
#include "tests/support/ProgramCopy.h"
#include "tests/support/Scoped.h"
#include "tests/support/Transcript.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <unistd.h>

using namespace platform;
using testsupport::ScopedCurrentDirectory;
using testsupport::ScopedEnv;

namespace {

// Loads copies of test engines from known folders and checks which file each handle came from.
// SetUp points the Windows and system directories, PATH and the current directory into one
// temporary folder, so a test decides what a search finds by where it puts its copies. LoadedFrom
// turns a handle back into a file path for comparison with Real, and the transcript records the
// engines' loading and unloading.
class ModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        base_ = folder_.path().toStdString();
        for (const char* dir : {"/cur", "/win", "/sys", "/path1", "/path2"})
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(base_ + dir)));
        // The guards are made here, not as plain members, because the folders they name exist only
        // now.
        windows_ = std::make_unique<ScopedEnv>("WINNOZAST_WINDIR", at("win"));
        system_ = std::make_unique<ScopedEnv>("WINNOZAST_SYSDIR", at("sys"));
        path_ = std::make_unique<ScopedEnv>("PATH", at("path1") + ":" + at("path2"));
        current_ = std::make_unique<ScopedCurrentDirectory>(at("cur"));
    }

    std::string at(const std::string& relative) const { return base_ + "/" + relative; }

    static bool Copy(const std::string& from, const std::string& to)
    {
        // QFile::copy does not replace an existing file, so an old one has to go first.
        QFile::remove(QString::fromStdString(to));
        return QFile::copy(QString::fromStdString(from), QString::fromStdString(to));
    }

    // The file that a loaded handle came from.
    static std::string LoadedFrom(HINSTANCE module)
    {
        // The handle does not name its file, so an exported function's address is looked up with
        // dladdr instead. A failed load or a library without SPEAK gives "", which matches no
        // expected path.
        void* symbol = GetProcAddress(module, "SPEAK");
        Dl_info info {};
        if (!symbol || !dladdr(symbol, &info) || !info.dli_fname)
            return "";
        char real[4096];
        return realpath(info.dli_fname, real) ? real : "";
    }

    static std::string Real(const std::string& path)
    {
        char real[4096];
        // Both sides of a comparison are resolved, so a symbolic link in the temporary path makes
        // no difference.
        return realpath(path.c_str(), real) ? real : path;
    }

    testsupport::Transcript transcript_;  // the engine's record goes to a file
    QTemporaryDir folder_;
    std::string base_;
    // Members are destroyed from the last to the first, so these guards are gone before folder_
    // removes the directories they point into.
    std::unique_ptr<ScopedEnv> windows_, system_, path_;
    std::unique_ptr<ScopedCurrentDirectory> current_;
};

// The name is unique to this process, so that the copy beside the test
// program never meets another test's search.
TEST_F(ModuleTest, ABareNameIsSearchedInTheWindows31Order)
{
    // The program's folder is one of the places searched: the test runs in
    // a copy of this program in a temporary folder, not in the build tree.
    if (!testsupport::InProgramCopy()) {
        // This outer run only passes on the result; the checks below run in the copy.
        EXPECT_EQ(testsupport::RunCurrentTestInProgramCopy(), 0);
        return;
    }
    const std::string name = "probe-" + std::to_string(getpid()) + ".dll";
    const std::string besideExecutable = ExtractFilePath(ParamStr(0)) + name;
    // The list is in the expected search order: current, Windows and system directories, the
    // program's folder, then PATH from left to right.
    const std::vector<std::string> places = {at("cur/") + name,   at("win/") + name,
                                             at("sys/") + name,   besideExecutable,
                                             at("path1/") + name, at("path2/") + name};
    for (const std::string& place : places)
        ASSERT_TRUE(Copy(testsupport::TranscriptEnginePath(), place)) << place;

    for (const std::string& place : places) {
        HINSTANCE module = LoadLibrary(name);
        ASSERT_GT(module, 32u) << place;
        EXPECT_EQ(LoadedFrom(module), Real(place));
        FreeLibrary(module);
        // Removing the copy just found makes the next place in the list the first with a match, so
        // the loop proves the whole order, one place at a time.
        ASSERT_TRUE(QFile::remove(QString::fromStdString(place)));
    }
    EXPECT_EQ(LoadLibrary(name), kErrorFileNotFound);
}

TEST_F(ModuleTest, ANameWithASlashIsUsedAsGiven)
{
    ASSERT_TRUE(Copy(testsupport::TranscriptEnginePath(), at("win/vclib.dll")));
    ASSERT_TRUE(Copy(testsupport::TranscriptEnginePath(), at("cur/vclib.dll")));

    HINSTANCE absolute = LoadLibrary(at("win/vclib.dll"));
    EXPECT_EQ(LoadedFrom(absolute), Real(at("win/vclib.dll")));
    FreeLibrary(absolute);
    HINSTANCE relative = LoadLibrary("./vclib.dll");
    EXPECT_EQ(LoadedFrom(relative), Real(at("cur/vclib.dll")));
    FreeLibrary(relative);
    // Copies are still in the current and Windows directories, so a fallback to the search would
    // have found one.
    EXPECT_EQ(LoadLibrary(at("path1/vclib.dll")), kErrorFileNotFound);  // not searched elsewhere
}

TEST_F(ModuleTest, FailuresAreErrorCodesOf32OrLess)
{
    EXPECT_EQ(LoadLibrary("vclib.dll"), kErrorFileNotFound);
    // This file is found but cannot be loaded, which gives a different code from a missing one.
    ASSERT_TRUE(Copy(testsupport::TestEnginePath("notalibrary"), at("sys/vclib.dll")));
    EXPECT_EQ(LoadLibrary("vclib.dll"), kErrorNotALibrary);
    // Callers tell a handle from an error by "above 32", so both codes have to stay within that
    // limit.
    EXPECT_LE(kErrorFileNotFound, 32u);
    EXPECT_LE(kErrorNotALibrary, 32u);
}

TEST_F(ModuleTest, ExportsAreFoundByNameAndFreeLibraryUnloads)
{
    ASSERT_TRUE(Copy(testsupport::TestEnginePath("nodialogs"), at("cur/vclib.dll")));
    HINSTANCE module = LoadLibrary("vclib.dll");
    ASSERT_GT(module, 32u);
    EXPECT_NE(GetProcAddress(module, "SPEAK"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "ONSEIDICTDIALOG"), nullptr);
    // 2 is in the range of error codes, so it is no handle and has no exports.
    EXPECT_EQ(GetProcAddress(2, "SPEAK"), nullptr);

    HINSTANCE second = LoadLibrary(testsupport::TranscriptEnginePath());
    EXPECT_GT(second, 32u);
    EXPECT_NE(second, module);
    FreeLibrary(second);
    FreeLibrary(module);
    FreeLibrary(module);  // already freed: nothing happens
    FreeLibrary(11);
    // Two libraries were loaded and two unloaded: the repeated FreeLibrary and the one for 11 add
    // no line.
    EXPECT_EQ(transcript_.lines(), (std::vector<std::string> {"LOAD", "LOAD", "UNLOAD", "UNLOAD"}));
    EXPECT_EQ(GetProcAddress(module, "SPEAK"), nullptr);
}

}  // namespace
