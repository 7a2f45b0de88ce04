#include "engine.h"

#include "kanji_reader.h"
#include "pipeline.h"
#include "ssml.h"
#include "synthesizer.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace vclib {

namespace {

struct Utterance
{
    uint64_t serial;
    std::string text;
    bool utf8;
};

// Far more than any command speaks; a flood beyond it loses its oldest part.
constexpr size_t kMaxQueued = 1000;

// What is left to play after the grace ran out gets this long to stop, and
// a worker stuck in the sound device as long again to unwind once cancelled.
constexpr std::chrono::milliseconds kStopTimeout {500};

}  // namespace

struct Engine::Shared
{
    std::unique_ptr<AudioSink> sink;
    std::string mecabDictionary;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::deque<Utterance> queue;
    uint64_t nextSerial = 1;
    uint64_t playing = 0;  // serial being spoken, 0 when none
    std::atomic<uint64_t> cancelBelow {0};  // utterances below this serial are cancelled
    bool started = false;  // the worker has initialised
    bool silent = false;
    bool sinkOpen = false;
    bool stopping = false;
    bool exited = false;
    Settings settings;
    PronunciationDictionary dictionary;
    bool dictionaryChanged = true;

    bool Cancelled(uint64_t serial) const
    {
        return serial < cancelBelow.load(std::memory_order_acquire);
    }
    std::unique_ptr<KanjiReader> reader;
    std::unique_ptr<Pipeline> pipeline;

    void Initialise();
    void GoSilent(const std::string& error);  // under the mutex
    void Run();
    void Play(Pipeline& pipeline, const Utterance& utterance, const Settings& settings);
};

// Everything that may load code (iconv's converters, the sound system's
// plugins) or touch the process's locale (espeak-ng) is set up here, on the
// loading thread: the worker must never wait for the dynamic loader's lock,
// which the unloading thread holds while it waits for the worker to end.
// The worker then loads the voice, which only reads data files.
void Engine::Shared::Initialise()
{
    std::string error;
    const int sampleRate = Synthesizer::Initialise();
    bool ready = sampleRate > 0;
    if (!ready)
        error = Synthesizer::Error();
    else
        ready = sink->Open(sampleRate, error);
    reader = std::make_unique<KanjiReader>(mecabDictionary);
    if (ready && !reader->Ready())
        std::fprintf(stderr, "vclib: kanji readings unavailable (%s)\n", reader->Error().c_str());
    pipeline = std::make_unique<Pipeline>(*reader, &Synthesizer::Phonemes);
    sinkOpen = ready;
    if (!ready)
        GoSilent(error);
}

void Engine::Shared::GoSilent(const std::string& error)
{
    std::fprintf(stderr, "vclib: %s; speech is silent\n", error.c_str());
    silent = true;
    started = true;
    queue.clear();
}

void Engine::Shared::Run()
{
    {
        const bool voice = silent || Synthesizer::LoadVoice();
        std::lock_guard lock(mutex);
        if (!voice)
            GoSilent(Synthesizer::Error());
        started = true;
    }
    changed.notify_all();
    while (!silent) {
        Utterance utterance;
        Settings current;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return !queue.empty() || stopping; });
            if (queue.empty())
                break;
            utterance = std::move(queue.front());
            queue.pop_front();
            playing = utterance.serial;
            current = settings;
            if (dictionaryChanged) {
                pipeline->SetDictionary(dictionary);
                dictionaryChanged = false;
            }
        }
        Play(*pipeline, utterance, current);
        {
            std::lock_guard lock(mutex);
            playing = 0;
        }
        changed.notify_all();
    }
    bool opened;
    {
        std::lock_guard lock(mutex);
        opened = sinkOpen;
        sinkOpen = false;
    }
    if (opened)
        sink->Close();
}

void Engine::Shared::Play(Pipeline& pipeline, const Utterance& utterance, const Settings& current)
{
    if (Cancelled(utterance.serial))
        return;
    pipeline.SetDescribeKanji(current.describeKanji);
    const Segments segments = utterance.utf8 ? pipeline.ReadUtf8(utterance.text, current.english)
                                             : pipeline.ReadCp932(utterance.text, current.english);
    const std::string ssml = RenderSsml(segments);
    if (ssml.empty())
        return;
    sink->Begin(utterance.serial);
    const VoiceParameters voice {current.rate, current.pitch, current.volume};
    Synthesizer::Synthesize(ssml, voice, [&](std::span<const int16_t> samples) {
        return !Cancelled(utterance.serial) && sink->Write(samples) && !Cancelled(utterance.serial);
    });
    sink->End(!Cancelled(utterance.serial));
}

Engine::Engine(std::unique_ptr<AudioSink> sink, const Settings& settings,
               const PronunciationDictionary& dictionary, std::string mecabDictionary)
    : shared_(std::make_shared<Shared>())
{
    shared_->sink = std::move(sink);
    shared_->mecabDictionary = std::move(mecabDictionary);
    shared_->settings = settings;
    shared_->dictionary = dictionary;
    shared_->Initialise();
    // The worker holds the shared state too: if it ever has to be left
    // behind, what it uses stays alive.
    worker_ = std::thread([shared = shared_] {
        // Marks the end also when the thread is cancelled and unwinds.
        struct ExitMark
        {
            Shared& shared;
            ~ExitMark()
            {
                {
                    std::lock_guard lock(shared.mutex);
                    shared.exited = true;
                }
                shared.changed.notify_all();
            }
        } mark {*shared};
        shared->Run();
    });
}

Engine::~Engine()
{
    if (!shutDown_)
        Shutdown(kUnloadGrace);
}

uint64_t Engine::Speak(std::string_view cp932)
{
    return Enqueue(std::string(cp932), false);
}
uint64_t Engine::SpeakUtf8(std::string_view utf8)
{
    return Enqueue(std::string(utf8), true);
}

uint64_t Engine::Enqueue(std::string text, bool utf8)
{
    if (text.empty())
        return 0;
    uint64_t serial;
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->silent || shared_->stopping)
            return 0;
        if (shared_->queue.size() >= kMaxQueued)
            shared_->queue.pop_front();
        serial = shared_->nextSerial++;
        shared_->queue.push_back({serial, std::move(text), utf8});
    }
    shared_->changed.notify_all();
    return serial;
}

void Engine::Interrupt()
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->queue.clear();
        shared_->cancelBelow.store(shared_->nextSerial, std::memory_order_release);
        if (shared_->sinkOpen && shared_->playing != 0)
            shared_->sink->Abort();
    }
    shared_->changed.notify_all();
}

void Engine::KeyPressed()
{
    if (CurrentSettings().interruptOnKey)
        Interrupt();
}

Settings Engine::CurrentSettings() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->settings;
}

void Engine::SetSettings(const Settings& settings)
{
    std::lock_guard lock(shared_->mutex);
    shared_->settings = settings;
}

void Engine::SetDictionary(const PronunciationDictionary& dictionary)
{
    std::lock_guard lock(shared_->mutex);
    shared_->dictionary = dictionary;
    shared_->dictionaryChanged = true;
}

bool Engine::Silent() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->started && shared_->silent;
}

bool Engine::WaitIdle(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(shared_->mutex);
    return shared_->changed.wait_for(lock, timeout, [&] {
        return (shared_->started && shared_->queue.empty() && shared_->playing == 0)
            || shared_->exited;
    });
}

bool Engine::Shutdown(std::chrono::milliseconds grace)
{
    if (shutDown_)
        return true;
    shutDown_ = true;
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    shared_->changed.notify_all();
    const auto exited = [&] { return shared_->exited; };
    if (shared_->changed.wait_for(lock, grace, exited)) {
        lock.unlock();
        worker_.join();
        return true;
    }
    shared_->queue.clear();
    shared_->cancelBelow.store(UINT64_MAX, std::memory_order_release);
    if (shared_->sinkOpen)
        shared_->sink->Abort();
    shared_->changed.notify_all();
    if (shared_->changed.wait_for(lock, kStopTimeout, exited)) {
        lock.unlock();
        worker_.join();
        return true;
    }
    // Stuck in the sound device: cancel the thread (its waits are
    // cancellation points) rather than wait without end, and leave the
    // sink and synthesiser as they are.
    lock.unlock();
    pthread_cancel(worker_.native_handle());
    lock.lock();
    const bool unwound = shared_->changed.wait_for(lock, kStopTimeout, exited);
    lock.unlock();
    if (unwound)
        worker_.join();
    else
        worker_.detach();
    std::fprintf(stderr, "vclib: the sound device did not stop; speech was cut off\n");
    return false;
}

}  // namespace vclib
