// A program run with its standard input and output on pipes (standard error
// discarded), for a synthesiser that is a program of its own. Owned by one
// thread; never blocks that thread for long: reads wait in short steps that
// a stop check can end, and the process can be killed at any time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace vclib {

class ChildProcess
{
public:
    // Starts argv[0] (a path) with argv; nullptr, with the reason in error,
    // when it could not be started.
    static std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& argv,
                                               std::string& error);
    ~ChildProcess();  // kills the process if it still runs
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Writes input to its standard input and closes it. The input must fit
    // in a pipe's buffer (64 KB), so that this never waits on the program.
    bool Send(std::string_view input);

    enum class Result { Exited, Enough, Stopped, Failed };
    // Reads its standard output to the end and waits for the process.
    // Exited when it ended by itself with status 0; Stopped when stopped()
    // turned true first (the process is then killed); Failed for a crash, a
    // non-zero status or a read error.
    Result ReadAll(std::string& output, const std::function<bool()>& stopped);
    // The same, but Enough as soon as what has come holds all that is
    // wanted of it: the process is then killed, not waited for.
    using Wanted = std::function<bool(std::string_view output)>;
    Result ReadUntil(std::string& output, const Wanted& enough,
                     const std::function<bool()>& stopped);

    void Kill();

private:
    ChildProcess() = default;
    void Reap(int& status);

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
};

}  // namespace vclib
