// How fast the engine answers: the time Speak (what SPEAK does) takes to
// return, and the time from Speak to the first synthesised sample, for a
// one-character text, a one-word text and a 40-character line with kanji;
// beside them the whole-process time of `espeak-ng -v ja -w` for the same
// texts; and the time a large pronunciation dictionary adds to the load.
#include "audio_sink.h"
#include "engine.h"
#include "kanji_reader.h"
#include "pipeline.h"

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const char* const kMecabDictionary = "/var/lib/mecab/dic/ipadic-utf8";

struct Text
{
    const char* name;
    const char* utf8;
};
const Text kTexts[] = {
    {"one character", "あ"},
    {"one word", "音声"},
    {"one kanji with its description", "橋"},
    {"40-character line",
     "現在開いているウインドーの数は三つです。全文を読み上げますので少しお待ちください"},
};

std::string Cp932(const std::string& utf8)
{
    iconv_t cd = iconv_open("CP932", "UTF-8");
    std::string out(utf8.size() * 2, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* outp = out.data();
    size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &outp, &outLeft);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// Takes samples as fast as they come and notes when an utterance's first
// buffer arrived.
class FirstSampleSink : public vclib::AudioSink
{
public:
    bool Open(int, std::string&) override { return true; }
    void Begin(uint64_t serial) override { current_ = serial; }
    bool Write(std::span<const int16_t>) override
    {
        if (firstSerial_.load(std::memory_order_relaxed) != current_) {
            firstAt_ = Clock::now();
            firstSerial_.store(current_, std::memory_order_release);
        }
        return true;
    }
    void End(bool) override { }
    void Abort() override { }
    void Close() override { }

    // Spins until the utterance's first samples came; returns when they did.
    Clock::time_point WaitFirst(uint64_t serial) const
    {
        while (firstSerial_.load(std::memory_order_acquire) != serial)
            ;
        return firstAt_;
    }

private:
    uint64_t current_ = 0;
    std::atomic<uint64_t> firstSerial_ {0};
    Clock::time_point firstAt_ {};
};

struct Bench
{
    FirstSampleSink* sink;
    std::unique_ptr<vclib::Engine> engine;
    Bench()
    {
        auto owned = std::make_unique<FirstSampleSink>();
        sink = owned.get();
        engine =
            std::make_unique<vclib::Engine>(std::move(owned), vclib::Settings(),
                                            vclib::PronunciationDictionary(), kMecabDictionary);
        engine->WaitIdle(5s);
    }
};

Bench& Shared()
{
    static Bench bench;
    return bench;
}

void SpeakReturns(benchmark::State& state, const Text& text)
{
    Bench& bench = Shared();
    const std::string cp932 = Cp932(text.utf8);
    int queued = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.engine->Speak(cp932));
        // Keep the queue short, as a user's keys do.
        if (++queued == 32) {
            state.PauseTiming();
            bench.engine->Interrupt();
            bench.engine->WaitIdle(5s);
            queued = 0;
            state.ResumeTiming();
        }
    }
    bench.engine->Interrupt();
    bench.engine->WaitIdle(5s);
}

void FirstSample(benchmark::State& state, const Text& text)
{
    Bench& bench = Shared();
    const std::string cp932 = Cp932(text.utf8);
    for (auto _ : state) {
        const auto start = Clock::now();
        const uint64_t serial = bench.engine->Speak(cp932);
        const auto first = bench.sink->WaitFirst(serial);
        state.SetIterationTime(std::chrono::duration<double>(first - start).count());
        bench.engine->Interrupt();
        bench.engine->WaitIdle(5s);
    }
}

void Reading(benchmark::State& state, const Text& text)
{
    vclib::KanjiReader reader(kMecabDictionary);
    vclib::Pipeline pipeline(reader, {});
    const std::string cp932 = Cp932(text.utf8);
    for (auto _ : state)
        benchmark::DoNotOptimize(pipeline.ReadCp932(cp932, vclib::EnglishWords::Read));
}

void EspeakProcess(benchmark::State& state, const Text& text)
{
    char wav[] = "/tmp/vclib-bench-XXXXXX.wav";
    const int fd = mkstemps(wav, 4);
    close(fd);
    const char* argv[] = {ESPEAK_NG_PROGRAM, "-v", "ja", "-w", wav, text.utf8, nullptr};
    for (auto _ : state) {
        const auto start = Clock::now();
        pid_t pid;
        if (posix_spawn(&pid, ESPEAK_NG_PROGRAM, nullptr, nullptr, const_cast<char**>(argv),
                        environ)
            != 0) {
            state.SkipWithError("espeak-ng could not be started");
            break;
        }
        int status;
        waitpid(pid, &status, 0);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    unlink(wav);
}

// What a dictionary adds to the library's load, with every written form
// beginning with the same character: reading the file, then the merge with
// the engine's own readings that the worker does.
void DictionaryLoad(benchmark::State& state)
{
    char path[] = "/tmp/vclib-bench-XXXXXX.txt";
    const int fd = mkstemps(path, 4);
    std::string content;
    for (int64_t i = 0; i < state.range(0); ++i)
        content += "窓" + std::to_string(i) + "\tまど" + std::to_string(i) + "\n";
    if (write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
        state.SkipWithError("could not write the dictionary");
    close(fd);
    for (auto _ : state) {
        const auto dictionary = vclib::PronunciationDictionary::Load(path);
        vclib::KanjiReader reader(kMecabDictionary);
        vclib::Pipeline pipeline(reader, {});
        pipeline.SetDictionary(dictionary);
        benchmark::DoNotOptimize(dictionary.Entries().size());
    }
    unlink(path);
}

void Register()
{
    benchmark::RegisterBenchmark("dictionary load", DictionaryLoad)
        ->Arg(10000)
        ->Arg(40000)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond);
    for (const Text& text : kTexts) {
        benchmark::RegisterBenchmark((std::string("SPEAK returns/") + text.name).c_str(),
                                     SpeakReturns, text)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("SPEAK to first sample/") + text.name).c_str(),
                                     FirstSample, text)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("reading/") + text.name).c_str(), Reading, text)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(
            (std::string("espeak-ng -v ja -w process/") + text.name).c_str(), EspeakProcess, text)
            ->UseManualTime()
            ->Iterations(20)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
