/*
 * Runs a program with pipes on its standard input and output and makes sure that it is reaped. The
 * calls come in order: Start spawns it, Send hands over the whole input and closes that pipe, and
 * one read collects the output and the exit status. Kill may cut in at any point and is also what
 * the destructor does. A descriptor or process id is set to -1 as soon as it is released, so
 * closing or killing twice does nothing.
 */
#include "voices/child_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vclib {

namespace {

// How long a read waits before it looks at the stop check again.
constexpr int kPollMs = 2;
// How long a process that closed its output may take to exit.
constexpr auto kExitWait = std::chrono::seconds(2);

void CloseFd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::vector<std::string>& argv,
                                                  std::string& error)
{
    int in[2], out[2];
    // Close-on-exec keeps the original pipe ends out of the program. If it inherited in[1], it
    // would hold its own input open and never see the end of it. The copies that dup2 makes as 0
    // and 1 do not carry the flag.
    if (pipe2(in, O_CLOEXEC) != 0) {
        error = "no pipe";
        return nullptr;
    }
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        error = "no pipe";
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The program gets the default signal handling and mask, whatever the
    // thread that starts it has blocked (SIGPIPE, on the engine's worker).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> args;
    // These point into argv's strings, which outlive the call. The list must end with a null
    // pointer, and argv must hold at least the program's path, as args[0] is used without a search
    // of PATH.
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int result = posix_spawn(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The program has its own copies by now. If out[1] stayed open here, reading out[0] would
    // never come to an end, even after the program exited.
    close(in[0]);
    close(out[1]);
    if (result != 0) {
        close(in[1]);
        close(out[0]);
        error = argv[0] + " could not be started";
        return nullptr;
    }
    std::unique_ptr<ChildProcess> child(new ChildProcess);
    child->pid_ = pid;
    child->input_ = in[1];
    child->output_ = out[0];
    return child;
}

ChildProcess::~ChildProcess()
{
    Kill();
}

// Works once: a second call finds input_ at -1 and returns false. SIGPIPE must be blocked or
// ignored in the calling thread, so that a program that has already gone makes write fail instead
// of ending this process.
bool ChildProcess::Send(std::string_view input)
{
    bool sent = input_ >= 0;
    while (sent && !input.empty()) {
        const ssize_t written = write(input_, input.data(), input.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            sent = false;
        else
            input.remove_prefix(static_cast<size_t>(written));
    }
    CloseFd(input_);
    return sent;
}

void ChildProcess::Reap(int& status)
{
    status = -1;
    if (pid_ < 0)
        return;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR)
        ;
    pid_ = -1;
}

ChildProcess::Result ChildProcess::ReadAll(std::string& output,
                                           const std::function<bool()>& stopped)
{
    return ReadUntil(output, {}, stopped);
}

// Appends to output without clearing it, so enough also sees what was there before. An empty
// enough is not called, which is how ReadAll reads to the end; stopped must be callable.
ChildProcess::Result ChildProcess::ReadUntil(std::string& output, const Wanted& enough,
                                             const std::function<bool()>& stopped)
{
    char buffer[65536];
    bool failed = false;
    while (output_ >= 0) {
        if (stopped()) {
            Kill();
            return Result::Stopped;
        }
        pollfd ready {output_, POLLIN, 0};
        const int events = poll(&ready, 1, kPollMs);
        if (events < 0 && errno != EINTR) {
            failed = true;
            break;
        }
        // Nothing came within kPollMs, or a signal interrupted the wait: go round to ask stopped
        // again. A hang-up does count as an event, and read then returns 0.
        if (events <= 0)
            continue;
        const ssize_t got = read(output_, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got < 0)
            failed = true;
        if (got <= 0)
            break;
        output.append(buffer, static_cast<size_t>(got));
        if (enough && enough(output)) {
            Kill();
            return Result::Enough;
        }
    }
    CloseFd(output_);
    CloseFd(input_);
    if (failed) {
        Kill();
        return Result::Failed;
    }
    // The output ended: the process is exiting. One that closed its output
    // and stays is killed once stopped, or after kExitWait.
    const auto deadline = std::chrono::steady_clock::now() + kExitWait;
    // Stays -1 when waitpid fails or the process was reaped before. That value does not read as a
    // normal exit, so the result is then Failed.
    int status = -1;
    while (pid_ >= 0) {
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_ || (done < 0 && errno != EINTR)) {
            pid_ = -1;
            break;
        }
        if (stopped() || std::chrono::steady_clock::now() > deadline) {
            Kill();
            return stopped() ? Result::Stopped : Result::Failed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Result::Exited : Result::Failed;
}

void ChildProcess::Kill()
{
    CloseFd(input_);
    CloseFd(output_);
    // Until it is reaped, the process keeps its id, so the signal cannot reach another one.
    // SIGKILL cannot be caught, which keeps the blocking wait in Reap short.
    if (pid_ < 0)
        return;
    ::kill(pid_, SIGKILL);
    int status;
    Reap(status);
}

}  // namespace vclib
