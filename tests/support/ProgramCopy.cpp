#include "tests/support/ProgramCopy.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace testsupport {
namespace {

constexpr const char* kCopyVariable = "WZ_TEST_PROGRAM_COPY";

std::string ThisProgram()
{
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

bool InProgramCopy()
{
    return std::getenv(kCopyVariable) != nullptr;
}

int RunCurrentTestInProgramCopy()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QTemporaryDir folder;
    const std::string program = ThisProgram();
    if (!test || !folder.isValid() || program.empty())
        return 101;
    const QString copy = folder.filePath("test-program");
    if (!QFile::copy(QString::fromStdString(program), copy)
        || !QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return 101;
    const std::string path = copy.toStdString();
    const std::string filter =
        std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    // Everything the child needs is made before the fork: it only execs.
    const std::string mark = std::string(kCopyVariable) + "=1";
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable)
        environment.push_back(*variable);
    environment.push_back(const_cast<char*>(mark.c_str()));
    environment.push_back(nullptr);
    char* const arguments[] = {const_cast<char*>(path.c_str()), const_cast<char*>(filter.c_str()),
                               nullptr};

    const pid_t child = ::fork();
    if (child < 0)
        return 101;
    if (child == 0) {
        ::execve(path.c_str(), arguments, environment.data());
        ::_exit(101);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return 101;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

}  // namespace testsupport
