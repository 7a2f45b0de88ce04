#include "tests/support/Child.h"

#include <grp.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace testsupport {
namespace {

constexpr int kNobody = 65534;

[[noreturn]] void RunAndExit(const std::function<int()>& body)
{
    int code = 100;
    try {
        code = body();
    } catch (...) {
        code = 100;
    }
    ::_exit(code);
}

int ExitCodeOf(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return 101;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// Runs the child on to its next stop; false once it has exited.
bool Resume(pid_t child, int signal, int& status)
{
    if (::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(long(signal))) != 0)
        return false;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFSTOPPED(status);
}

enum class CallStop { Entering, Leaving, Unknown };

CallStop CallStopOf(pid_t child)
{
    __ptrace_syscall_info info {};
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void*>(sizeof info), &info) <= 0)
        return CallStop::Unknown;
    return info.op == PTRACE_SYSCALL_INFO_ENTRY ? CallStop::Entering : CallStop::Leaving;
}

// One traced run killed at its n-th system call; the number of calls the
// run made when it ended before that one, else 0.
int RunUntilCall(const std::function<void()>& body, int n, std::string& refusal)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(103);
        ::raise(SIGSTOP);
        RunAndExit([&] {
            body();
            return 0;
        });
    }
    if (child < 0) {
        refusal = "no child could be started";
        return -1;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSTOPPED(status)) {
        refusal = "the child could not be traced";
        return -1;
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
             reinterpret_cast<void*>(long(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL)));
    int calls = 0;
    int pending = 0;
    while (Resume(child, pending, status)) {
        pending = 0;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            pending = WSTOPSIG(status);  // a signal of the child's own
            continue;
        }
        const CallStop stop = CallStopOf(child);
        if (stop == CallStop::Unknown) {
            // Without it no call can be counted, and every run would look
            // killed: the caller would go on for ever.
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            refusal = "the kernel does not tell a system call's entry from its exit";
            return -1;
        }
        if (stop == CallStop::Leaving)
            continue;
        if (++calls == n) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return 0;
        }
    }
    if (calls == 0) {
        refusal = "the child made no system call that could be seen";
        return -1;
    }
    return calls;
}

}  // namespace

int RunInChild(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0)
        RunAndExit(body);
    return child < 0 ? 101 : ExitCodeOf(child);
}

int RunAsNobody(const std::function<int()>& body)
{
    return RunInChild([&] {
        if (::setgroups(0, nullptr) != 0 && ::geteuid() == 0)
            return 102;
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            return 102;
        return body();
    });
}

int KillAtEachSystemCall(const std::function<void()>& prepare, const std::function<void()>& body,
                         const std::function<void(int)>& afterKill, std::string& refusal)
{
    for (int n = 1;; ++n) {
        prepare();
        const int calls = RunUntilCall(body, n, refusal);
        if (calls != 0)
            return calls;
        afterKill(n);
    }
}

}  // namespace testsupport
