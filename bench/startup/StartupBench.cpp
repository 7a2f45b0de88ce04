// Start-up, a process per run: the editor until its greeting, with the
// transcript engine (the greeting's SPEAK line read from a FIFO) and with
// the speech engine (the greeting's first samples written to its WAV file;
// its cache folder emptied before each run, and kept with the greeting the
// run before it saved), each beside a bare Qt window until it is shown; with
// the transcript engine also with the braille display turned off, to see
// what it costs a start without brltty. Each process is killed once it has
// been timed. Under X (QT_QPA_PLATFORM=xcb, as under xvfb-run) also the
// editor's frame, with either engine, until it is mapped, beside the bare
// window's. The platform is the environment's QT_QPA_PLATFORM (offscreen if
// unset).
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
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

// The editor's environment with the transcript engine, its record the FIFO
// `transcript` in the workspace.
std::vector<std::string> TranscriptEnvironment(Workspace& work)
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
    return env;
}

// With the speech engine, writing WAV files to `wav` in the workspace (made
// afresh), its cache in `cache`.
std::vector<std::string> SpeechEnvironment(Workspace& work)
{
    const fs::path wav = work.dir / "wav";
    fs::remove_all(wav);
    fs::create_directories(wav);
    std::vector<std::string> env = Platform();
    env.push_back("VCLIB_WAV_DIR=" + wav.string());
    env.push_back("XDG_CONFIG_HOME=" + (work.dir / "config").string());
    env.push_back("XDG_CACHE_HOME=" + (work.dir / "cache").string());
    env.push_back("WINNOZAST_WINDIR=" + (work.dir / "windows").string());
    env.push_back("WINNOZAST_SYSDIR=" WZ_SPEECH_ENGINE_DIR);
    return env;
}

// The editor's start to its greeting, in seconds, negative when it did not
// greet: with the transcript engine, until the SPEAK line comes through the
// FIFO that is its record.
double TranscriptGreetingSeconds(Workspace& work)
{
    const std::vector<std::string> env = TranscriptEnvironment(work);
    const fs::path fifo = work.dir / "transcript";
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

// With the speech engine, until the greeting's first samples are written to
// its WAV file (the file is created when the utterance begins, before they
// are synthesised). With `saved`, the editor runs until the engine has saved
// the greeting in its cache.
double SpeechGreeting(Workspace& work, bool saved = false)
{
    const std::vector<std::string> env = SpeechEnvironment(work);
    const fs::path wav = work.dir / "wav";
    const int watch = inotify_init1(IN_NONBLOCK);
    inotify_add_watch(watch, wav.c_str(), IN_MODIFY);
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
    const fs::path phrases = work.dir / "cache" / "vclib" / "phrases";
    while (saved && spoke && !fs::exists(phrases) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (pid > 0)
        Kill(pid);
    return spoke && (!saved || fs::exists(phrases)) ? taken.count() : -1;
}

// The first run, with nothing in the engine's cache: Open JTalk synthesises
// the greeting.
double SpeechGreetingSeconds(Workspace& work)
{
    fs::remove_all(work.dir / "cache");
    return SpeechGreeting(work);
}

// A later run: the greeting's samples saved by the run before.
double SavedGreetingSeconds(Workspace& work)
{
    if (!fs::exists(work.dir / "cache" / "vclib" / "phrases") && SpeechGreeting(work, true) < 0)
        return -1;
    return SpeechGreeting(work);
}

// From the start of argv to the first window mapped on the X display, in
// seconds; negative when none was.
double MappedSeconds(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     const fs::path& cwd)
{
    // One connection for the whole run: a server that resets when its last
    // client leaves (xvfb-run's) would refuse the next process meanwhile.
    static xcb_connection_t* const x = [] {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
        return connection;
    }();
    if (xcb_connection_has_error(x))
        return -1;
    while (xcb_generic_event_t* event = xcb_poll_for_event(x))
        std::free(event);  // the windows of earlier processes
    const auto start = Clock::now();
    const pid_t pid = Spawn(argv, env, cwd);
    bool mapped = false;
    const auto deadline = start + std::chrono::seconds(10);
    while (pid > 0 && !mapped && Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            mapped = mapped || (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
            std::free(event);
        }
        if (!mapped) {
            pollfd p {xcb_get_file_descriptor(x), POLLIN, 0};
            poll(&p, 1, 100);
        }
    }
    const std::chrono::duration<double> taken = Clock::now() - start;
    if (pid > 0)
        Kill(pid);
    return mapped ? taken.count() : -1;
}

double BareFrameSeconds()
{
    return MappedSeconds({WZ_BARE_WINDOW}, Platform(), fs::current_path());
}

double TranscriptFrameSeconds(Workspace& work)
{
    const std::vector<std::string> env = TranscriptEnvironment(work);
    // The engine's record must have a reader, or opening it waits for one.
    const int reader = open((work.dir / "transcript").c_str(), O_RDONLY | O_NONBLOCK);
    const double seconds = MappedSeconds({(work.dir / "winnozast").string()}, env, work.dir);
    close(reader);
    return seconds;
}

double SpeechFrameSeconds(Workspace& work)
{
    return MappedSeconds({(work.dir / "winnozast").string()}, SpeechEnvironment(work), work.dir);
}

// Each iteration starts the bare window and then the editor, so that both
// see the same load on the machine; the time reported is the editor's, the
// counters the bare window's and the ratio of the two.
void Startup(benchmark::State& state, double (*editor)(Workspace&),
             double (*bareWindow)() = BareWindowSeconds)
{
    Workspace work;
    double editorSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const double bare = bareWindow();
        const double taken = editor(work);
        if (bare < 0 || taken < 0)
            return state.SkipWithError(bare < 0 ? "the bare window was not shown"
                                                : "the editor did not get there");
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

// The same with the braille display turned off in the settings file: what
// the display's thread costs a start without brltty.
double TranscriptGreetingWithoutBrailleSeconds(Workspace& work)
{
    const fs::path settings = work.dir / "winnozast.INI";
    if (!fs::exists(settings)) {
        const std::string off = "[Braille]\r\nOn=0\r\n";
        const int fd = open(settings.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || write(fd, off.data(), off.size()) != ssize_t(off.size()))
            std::perror(settings.c_str());
        if (fd >= 0)
            close(fd);
    }
    return TranscriptGreetingSeconds(work);
}

void BM_ToGreeting_TranscriptEngine_BrailleOff(benchmark::State& state)
{
    Startup(state, TranscriptGreetingWithoutBrailleSeconds);
}

void BM_ToGreeting_SpeechEngine(benchmark::State& state)
{
    Startup(state, SpeechGreetingSeconds);
}

void BM_ToGreeting_SpeechEngine_Saved(benchmark::State& state)
{
    Startup(state, SavedGreetingSeconds);
}

// The frame's window, mapped on the X display (the bare window's too).
void BM_ToFrame_TranscriptEngine(benchmark::State& state)
{
    Startup(state, TranscriptFrameSeconds, BareFrameSeconds);
}

void BM_ToFrame_SpeechEngine(benchmark::State& state)
{
    Startup(state, SpeechFrameSeconds, BareFrameSeconds);
}

BENCHMARK(BM_ToGreeting_TranscriptEngine)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_ToGreeting_TranscriptEngine_BrailleOff)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_ToGreeting_SpeechEngine)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_ToGreeting_SpeechEngine_Saved)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The frame is timed only where windows are mapped on an X display.
void RegisterFrameBenchmarks()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || std::string(platform) != "xcb" || !std::getenv("DISPLAY"))
        return;
    using Run = void (*)(benchmark::State&);
    const std::pair<const char*, Run> frames[] = {
        {"BM_ToFrame_TranscriptEngine", BM_ToFrame_TranscriptEngine},
        {"BM_ToFrame_SpeechEngine", BM_ToFrame_SpeechEngine}};
    for (const auto& [name, run] : frames)
        benchmark::RegisterBenchmark(name, run)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
}

}  // namespace

int main(int argc, char** argv)
{
    RegisterFrameBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
