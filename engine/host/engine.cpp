#include "host/engine.h"

#include "audio/saved_phrases.h"
#include "audio/sink_opener.h"
#include "audio/utterance_cache.h"
#include "audio/utterance_output.h"
#include "files/dictionary_file.h"
#include "text/cp932.h"
#include "text/described.h"
#include "text/kanji_reader.h"
#include "text/pipeline.h"
#include "text/ssml.h"
#include "voices/espeak.h"
#include "voices/espeak_voice.h"
#include "voices/jtalk.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <clocale>
#include <csignal>
#include <dlfcn.h>
#include <espeak-ng/speak_lib.h>
#include <cstdio>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <utility>

namespace vclib {

namespace {

struct Utterance
{
    uint64_t serial = 0;
    std::string text;
    bool utf8 = false;
    double seconds = 0;  // roughly how long it speaks
};

// What the worker is asked to do, served in the order asked.
struct WorkItem
{
    enum class Kind {
        Speak,  // utterance
        SetDictionary,  // the user's dictionary changed to dictionary
        ReadDictionary,  // the user's dictionary, from the file at path
        WarmVoice,  // the settings changed: Open JTalk's waiting process takes them
        Stop,  // the last item: the worker ends
    };
    Kind kind;
    Utterance utterance {};
    std::shared_ptr<const PronunciationDictionary> dictionary {};
    std::string path {};
};

// Far more than any command speaks; a flood beyond it loses its oldest part.
constexpr size_t kMaxQueued = 1000;

// With interruption off nothing cuts a fast typist's echoes short: what
// waits is kept to about this much speech, the oldest dropped first.
constexpr double kMaxWaitingSeconds = 4.0;

// About 0.15 s a character at the default rate, kanji and kana alike: close
// enough to bound a backlog.
double EstimatedSeconds(std::string_view text, bool utf8, int rate)
{
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (utf8 && (byte & 0xC0) == 0x80)
            continue;  // a continuation byte
        if (!utf8 && ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC)))
            ++i;  // a lead byte: its trail byte is the same character
        ++characters;
    }
    return static_cast<double>(characters) * 0.15 * Settings::kDefaultRate / std::max(rate, 1);
}

// What is left to play after the grace ran out gets this long to stop.
constexpr std::chrono::milliseconds kStopTimeout {500};

// A sound device that has not answered in this time is given up for the
// utterance that waits for it. A sound server starting for its first client,
// or a sanitised build on a busy machine, can take most of a second.
constexpr std::chrono::milliseconds kOpenWait {1000};

// The utterance cache: a few megabytes, of utterances up to a few seconds
// (Synthesizer::kKeptSeconds).
constexpr size_t kCacheBytes = 4 << 20;

// What tells one build of a file from another: its path, size and time.
std::string FileIdentity(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return path + " ?";
    return path + " " + std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec)
        + "." + std::to_string(info.st_mtim.tv_nsec);
}

// The file of the shared object that holds address.
std::string ObjectIdentity(const void* address)
{
    Dl_info info;
    return dladdr(address, &info) && info.dli_fname ? FileIdentity(info.dli_fname) : "?";
}

// What, beside an utterance's key, makes its sound: the engine's own build
// and the voice's programs and data. Saved samples count only while these
// are the same.
std::string VoiceIdentity(const std::optional<JTalkInstallation>& jtalk)
{
    std::string identity = ObjectIdentity(reinterpret_cast<const void*>(&FileIdentity));
    if (jtalk)
        for (const auto& path : {jtalk->program, jtalk->voice, jtalk->dictionary + "/sys.dic"})
            identity += "\x1f" + FileIdentity(path);
    else
        identity += "\x1f" + ObjectIdentity(reinterpret_cast<const void*>(&espeak_Synth));
    return identity;
}

}  // namespace

struct Engine::Shared
{
    // The sink is opened by the worker, through the opener; sink is set
    // (under the mutex) once it is open, for an interruption to abort it.
    std::unique_ptr<SinkOpener> output;
    AudioSink* sink = nullptr;
    std::shared_future<int> espeakInitialised;  // its rate, 0 when it failed
    int outputRate = 0;  // the sink's: Open JTalk's voice's where installed, else espeak-ng's
    bool unansweredTold = false;
    std::string mecabDictionary;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    // The worker's work; an interruption drops the utterances in it and
    // nothing else.
    std::deque<WorkItem> work;
    size_t queuedUtterances = 0;
    double queuedSeconds = 0;  // the estimates of the utterances queued
    uint64_t nextSerial = 1;
    uint64_t playing = 0;  // serial being spoken, 0 when none
    std::atomic<uint64_t> cancelBelow {0};  // utterances below this serial are cancelled
    bool started = false;  // the worker has initialised
    bool silent = false;
    bool stopping = false;
    bool exited = false;
    Settings settings;

    bool Cancelled(uint64_t serial) const
    {
        return serial < cancelBelow.load(std::memory_order_acquire);
    }
    std::unique_ptr<KanjiReader> reader;
    std::unique_ptr<Pipeline> pipeline;
    // The voices, used by the worker alone; Open JTalk only where it is
    // installed.
    std::optional<JTalkInstallation> jtalkInstallation;
    EspeakVoice espeak;
    std::unique_ptr<JTalkVoice> jtalk;
    bool fallbackTold = false;
    std::optional<UtteranceCache> cache;
    // The first utterance's samples across runs, by the voices' identities.
    std::string savedPhrasesPath;
    std::optional<SavedPhrases> savedPhrases;
    std::string jtalkIdentity, espeakIdentity;
    bool firstUtterance = true;
    std::map<int, std::unique_ptr<Resampler>> resamplers;  // by a voice's rate

    void Initialise();
    void GoSilent(const std::string& error);  // under the mutex
    // Under the mutex: whether the worker takes work, and the work.
    bool Accepting() const { return !silent && !stopping; }
    void Post(WorkItem item);
    void DropUtterances();
    void DropOldestUtterance();
    // Takes the mutex.
    bool UtterancesWaiting() const
    {
        std::lock_guard lock(mutex);
        return queuedUtterances > 0;
    }
    void Start();
    bool OpenSink(uint64_t serial);
    void Run();
    Synthesizer& VoiceFor(const Settings& settings);
    Resampler* ResamplerFor(const Synthesizer& voice);
    const std::string& IdentityOf(const Synthesizer& voice) const;
    void LoadSavedPhrases();
    void Serve(const WorkItem& item, const Settings& settings);
    void Play(Pipeline& pipeline, const Utterance& utterance, const Settings& settings);
    void ReadDictionary(const std::string& path);
};

// espeak-ng's initialisation opens a sound device of its own (Debian's
// build probes pcaudiolib's PulseAudio back end even for synchronous
// output), which takes tens of milliseconds, and 30 seconds with a sound
// server that never answers. It runs on a thread of its own, which the
// loading thread does not wait for. It begins by setting the process's
// LC_CTYPE to the first of these names that exists: set here first, on the
// loading thread, that call changes nothing (glibc returns at once for the
// locale already set), and nothing else it does touches the process.
namespace {

std::shared_future<int> StartEspeakInitialisation()
{
    for (const char* name : {"C.UTF-8", "UTF-8", "en_US.UTF-8", ""})
        if (std::setlocale(LC_CTYPE, name))
            break;
    auto rate = std::make_shared<std::promise<int>>();
    std::shared_future<int> future = rate->get_future().share();
    std::thread([rate] { rate->set_value(Espeak::Initialise()); }).detach();
    return future;
}

// espeak-ng's rate, 0 when it failed, -1 when it is still going on after
// wait (espeak-ng's calls then wait for it, on the worker).
int EspeakRateWithin(const std::shared_future<int>& rate, std::chrono::milliseconds wait)
{
    return rate.wait_for(wait) == std::future_status::ready ? rate.get() : -1;
}

}  // namespace

// What loads code (iconv's converters, MeCab) or touches the process's
// locale (espeak-ng) is set up here, on the loading thread, in a few
// milliseconds: the worker must not wait for the dynamic loader's lock,
// which the unloading thread holds while it waits for the worker to end.
// Everything that may take longer (the voices' data, the sound device,
// which may never answer) is left to the worker, so that the load holds up
// nobody.
void Engine::Shared::Initialise()
{
    // Open JTalk's process first, where it speaks first: it loads its
    // dictionary and voice meanwhile, and the first utterance waits for it.
    if (jtalkInstallation) {
        jtalk = std::make_unique<JTalkVoice>(*jtalkInstallation);
        if (&VoiceFor(settings) == jtalk.get())
            jtalk->Warm(settings);
    }
    espeakInitialised = StartEspeakInitialisation();
    reader = std::make_unique<KanjiReader>(mecabDictionary);
    if (!reader->Ready())
        std::fprintf(stderr, "vclib: kanji readings unavailable (%s)\n", reader->Error().c_str());
    pipeline = std::make_unique<Pipeline>(*reader, &Espeak::Phonemes, &Espeak::EnglishPhonemes);
    // dladdr takes the dynamic loader's lock.
    if (!savedPhrasesPath.empty()) {
        jtalkIdentity = "open_jtalk\x1e" + VoiceIdentity(jtalkInstallation) + "\x1e";
        espeakIdentity = "espeak-ng\x1e" + VoiceIdentity(std::nullopt) + "\x1e";
    }
}

// The worker's start: Open JTalk's process (started by Initialise where it
// speaks first) loads its dictionary and voice while the sound device opens,
// and is started here when settings made it first since. espeak-ng's
// initialisation is waited for a moment at most, and only where espeak-ng
// speaks first; its voice is then loaded ahead of need. A device that does
// not answer is told before anything waits for espeak-ng.
void Engine::Shared::Start()
{
    Settings first;
    {
        std::lock_guard lock(mutex);
        first = settings;
    }
    // Without Open JTalk the sink takes espeak-ng's rate, which waits for
    // its initialisation.
    outputRate = jtalk && jtalk->SampleRate() > 0 ? jtalk->SampleRate() : Espeak::Initialise();
    if (outputRate == 0) {
        std::lock_guard lock(mutex);
        GoSilent(Espeak::Error());
        return;
    }
    cache.emplace(kCacheBytes, static_cast<size_t>(outputRate) * Synthesizer::kKeptSeconds);
    const bool jtalkFirst = jtalk && &VoiceFor(first) == jtalk.get();
    if (jtalkFirst)
        jtalk->Warm(first);
    LoadSavedPhrases();
    const bool opened = OpenSink(0);
    const int espeakRate =
        EspeakRateWithin(espeakInitialised, jtalkFirst ? std::chrono::milliseconds(0) : kOpenWait);
    const bool voice = espeakRate != 0 && (jtalkFirst || espeakRate < 0 || Espeak::LoadVoice());
    std::lock_guard lock(mutex);
    if (!voice)
        GoSilent(Espeak::Error());
    else if (!opened && !unansweredTold)
        GoSilent(output->Error());
    started = true;
}

const std::string& Engine::Shared::IdentityOf(const Synthesizer& voice) const
{
    return &voice == &espeak ? espeakIdentity : jtalkIdentity;
}

// The saved phrases of the voices as they are now go to the utterance cache.
void Engine::Shared::LoadSavedPhrases()
{
    if (savedPhrasesPath.empty())
        return;
    savedPhrases.emplace(savedPhrasesPath, cache->MaxSamples());
    for (auto& phrase : savedPhrases->Load())
        for (const std::string* identity : {&jtalkIdentity, &espeakIdentity})
            if (phrase.key.starts_with(*identity))
                cache->Add(phrase.key.substr(identity->size()), std::move(phrase.samples));
}

// Waits a moment at most for the sound device; the first time it does not
// answer says so. An utterance's wait ends when it is cancelled.
bool Engine::Shared::OpenSink(uint64_t serial)
{
    if (sink)
        return true;
    const auto state = output->Open(outputRate, kOpenWait, [&] {
        return (serial != 0 && Cancelled(serial)) || cancelBelow.load() == UINT64_MAX;
    });
    std::lock_guard lock(mutex);
    if (state == SinkOpener::State::Open)
        sink = &output->Sink();
    else if (state == SinkOpener::State::Opening && !unansweredTold) {
        unansweredTold = true;
        std::fprintf(stderr,
                     "vclib: the audio device does not answer; trying again at the next "
                     "utterance\n");
    }
    return sink != nullptr;
}

void Engine::Shared::GoSilent(const std::string& error)
{
    std::fprintf(stderr, "vclib: %s; speech is silent\n", error.c_str());
    silent = true;
    started = true;
    work.clear();
    queuedUtterances = 0;
    queuedSeconds = 0;
}

void Engine::Shared::Post(WorkItem item)
{
    if (item.kind == WorkItem::Kind::Speak) {
        ++queuedUtterances;
        queuedSeconds += item.utterance.seconds;
    } else if (item.kind == WorkItem::Kind::WarmVoice && !work.empty()
               && work.back().kind == WorkItem::Kind::WarmVoice) {
        return;  // one warming takes the settings as they are then
    }
    work.push_back(std::move(item));
}

void Engine::Shared::DropUtterances()
{
    std::erase_if(work, [](const WorkItem& item) { return item.kind == WorkItem::Kind::Speak; });
    queuedUtterances = 0;
    queuedSeconds = 0;
}

void Engine::Shared::DropOldestUtterance()
{
    const auto oldest = std::find_if(work.begin(), work.end(), [](const WorkItem& item) {
        return item.kind == WorkItem::Kind::Speak;
    });
    if (oldest == work.end())
        return;
    --queuedUtterances;
    queuedSeconds -= oldest->utterance.seconds;
    work.erase(oldest);
}

void Engine::Shared::Run()
{
    // A synthesiser program that dies makes writing to it fail, not the
    // process end.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    if (silent) {
        std::lock_guard lock(mutex);
        started = true;
    } else {
        Start();
    }
    changed.notify_all();
    while (!silent) {
        WorkItem item {WorkItem::Kind::Stop};
        Settings current;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return !work.empty(); });
            item = std::move(work.front());
            work.pop_front();
            if (item.kind == WorkItem::Kind::Stop)
                break;
            if (item.kind == WorkItem::Kind::Speak) {
                --queuedUtterances;
                queuedSeconds -= item.utterance.seconds;
                playing = item.utterance.serial;
            }
            current = settings;
        }
        // A warming with an utterance behind it is left to that utterance,
        // which starts the voice with the same settings.
        if (item.kind != WorkItem::Kind::WarmVoice || !UtterancesWaiting())
            Serve(item, current);
        {
            std::lock_guard lock(mutex);
            playing = 0;
        }
        changed.notify_all();  // for WaitIdle
    }
    {
        std::lock_guard lock(mutex);
        sink = nullptr;
    }
    output->Close();  // or leaves that to an opening that still waits
    jtalk.reset();  // ends the process that waits
}

// Off the lock, which Speak takes on the editor's thread: reading and merging
// a large dictionary takes a while.
void Engine::Shared::Serve(const WorkItem& item, const Settings& current)
{
    switch (item.kind) {
    case WorkItem::Kind::Speak:
        if (OpenSink(item.utterance.serial))
            Play(*pipeline, item.utterance, current);
        break;
    case WorkItem::Kind::SetDictionary:
        pipeline->SetDictionary(*item.dictionary);
        break;
    case WorkItem::Kind::ReadDictionary:
        ReadDictionary(item.path);
        break;
    case WorkItem::Kind::WarmVoice:
        // Nothing to say: Open JTalk's waiting process is started again with
        // the new settings, so that the next utterance finds it.
        if (jtalk && &VoiceFor(current) == jtalk.get())
            jtalk->Warm(current);
        break;
    case WorkItem::Kind::Stop:
        break;
    }
}

void Engine::Shared::ReadDictionary(const std::string& path)
{
    // The user's rules for words read by their context are kept beside it.
    pipeline->SetHomographs(ReadHomographsFile(HomographsPathBeside(path)));
    platform::ReadFailure failure;
    const PronunciationDictionary read = ReadDictionaryFile(path, &failure);
    if (failure == platform::ReadFailure::TooLarge)
        std::fprintf(stderr, "vclib: %s is longer than %zu bytes; it is not read\n", path.c_str(),
                     PronunciationDictionary::kMaxFileBytes);
    pipeline->SetDictionary(read);
}

Synthesizer& Engine::Shared::VoiceFor(const Settings& current)
{
    if (current.voice != VoiceChoice::Espeak && jtalk)
        return *jtalk;
    return espeak;
}

// A converter from the voice's rate to the sink's, none when they are equal.
Resampler* Engine::Shared::ResamplerFor(const Synthesizer& voice)
{
    const int rate = voice.SampleRate();
    if (rate <= 0 || rate == outputRate)
        return nullptr;
    auto& resampler = resamplers[rate];
    if (!resampler)
        resampler = std::make_unique<Resampler>(rate, outputRate);
    return resampler.get();
}

void Engine::Shared::Play(Pipeline& pipeline, const Utterance& utterance, const Settings& current)
{
    if (Cancelled(utterance.serial))
        return;
    pipeline.SetDescribeKanji(current.describeKanji);
    const auto read = [&](TextTarget target) {
        return utterance.utf8 ? pipeline.ReadUtf8(utterance.text, current.english, target)
                              : pipeline.ReadCp932(utterance.text, current.english, target);
    };
    Synthesizer& voice = VoiceFor(current);
    const Segments segments = read(voice.Target());
    if (RenderSsml(segments).empty())
        return;  // nothing to say
    const auto stopped = [&] { return Cancelled(utterance.serial); };
    const std::string key = UtteranceCache::Key(&voice == &espeak ? "espeak-ng" : "open_jtalk",
                                                current, outputRate, segments);
    UtteranceOutput output(*sink, outputRate, stopped, cache->MaxSamples());
    const bool first = std::exchange(firstUtterance, false);
    sink->Begin(utterance.serial);
    if (const auto* samples = cache->Find(key)) {
        output.Play(*samples);
    } else {
        const auto outcome = output.Speak(voice, segments, current, ResamplerFor(voice));
        if (outcome == Synthesizer::Outcome::Spoken) {
            std::vector<int16_t> kept = output.TakeKept();
            if (first && savedPhrases && !kept.empty())
                savedPhrases->Save({IdentityOf(voice) + key, kept});
            cache->Add(key, std::move(kept));
        } else if (outcome == Synthesizer::Outcome::Failed && &voice != &espeak) {
            if (!fallbackTold)
                std::fprintf(stderr, "vclib: %s; espeak-ng speaks instead\n",
                             jtalk->Error().c_str());
            fallbackTold = true;
            output.Speak(espeak, read(TextTarget::Kana), current, ResamplerFor(espeak));
        }
    }
    sink->End(!stopped());
}

Engine::Engine(std::unique_ptr<AudioSink> sink, const Settings& settings,
               const PronunciationDictionary& dictionary, std::string mecabDictionary,
               std::optional<JTalkInstallation> jtalk, std::string savedPhrases)
    : shared_(std::make_shared<Shared>())
{
    shared_->jtalkInstallation = std::move(jtalk);
    shared_->savedPhrasesPath = std::move(savedPhrases);
    shared_->output = std::make_unique<SinkOpener>(std::move(sink));
    shared_->mecabDictionary = std::move(mecabDictionary);
    shared_->settings = settings;
    shared_->Post({WorkItem::Kind::SetDictionary,
                   {},
                   std::make_shared<const PronunciationDictionary>(dictionary)});
    shared_->Initialise();
    // The worker holds the shared state too: if it ever has to be left
    // behind, what it uses stays alive.
    worker_ = std::thread([shared = shared_] {
        shared->Run();
        {
            std::lock_guard lock(shared->mutex);
            shared->exited = true;
        }
        shared->changed.notify_all();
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

uint64_t Engine::SpeakDescribed(std::string_view cp932, std::string_view afterCp932)
{
    Cp932Decoder decoder;
    return Enqueue(DescribedText(decoder.ToUtf8(cp932), decoder.ToUtf8(afterCp932)), true);
}

uint64_t Engine::Enqueue(std::string text, bool utf8)
{
    if (text.empty())
        return 0;
    uint64_t serial;
    {
        std::lock_guard lock(shared_->mutex);
        Shared& shared = *shared_;
        if (!shared.Accepting())
            return 0;
        serial = shared.nextSerial++;
        const double seconds = EstimatedSeconds(text, utf8, shared.settings.rate);
        shared.Post({WorkItem::Kind::Speak, {serial, std::move(text), utf8, seconds}});
        const auto full = [&] {
            return shared.queuedUtterances > kMaxQueued
                || (!shared.settings.interruptOnKey && shared.queuedUtterances > 1
                    && shared.queuedSeconds > kMaxWaitingSeconds);
        };
        while (full())
            shared.DropOldestUtterance();
    }
    shared_->changed.notify_all();
    return serial;
}

void Engine::Interrupt()
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->DropUtterances();
        shared_->cancelBelow.store(shared_->nextSerial, std::memory_order_release);
        if (shared_->sink && shared_->playing != 0)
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
    {
        std::lock_guard lock(shared_->mutex);
        shared_->settings = settings;
        if (shared_->Accepting())
            shared_->Post({WorkItem::Kind::WarmVoice});
    }
    shared_->changed.notify_all();
}

void Engine::SetDictionary(const PronunciationDictionary& dictionary)
{
    auto copy = std::make_shared<const PronunciationDictionary>(dictionary);
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->Accepting())
            shared_->Post({WorkItem::Kind::SetDictionary, {}, std::move(copy)});
    }
    shared_->changed.notify_all();
}

void Engine::LoadDictionary(std::string path)
{
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->Accepting())
            shared_->Post({WorkItem::Kind::ReadDictionary, {}, {}, std::move(path)});
    }
    shared_->changed.notify_all();
}

bool Engine::JTalkInstalled() const
{
    return shared_->jtalkInstallation.has_value();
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
        return (shared_->started && shared_->work.empty() && shared_->playing == 0)
            || shared_->exited;
    });
}

bool Engine::Shutdown(std::chrono::milliseconds grace)
{
    if (shutDown_)
        return true;
    shutDown_ = true;
    std::unique_lock lock(shared_->mutex);
    if (!shared_->silent)
        shared_->Post({WorkItem::Kind::Stop});
    shared_->stopping = true;
    shared_->changed.notify_all();
    const auto exited = [&] { return shared_->exited; };
    if (shared_->changed.wait_for(lock, grace, exited)) {
        lock.unlock();
        worker_.join();
        return true;
    }
    // What waits is dropped, all but the stop.
    shared_->DropUtterances();
    shared_->work.clear();
    shared_->work.push_back({WorkItem::Kind::Stop});
    shared_->cancelBelow.store(UINT64_MAX, std::memory_order_release);
    if (shared_->sink)
        shared_->sink->Abort();
    shared_->changed.notify_all();
    if (shared_->changed.wait_for(lock, kStopTimeout, exited)) {
        lock.unlock();
        worker_.join();
        return true;
    }
    // Stuck in the sound device: no thread is cancelled (one cancelled inside
    // espeak-ng or the sound library could leave their locks held). The
    // worker is left to finish on its own; it holds the shared state, and the
    // engine's code stays mapped for the life of the process.
    lock.unlock();
    worker_.detach();
    std::fprintf(stderr, "vclib: the sound device did not stop; speech was cut off\n");
    return false;
}

}  // namespace vclib
