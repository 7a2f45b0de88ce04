// Start-up, a process per run: the editor until its greeting, with the
// transcript engine (the greeting's SPEAK line read from a FIFO) and with
// the speech engine (its first WAV file created), each beside a bare Qt
// window until it is shown. Each process is killed once it has been timed.
// The platform is the environment's QT_QPA_PLATFORM (offscreen if unset;
// xcb under xvfb-run).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A folder of its own for the editor: a copy of the program (its settings
// file goes beside it) and the engine's folders.
struct Workspace
{
    fs::path dir;
    Workspace()
    {
        char name[] = "/tmp/winnozast-startup.XXXXXX";
        dir = mkdtemp(name);
        fs::copy_file(WZ_EDITOR, dir / "winnozast");
        fs::create_directories(dir / "windows");
        fs::create_directories(dir / "config");
    }
    ~Workspace() { fs::remove_all(dir); }
};

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const fs::path& cwd, int stdoutFd = -1)
{
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        environment.emplace_back(*e);
    environment.insert(environment.end(), env.begin(), env.end());
    std::vector<char*> args, envp;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    const int devnull = open("/dev/null", O_WRONLY);
    posix_spawn_file_actions_adddup2(&actions, stdoutFd >= 0 ? stdoutFd : devnull, 1);
    posix_spawn_file_actions_adddup2(&actions, devnull, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(devnull);
    return pid;
}

void Kill(pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Reads fd until `text` has come, at most ten seconds; false otherwise.
bool WaitForText(int fd, const std::string& text)
{
    std::string seen;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        pollfd p {fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            continue;  // a FIFO without a writer yet
        seen.append(buffer, std::size_t(n));
        if (seen.find(text) != std::string::npos)
            return true;
    }
    return false;
}

std::vector<std::string> Platform()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return {std::string("QT_QPA_PLATFORM=") + (platform ? platform : "offscreen")};
}

// The bare window's start, in seconds; a negative value when it was not
// shown.
double BareWindowSeconds()
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    const auto start = Clock::now();
    const pid_t pid = Spawn({WZ_BARE_WINDOW}, Platform(), fs::current_path(), out[1]);
    close(out[1]);
    const bool shown = pid > 0 && WaitForText(out[0], "shown");
    const std::chrono::duration<double> taken = Clock::now() - start;
    close(out[0]);
    if (pid > 0)
        Kill(pid);
    return shown ? taken.count() : -1;
}

// The editor's start to its greeting, in seconds, negative when it did not
// greet: with the transcript engine, until the SPEAK line comes through the
// FIFO that is its record.
double TranscriptGreetingSeconds(Workspace& work)
{
    const fs::path fifo = work.dir / "transcript";
    if (!fs::exists(fifo)) {
        fs::copy_file(WZ_TRANSCRIPT_ENGINE, work.dir / "vclib.dll");
        mkfifo(fifo.c_str(), 0600);
    }
    std::vector<std::string> env = Platform();
    env.push_back("VCLIB_RECORD=" + fifo.string());
    env.push_back("WINNOZAST_WINDIR=" + (work.dir / "windows").string());
    env.push_back("WINNOZAST_SYSDIR=" + (work.dir / "windows").string());
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    const auto start = Clock::now();
    const pid_t pid = Spawn({(work.dir / "winnozast").string()}, env, work.dir);
    const bool greeted = pid > 0 && WaitForText(reader, "SPEAK \"");
    const std::chrono::duration<double> taken = Clock::now() - start;
    close(reader);
    if (pid > 0)
        Kill(pid);
    return greeted ? taken.count() : -1;
}

// With the speech engine, until the greeting's WAV file is created (its
// first samples are being written).
double SpeechGreetingSeconds(Workspace& work)
{
    const fs::path wav = work.dir / "wav";
    fs::remove_all(wav);
    fs::create_directories(wav);
    std::vector<std::string> env = Platform();
    env.push_back("VCLIB_WAV_DIR=" + wav.string());
    env.push_back("XDG_CONFIG_HOME=" + (work.dir / "config").string());
    env.push_back("WINNOZAST_WINDIR=" + (work.dir / "windows").string());
    env.push_back("WINNOZAST_SYSDIR=" WZ_SPEECH_ENGINE_DIR);
    const int watch = inotify_init1(IN_NONBLOCK);
    inotify_add_watch(watch, wav.c_str(), IN_CREATE);
    const auto start = Clock::now();
    const pid_t pid = Spawn({(work.dir / "winnozast").string()}, env, work.dir);
    bool spoke = false;
    const auto deadline = start + std::chrono::seconds(10);
    while (pid > 0 && !spoke && Clock::now() < deadline) {
        pollfd p {watch, POLLIN, 0};
        spoke = poll(&p, 1, 100) > 0;
    }
    const std::chrono::duration<double> taken = Clock::now() - start;
    close(watch);
    if (pid > 0)
        Kill(pid);
    return spoke ? taken.count() : -1;
}

// Each iteration starts the bare window and then the editor, so that both
// see the same load on the machine; the time reported is the editor's, the
// counters the bare window's and the ratio of the two.
void Startup(benchmark::State& state, double (*editor)(Workspace&))
{
    Workspace work;
    double editorSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const double bare = BareWindowSeconds();
        const double taken = editor(work);
        if (bare < 0 || taken < 0)
            return state.SkipWithError(bare < 0 ? "the bare window was not shown" : "no greeting");
        bareSeconds += bare;
        editorSeconds += taken;
        state.SetIterationTime(taken);
    }
    state.counters["bare_ms"] =
        benchmark::Counter(bareSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = editorSeconds / bareSeconds;
}

void BM_ToGreeting_TranscriptEngine(benchmark::State& state)
{
    Startup(state, TranscriptGreetingSeconds);
}

void BM_ToGreeting_SpeechEngine(benchmark::State& state)
{
    Startup(state, SpeechGreetingSeconds);
}

BENCHMARK(BM_ToGreeting_TranscriptEngine)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_ToGreeting_SpeechEngine)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
