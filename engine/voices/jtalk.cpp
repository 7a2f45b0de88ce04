#include "voices/jtalk.h"

#include "text/utf8.h"
#include "voices/sentences.h"
#include "voices/silence_trimmer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vclib {

namespace {

// open_jtalk reads one line of at most 1023 bytes; a longer text is spoken
// in parts cut after punctuation or a space.
constexpr size_t kMaxLineBytes = 1000;

// The pauses put back between trimmed parts, the margins kept around each
// part included: between sentences a little shorter than Open JTalk's own
// (440 to 530 ms), and after 、 what it makes there itself.
constexpr int kSentencePauseMs = 400;
constexpr int kCommaPauseMs = 450;

// The silence kept before and after each part when it is voiced: what the
// trimming keeps, and room for the voice's onset.
constexpr int kEdgeSilenceMs = 50;

// The analysing run's vocoder: five samples a frame, at eight times the
// speed, where each state of the voice lasts one frame or little more (its
// labels are the same at every speed).
constexpr int kAnalysisRate = 1000;
constexpr int kAnalysisFramePeriod = 5;
constexpr int kAnalysisSpeed = 8;

// How often the worker looks at the stop check while a part is made.
constexpr std::chrono::milliseconds kStopPoll {5};

bool IsFile(const std::string& path, bool executable)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)
        && (!executable || access(path.c_str(), X_OK) == 0);
}

std::string OnPath(const char* program)
{
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (true) {
        const size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        if (!folder.empty() && folder[0] == '/') {
            std::string candidate = std::string(folder) + "/" + program;
            if (IsFile(candidate, true))
                return candidate;
        }
        if (colon == std::string_view::npos)
            return {};
        rest.remove_prefix(colon + 1);
    }
}

// The silence that follows a part, less the margins its trimming kept.
size_t PauseSamples(SpeechPart::Pause pause, int sampleRate)
{
    const int ms = pause == SpeechPart::Pause::Sentence ? kSentencePauseMs
        : pause == SpeechPart::Pause::Comma             ? kCommaPauseMs
                                                        : 2 * SilenceTrimmer::kMarginMs;
    return static_cast<size_t>(sampleRate) * static_cast<size_t>(ms - 2 * SilenceTrimmer::kMarginMs)
        / 1000;
}

}  // namespace

std::optional<JTalkInstallation> JTalkInstallation::Find()
{
    JTalkInstallation found {OnPath("open_jtalk"), VCLIB_JTALK_DICTIONARY, VCLIB_JTALK_VOICE};
    if (found.program.empty() || !IsFile(found.dictionary + "/sys.dic", false)
        || !IsFile(found.voice, false))
        return std::nullopt;
    return found;
}

JTalkVoice::JTalkVoice(JTalkInstallation installation)
    : installation_(std::move(installation))
    , format_(ReadVoiceFormat(installation_.voice))
{ }

// Rate, pitch and volume as Open JTalk's speed, half-tones and gain.
JTalkControls JTalkVoice::Controls(const Settings& settings)
{
    JTalkControls controls;
    controls.speed = static_cast<double>(settings.rate) / Settings::kDefaultRate;
    controls.halfTones = (settings.pitch - Settings::kDefaultPitch) * 6.0
        / (Settings::kMaxPitch - Settings::kDefaultPitch);
    controls.decibels = settings.volume > 0
        ? 20 * std::log10(settings.volume / double(Settings::kDefaultVolume))
        : -60;
    return controls;
}

// The analysis alone is wanted, but open_jtalk also synthesises before it
// writes it: at a tiny rate and a high speed that costs next to nothing.
std::vector<std::string> JTalkVoice::AnalysisArguments() const
{
    return {installation_.program,
            "-x",
            installation_.dictionary,
            "-m",
            installation_.voice,
            "-s",
            std::to_string(kAnalysisRate),
            "-p",
            std::to_string(kAnalysisFramePeriod),
            "-r",
            std::to_string(kAnalysisSpeed),
            "-ot",
            "/dev/stdout"};
}

std::vector<std::string> JTalkVoice::Labels(std::string_view trace)
{
    std::vector<std::string> labels;
    const size_t start = trace.find("[Output label]\n");
    if (start == std::string_view::npos)
        return labels;
    std::string_view rest = trace.substr(start + std::strlen("[Output label]\n"));
    while (!rest.empty()) {
        const size_t newline = rest.find('\n');
        std::string_view line = rest.substr(0, newline);
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        if (line.empty() || line[0] == '[')
            break;
        // "start end label"
        for (int field = 0; field < 2; ++field)
            line.remove_prefix(std::min(line.size(), line.find(' ') + 1));
        if (line.empty() || line.find(' ') != std::string_view::npos) {
            labels.clear();  // not a trace of this format
            break;
        }
        labels.emplace_back(line);
    }
    return labels;
}

// The labels' section ends with an empty line.
bool JTalkVoice::HoldsTheLabels(std::string_view trace)
{
    const size_t start = trace.find("[Output label]\n");
    return start != std::string_view::npos && trace.find("\n\n", start) != std::string_view::npos;
}

// The voice loads on a thread of its own while the process starts and the
// sound device opens.
void JTalkVoice::Warm(const Settings&)
{
    if (!warm_)
        warm_ = ChildProcess::Start(AnalysisArguments(), error_);
    if (!vocoder_ && !loading_.valid())
        loading_ = std::async(std::launch::async, [voice = installation_.voice] {
            Loaded loaded;
            loaded.vocoder = HtsVocoder::Load(voice, loaded.error);
            return loaded;
        });
}

bool JTalkVoice::LoadVocoder()
{
    if (!vocoder_ && loading_.valid()) {
        Loaded loaded = loading_.get();
        vocoder_ = std::move(loaded.vocoder);
        if (!vocoder_)
            error_ = loaded.error;
    } else if (!vocoder_) {
        vocoder_ = HtsVocoder::Load(installation_.voice, error_);
    }
    if (vocoder_ && format_ && vocoder_->SampleRate() != format_->sampleRate) {
        error_ = "the voice " + installation_.voice + " changed";
        vocoder_.reset();
    }
    return vocoder_ != nullptr;
}

std::unique_ptr<ChildProcess> JTalkVoice::TakeProcess()
{
    if (!warm_)
        warm_ = ChildProcess::Start(AnalysisArguments(), error_);
    auto process = std::move(warm_);
    // The next utterance's process loads while this one is analysed.
    warm_ = ChildProcess::Start(AnalysisArguments(), error_);
    return process;
}

std::string JTalkVoice::Text(const Segments& segments)
{
    std::string text = JoinedText(segments);
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

std::unique_ptr<ChildProcess> JTalkVoice::Launch(const std::string& text)
{
    auto process = TakeProcess();
    if (process && !process->Send(text + "\n")) {
        error_ = "open_jtalk did not take the text";
        process.reset();
    }
    return process;
}

// What the thread that makes the parts hands the worker: the blocks of each
// part's trimmed samples in order, each part's end, a failure, or the end.
struct JTalkVoice::Parts
{
    struct Block
    {
        size_t part;
        std::vector<int16_t> samples;
        bool last;  // of its part
    };
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Block> ready;
    size_t begun = 0;  // the parts the worker has begun to take
    bool failed = false;  // after the blocks in ready
    bool ended = false;  // the maker has returned
    std::atomic<bool> cancelled {false};
    // The vocoder once it is in use, for the worker to stop it.
    std::atomic<HtsVocoder*> vocoder {nullptr};

    // A part is made while the one before it plays, at most two ahead of
    // the one the worker is in: waits for that; false once cancelled.
    bool AwaitTurn(size_t part)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return part < begun + 2 || cancelled; });
        return !cancelled;
    }
    bool Hand(size_t part, std::vector<int16_t> samples, bool last)
    {
        std::lock_guard lock(mutex);
        if (cancelled)
            return false;
        ready.push_back({part, std::move(samples), last});
        changed.notify_all();
        return true;
    }
    void Fail() { Tell(failed); }
    // The maker's last word.
    void End() { Tell(ended); }
    void Cancel()
    {
        std::lock_guard lock(mutex);
        cancelled = true;
        changed.notify_all();
    }
    void Tell(bool& flag)
    {
        std::lock_guard lock(mutex);
        flag = true;
        changed.notify_all();
    }
    void WaitForEnd()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return ended; });
    }
};

// Each part's process is given its text before the part before it is
// voiced, so that it analyses meanwhile; a part's blocks are handed on as
// the vocoder makes them.
void JTalkVoice::MakeParts(const std::vector<SpeechPart>& parts, const JTalkControls& controls,
                           Parts& made)
{
    const auto cancelled = [&] { return made.cancelled.load(); };
    SilenceTrimmer trimmer(SampleRate());
    auto process = Launch(parts[0].text);
    for (size_t part = 0; part < parts.size(); ++part) {
        if (!process)
            return made.Fail();
        // Once its labels have come, the process is not waited for: what it
        // writes after them, and its clearing up, take longer than they do.
        std::string trace;
        const auto result = process->ReadUntil(trace, HoldsTheLabels, cancelled);
        if (result == ChildProcess::Result::Stopped)
            return;
        const std::vector<std::string> labels = Labels(trace);
        if (result == ChildProcess::Result::Failed || labels.empty()) {
            error_ = "open_jtalk failed";
            return made.Fail();
        }
        process = part + 1 == parts.size() ? nullptr : Launch(parts[part + 1].text);
        if (!LoadVocoder())
            return made.Fail();
        if (!made.vocoder) {
            vocoder_->Resume();
            made.vocoder = vocoder_.get();
        }
        if (!made.AwaitTurn(part))
            return;
        const auto hand = [&](std::span<const int16_t> block) {
            std::vector<int16_t> heard = trimmer.Add(block);
            return heard.empty() || made.Hand(part, std::move(heard), false);
        };
        if (!vocoder_->Synthesize(labels, controls, kEdgeSilenceMs, hand)) {
            trimmer.Finish();
            if (cancelled())
                return;
            error_ = "the voice made no sound";
            return made.Fail();
        }
        if (!made.Hand(part, trimmer.Finish(), true))
            return;
    }
}

// Each part goes to the sink block by block, after the pause that ends the
// part before it. Once the last part has begun, a stop (or the sink refusing
// a block) leaves the rest of it to be made and handed to the sink all the
// same, when the utterance is short enough for the utterance cache: the sink
// keeps what it no longer plays.
Synthesizer::Outcome JTalkVoice::Speak(const Segments& segments, const Settings& settings,
                                       const SampleSink& sink, const StopCheck& stopped)
{
    const std::vector<SpeechPart> parts = SpeechParts(JoinedText(segments), kMaxLineBytes);
    if (parts.empty())
        return Outcome::Spoken;
    if (!format_) {
        error_ = "the voice " + installation_.voice + " could not be read";
        return Outcome::Failed;
    }
    const int rate = SampleRate();
    // Detached, sharing what it makes, and waited for through it: a worker
    // that never comes back from the sink leaves no thread behind to be
    // joined.
    const auto shared = std::make_shared<Parts>();
    Parts& made = *shared;
    std::thread([this, shared, parts, controls = Controls(settings)] {
        MakeParts(parts, controls, *shared);
        shared->End();
    }).detach();
    // Ends the maker (its process killed, its vocoder stopped) and waits for it.
    const auto end = [&](Outcome outcome) {
        made.Cancel();
        if (HtsVocoder* vocoder = made.vocoder)
            vocoder->Stop();
        made.WaitForEnd();
        return outcome;
    };
    const size_t keptAfterStop = static_cast<size_t>(rate) * kKeptSeconds;
    size_t given = 0;  // the samples handed to the sink
    bool lastBegun = false;  // the sink has been handed some of the last part
    bool keeping = false;  // what is still made is for the sink to keep
    size_t paused = 0;  // the last part the pause before it was given for
    // A stop ends the utterance, unless its last part has begun: that is
    // then made to its end for the sink to keep.
    const auto ends = [&] {
        if (!keeping && stopped())
            keeping = lastBegun;
        return !keeping && stopped();
    };
    for (size_t part = 0; part < parts.size();) {
        Parts::Block block;
        {
            std::unique_lock lock(made.mutex);
            while (made.ready.empty() && !made.failed) {
                lock.unlock();
                if (ends())
                    return end(Outcome::Stopped);
                lock.lock();
                made.changed.wait_for(lock, kStopPoll,
                                      [&] { return !made.ready.empty() || made.failed; });
            }
            if (made.ready.empty()) {
                lock.unlock();
                return end(given > 0 ? Outcome::Stopped : Outcome::Failed);
            }
            block = std::move(made.ready.front());
            made.ready.pop_front();
            made.begun = std::max(made.begun, block.part + 1);
        }
        made.changed.notify_all();
        if (block.part > 0 && paused != block.part) {
            paused = block.part;
            const std::vector<int16_t> pause(PauseSamples(parts[block.part - 1].after, rate), 0);
            given += pause.size();
            if (ends() || !sink(pause))
                return end(Outcome::Stopped);
        }
        if (ends())
            return end(Outcome::Stopped);
        const bool inLastPart = block.part + 1 == parts.size();
        if (!block.samples.empty()) {
            given += block.samples.size();
            const bool taken = sink(block.samples);
            if (!taken && !keeping && !inLastPart)
                return end(Outcome::Stopped);
            keeping = keeping || !taken;
            lastBegun = lastBegun || inLastPart;
        }
        if (keeping && given > keptAfterStop)
            return end(Outcome::Stopped);
        part += block.last ? 1 : 0;
    }
    return end(Outcome::Spoken);
}

std::string JTalkVoice::Pronounce(const Segments& segments, const Settings&)
{
    std::string trace;
    auto process = ChildProcess::Start(AnalysisArguments(), error_);
    if (!process || !process->Send(Text(segments) + "\n")
        || process->ReadAll(trace, [] { return false; }) != ChildProcess::Result::Exited) {
        if (error_.empty())
            error_ = "open_jtalk failed";
        return {};
    }
    // "[Text analysis result]" and then a line per word; the 10th
    // comma-separated field is its pronunciation, accent marks (’) aside.
    std::string pronunciation;
    const size_t start = trace.find("[Text analysis result]");
    std::string_view rest = start == std::string::npos ? "" : std::string_view(trace).substr(start);
    rest.remove_prefix(std::min(rest.size(), rest.find('\n') + 1));
    while (!rest.empty()) {
        const size_t newline = rest.find('\n');
        const std::string_view line = rest.substr(0, newline);
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        if (line.empty() || line[0] == '[')
            break;
        size_t field = 0, begin = 0;
        for (size_t i = 0; i <= line.size(); ++i) {
            if (i < line.size() && line[i] != ',')
                continue;
            if (field++ == 9) {
                std::string word(line.substr(begin, i - begin));
                for (size_t mark; (mark = word.find("’")) != std::string::npos;)
                    word.erase(mark, std::strlen("’"));
                pronunciation += word;
                break;
            }
            begin = i + 1;
        }
    }
    return pronunciation;
}

}  // namespace vclib
