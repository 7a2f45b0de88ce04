// Running a piece of a test in a child process: as another user, under a
// limit, or killed at each of its system calls. The child always leaves
// through _exit, so that it never runs the rest of the test, its fixture's
// clean-up or gtest's report.
#pragma once

#include <functional>
#include <string>

namespace testsupport {

// Runs body in a child and returns its exit code: body's result, 100 when
// body threw, 101 when the child died by a signal.
int RunInChild(const std::function<int()>& body);

// body in a child that drops root for the user and group nobody (65534)
// first; 102 when that is refused.
int RunAsNobody(const std::function<int()>& body);

// For n = 1, 2, ...: prepare() in this process, then body in a child that
// is traced and killed as it enters its n-th system call (the n - 1 calls
// before it done), then afterKill(n) here. Ends with the first run in which
// body finishes before its n-th call, and returns the number of calls that
// run made. Returns -1, with the reason in refusal, when tracing is refused.
int KillAtEachSystemCall(const std::function<void()>& prepare, const std::function<void()>& body,
                         const std::function<void(int)>& afterKill, std::string& refusal);

}  // namespace testsupport
