// How fast the engine answers: the time Speak (what SPEAK does) takes to
// return, and the time from Speak to the first synthesised sample with each
// voice (espeak-ng and, where installed, Open JTalk with its warm process),
// for a one-character text, a one-word text and a 40-character line with
// kanji, each heard for the first time and heard again (from the utterance
// cache); the time from an interruption to silence with each voice; the
// reading alone, and the reading with where each character's part of it
// starts (YOMI's work for a braille line); beside
// them the whole-process times of `espeak-ng -v ja -w` and of a cold
// `open_jtalk` for the same texts; and the time a large pronunciation
// dictionary adds to the load.
#include "audio/audio_sink.h"
#include "files/dictionary_file.h"
#include "host/engine.h"
#include "host/text_reader.h"
#include "text/kanji_reader.h"
#include "text/pipeline.h"
#include "voices/jtalk.h"

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const char* const kMecabDictionary = VCLIB_MECAB_DICTIONARY;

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

// Takes samples as fast as they come, or as a device plays them, and notes
// when an utterance's first buffer arrived and when it ended.
class TimingSink : public vclib::AudioSink
{
public:
    explicit TimingSink(bool realTime)
        : realTime_(realTime)
    { }
    bool Open(int sampleRate, std::string&) override
    {
        sampleRate_ = sampleRate;
        return true;
    }
    void Begin(uint64_t serial) override
    {
        aborted_ = false;
        current_ = serial;
    }
    bool Write(std::span<const int16_t> samples) override
    {
        if (firstSerial_.load(std::memory_order_relaxed) != current_) {
            firstAt_ = Clock::now();
            firstSerial_.store(current_, std::memory_order_release);
        }
        if (realTime_) {
            const auto end = Clock::now()
                + std::chrono::microseconds(samples.size() * 1000000 / size_t(sampleRate_));
            while (!aborted_ && Clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !aborted_;
    }
    void End(bool) override
    {
        endAt_ = Clock::now();
        endSerial_.store(current_, std::memory_order_release);
    }
    void Abort() override { aborted_ = true; }
    void Close() override { }

    // Spin until the utterance's first samples came, or it ended.
    Clock::time_point WaitFirst(uint64_t serial) const
    {
        while (firstSerial_.load(std::memory_order_acquire) != serial)
            ;
        return firstAt_;
    }
    Clock::time_point WaitEnd(uint64_t serial) const
    {
        while (endSerial_.load(std::memory_order_acquire) != serial)
            ;
        return endAt_;
    }

private:
    const bool realTime_;
    int sampleRate_ = 22050;
    std::atomic<bool> aborted_ {false};
    uint64_t current_ = 0;
    std::atomic<uint64_t> firstSerial_ {0};
    Clock::time_point firstAt_ {};
    std::atomic<uint64_t> endSerial_ {0};
    Clock::time_point endAt_ {};
};

struct Voice
{
    const char* name;
    vclib::VoiceChoice choice;
};
const Voice kVoices[] = {
    {"espeak-ng", vclib::VoiceChoice::Espeak},
    {"Open JTalk", vclib::VoiceChoice::JTalk},
};

struct Bench
{
    TimingSink* sink;
    std::unique_ptr<vclib::Engine> engine;
    Bench(vclib::VoiceChoice voice, bool realTime)
    {
        auto owned = std::make_unique<TimingSink>(realTime);
        sink = owned.get();
        vclib::Settings settings;
        settings.voice = voice;
        engine = std::make_unique<vclib::Engine>(
            std::move(owned), settings, vclib::PronunciationDictionary(), kMecabDictionary);
        engine->WaitIdle(5s);
    }
};

// One engine per voice (and per kind of sink) for the whole run.
Bench& Shared(vclib::VoiceChoice voice = vclib::VoiceChoice::Espeak, bool realTime = false)
{
    static std::map<std::pair<vclib::VoiceChoice, bool>, std::unique_ptr<Bench>> benches;
    auto& bench = benches[{voice, realTime}];
    if (!bench)
        bench = std::make_unique<Bench>(voice, realTime);
    return *bench;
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

// Speaks the text and times its first sample.
double SecondsToFirstSample(Bench& bench, const std::string& cp932)
{
    const auto start = Clock::now();
    const uint64_t serial = bench.engine->Speak(cp932);
    const auto first = bench.sink->WaitFirst(serial);
    bench.engine->Interrupt();
    bench.engine->WaitIdle(5s);
    return std::chrono::duration<double>(first - start).count();
}

// A text heard for the first time: an engine of its own for each iteration,
// its cache empty, which has spoken another text before.
void FirstSample(benchmark::State& state, const Voice& voice, const Text& text)
{
    const std::string cp932 = Cp932(text.utf8), before = Cp932("前");
    for (auto _ : state) {
        state.PauseTiming();
        Bench bench(voice.choice, false);
        SecondsToFirstSample(bench, before);
        // As after a user's previous key: Open JTalk's process has loaded
        // its dictionary and voice and waits.
        if (voice.choice == vclib::VoiceChoice::JTalk)
            std::this_thread::sleep_for(500ms);
        state.ResumeTiming();
        state.SetIterationTime(SecondsToFirstSample(bench, cp932));
    }
}

// The same text again, as the caret moved back over it.
// Heard whole once (a voice hands its samples on while it makes them, so an
// utterance cut off at its first sample may not have been made to its end),
// then timed from the cache.
void RepeatedFirstSample(benchmark::State& state, const Voice& voice, const Text& text)
{
    Bench& bench = Shared(voice.choice);
    const std::string cp932 = Cp932(text.utf8);
    bench.engine->Speak(cp932);
    bench.engine->WaitIdle(5s);
    for (auto _ : state)
        state.SetIterationTime(SecondsToFirstSample(bench, cp932));
}

// From an interruption in the middle of the 40-character line to the sink
// no longer taking its samples.
void InterruptionSilences(benchmark::State& state, const Voice& voice)
{
    Bench& bench = Shared(voice.choice, true);
    const std::string cp932 = Cp932(kTexts[2].utf8);
    for (auto _ : state) {
        const uint64_t serial = bench.engine->Speak(cp932);
        bench.sink->WaitFirst(serial);
        std::this_thread::sleep_for(100ms);
        const auto start = Clock::now();
        bench.engine->Interrupt();
        const auto end = bench.sink->WaitEnd(serial);
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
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

// YOMI's work: the reading, then the pieces read again to place each
// character's start in it.
void ReadingWithStarts(benchmark::State& state, const Text& text)
{
    vclib::TextReader reader(kMecabDictionary, vclib::PronunciationDictionary());
    const std::string cp932 = Cp932(text.utf8);
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.Read(cp932, vclib::Settings()));
}

// A whole run of a program until it has written its WAV file.
void Process(benchmark::State& state, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    for (auto _ : state) {
        const auto start = Clock::now();
        pid_t pid;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError((arguments[0] + " could not be started").c_str());
            break;
        }
        int status;
        waitpid(pid, &status, 0);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void EspeakProcess(benchmark::State& state, const Text& text)
{
    char wav[] = "/tmp/vclib-bench-XXXXXX.wav";
    close(mkstemps(wav, 4));
    Process(state, {ESPEAK_NG_PROGRAM, "-v", "ja", "-w", wav, text.utf8});
    unlink(wav);
}

// open_jtalk as a process started for the text, at its voice's own rate.
void JTalkProcess(benchmark::State& state, const Text& text)
{
    const auto installation = vclib::JTalkInstallation::Find();
    char wav[] = "/tmp/vclib-bench-XXXXXX.wav", in[] = "/tmp/vclib-bench-XXXXXX.txt";
    close(mkstemps(wav, 4));
    const int fd = mkstemps(in, 4);
    const std::string line = std::string(text.utf8) + "\n";
    if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        state.SkipWithError("could not write the text");
    close(fd);
    Process(state,
            {installation->program, "-x", installation->dictionary, "-m", installation->voice,
             "-ow", wav, in});
    unlink(wav);
    unlink(in);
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
        const auto dictionary = vclib::ReadDictionaryFile(path);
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
    for (const Voice& voice : kVoices) {
        if (voice.choice == vclib::VoiceChoice::JTalk && !vclib::JTalkInstallation::Find())
            continue;
        benchmark::RegisterBenchmark((std::string("interruption to silence/") + voice.name).c_str(),
                                     InterruptionSilences, voice)
            ->UseManualTime()
            ->Iterations(30)
            ->Unit(benchmark::kMillisecond);
    }
    for (const Text& text : kTexts) {
        benchmark::RegisterBenchmark((std::string("SPEAK returns/") + text.name).c_str(),
                                     SpeakReturns, text)
            ->Unit(benchmark::kMicrosecond);
        for (const Voice& voice : kVoices) {
            if (voice.choice == vclib::VoiceChoice::JTalk && !vclib::JTalkInstallation::Find())
                continue;
            benchmark::RegisterBenchmark(
                (std::string("SPEAK to first sample/") + voice.name + "/" + text.name).c_str(),
                FirstSample, voice, text)
                ->UseManualTime()
                ->Iterations(20)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(
                (std::string("SPEAK to first sample, heard again/") + voice.name + "/" + text.name)
                    .c_str(),
                RepeatedFirstSample, voice, text)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
        if (vclib::JTalkInstallation::Find())
            benchmark::RegisterBenchmark(
                (std::string("open_jtalk cold process/") + text.name).c_str(), JTalkProcess, text)
                ->UseManualTime()
                ->Iterations(20)
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("reading/") + text.name).c_str(), Reading, text)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("YOMI/") + text.name).c_str(), ReadingWithStarts,
                                     text)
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
