#include "jtalk.h"

#include "sentences.h"
#include "utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#ifndef VCLIB_JTALK_DICTIONARY
#define VCLIB_JTALK_DICTIONARY "/var/lib/mecab/dic/open-jtalk/naist-jdic"
#endif
#ifndef VCLIB_JTALK_VOICE
#define VCLIB_JTALK_VOICE \
    "/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice"
#endif

namespace vclib {

namespace {

// open_jtalk reads one line of at most 1023 bytes; a longer text is spoken
// in parts cut after punctuation or a space.
constexpr size_t kMaxLineBytes = 1000;

// Samples quieter than this (about 1% of full scale) before the first and
// after the last louder one are the silence Open JTalk puts around speech.
constexpr int kSilence = 300;
constexpr int kMarginMs = 10;

// The pauses put back between trimmed parts, the margins kept around each
// part included: between sentences a little shorter than Open JTalk's own
// (440 to 530 ms), and after 、 what it makes there itself.
constexpr int kSentencePauseMs = 400;
constexpr int kCommaPauseMs = 450;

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

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

uint32_t Le(const std::string& bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// The samples of a mono 16-bit WAV file at the given rate; false for anything
// else.
bool ParseWav(const std::string& bytes, int sampleRate, std::vector<int16_t>& samples)
{
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return false;
    bool format = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = std::min<size_t>(Le(bytes, at + 4, 4), bytes.size() - at - 8);
        if (id == "fmt " && size >= 16)
            format = Le(bytes, at + 8, 2) == 1 && Le(bytes, at + 10, 2) == 1
                && static_cast<int>(Le(bytes, at + 12, 4)) == sampleRate
                && Le(bytes, at + 22, 2) == 16;
        if (id == "data") {
            if (!format)
                return false;
            samples.resize(size / 2);
            std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 2);
            return true;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

// The speech without the silence around it, a few milliseconds kept.
std::span<const int16_t> Trimmed(const std::vector<int16_t>& samples, int sampleRate)
{
    const auto loud = [](int16_t s) { return std::abs(static_cast<int>(s)) > kSilence; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end())
        return {};
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    const auto margin = static_cast<ptrdiff_t>(sampleRate * kMarginMs / 1000);
    const auto begin = samples.begin() + std::max<ptrdiff_t>(0, first - samples.begin() - margin);
    const auto end = last + std::min<ptrdiff_t>(margin, samples.end() - last);
    return {&*begin, static_cast<size_t>(end - begin)};
}

// The silence that follows a part, less the margins its trimming kept.
size_t PauseSamples(SpeechPart::Pause pause, int sampleRate)
{
    const int ms = pause == SpeechPart::Pause::Sentence ? kSentencePauseMs
        : pause == SpeechPart::Pause::Comma             ? kCommaPauseMs
                                                        : 2 * kMarginMs;
    return static_cast<size_t>(sampleRate) * static_cast<size_t>(ms - 2 * kMarginMs) / 1000;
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
std::vector<std::string> JTalkVoice::Arguments(const Settings& settings) const
{
    const double speed = static_cast<double>(settings.rate) / Settings::kDefaultRate;
    const double halfTones = (settings.pitch - Settings::kDefaultPitch) * 6.0
        / (Settings::kMaxPitch - Settings::kDefaultPitch);
    const double decibels = settings.volume > 0
        ? 20 * std::log10(settings.volume / double(Settings::kDefaultVolume))
        : -60;
    return {installation_.program,
            "-x",
            installation_.dictionary,
            "-m",
            installation_.voice,
            "-s",
            std::to_string(format_ ? format_->sampleRate : 0),
            "-p",
            std::to_string(format_ ? format_->framePeriod : 0),
            "-r",
            Number(speed),
            "-fm",
            Number(halfTones),
            "-g",
            Number(decibels),
            "-ow",
            "/dev/stdout"};
}

void JTalkVoice::Warm(const Settings& settings)
{
    const auto arguments = Arguments(settings);
    if (warm_ && arguments == warmArguments_)
        return;
    warm_.reset();
    warm_ = ChildProcess::Start(arguments, error_);
    warmArguments_ = warm_ ? arguments : std::vector<std::string>();
}

std::unique_ptr<ChildProcess> JTalkVoice::TakeProcess(const Settings& settings)
{
    Warm(settings);
    auto process = std::move(warm_);
    // The next utterance's process loads while this one synthesises.
    warmArguments_.clear();
    Warm(settings);
    return process;
}

std::string JTalkVoice::Text(const Segments& segments)
{
    std::string text = JoinedText(segments);
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

std::unique_ptr<ChildProcess> JTalkVoice::Launch(const std::string& text, const Settings& settings)
{
    if (!format_) {
        error_ = "the voice " + installation_.voice + " could not be read";
        return nullptr;
    }
    auto process = TakeProcess(settings);
    if (process && !process->Send(text + "\n")) {
        error_ = "open_jtalk did not take the text";
        process.reset();
    }
    return process;
}

// Each part's process is given its text before the part before it plays, so
// that it synthesises meanwhile. Each part goes to the sink whole, after the
// pause that ends the part before it.
Synthesizer::Outcome JTalkVoice::Speak(const Segments& segments, const Settings& settings,
                                       const SampleSink& sink, const StopCheck& stopped)
{
    const std::vector<SpeechPart> parts = SpeechParts(JoinedText(segments), kMaxLineBytes);
    if (parts.empty())
        return Outcome::Spoken;
    const int rate = SampleRate();
    auto process = Launch(parts[0].text, settings);
    for (size_t part = 0; part < parts.size(); ++part) {
        if (!process)
            return part == 0 ? Outcome::Failed : Outcome::Stopped;
        std::string wav;
        const auto result = process->ReadAll(wav, stopped);
        if (result == ChildProcess::Result::Stopped)
            return Outcome::Stopped;
        std::vector<int16_t> samples;
        if (result != ChildProcess::Result::Exited || !ParseWav(wav, rate, samples)) {
            error_ = "open_jtalk failed";
            return part == 0 ? Outcome::Failed : Outcome::Stopped;
        }
        const bool last = part + 1 == parts.size();
        process = last ? nullptr : Launch(parts[part + 1].text, settings);
        if (part > 0) {
            const std::vector<int16_t> pause(PauseSamples(parts[part - 1].after, rate), 0);
            if (stopped() || !sink(pause))
                return Outcome::Stopped;
        }
        if (stopped())
            return Outcome::Stopped;
        // A sink that stops taking the last part has been handed all of it.
        if (!sink(Trimmed(samples, rate)))
            return last ? Outcome::Spoken : Outcome::Stopped;
    }
    return Outcome::Spoken;
}

std::string JTalkVoice::Pronounce(const Segments& segments, const Settings& settings)
{
    char trace[] = "/tmp/vclib-jtalk-XXXXXX";
    const int fd = mkstemp(trace);
    if (fd < 0) {
        error_ = "no temporary file for open_jtalk's analysis";
        return {};
    }
    close(fd);
    auto arguments = Arguments(settings);
    arguments.back() = "/dev/null";  // no audio
    arguments.insert(arguments.end(), {"-ot", trace});
    std::string pronunciation;
    std::string ignored;
    auto process = ChildProcess::Start(arguments, error_);
    if (process && process->Send(Text(segments) + "\n")
        && process->ReadAll(ignored, [] { return false; }) == ChildProcess::Result::Exited) {
        std::string content;
        if (std::FILE* file = std::fopen(trace, "rb")) {
            char buffer[4096];
            size_t got;
            while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
                content.append(buffer, got);
            std::fclose(file);
        }
        // "[Text analysis result]" and then a line per word; the 10th
        // comma-separated field is its pronunciation, accent marks (’) aside.
        const size_t start = content.find("[Text analysis result]");
        std::string_view rest =
            start == std::string::npos ? "" : std::string_view(content).substr(start);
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
    } else if (error_.empty()) {
        error_ = "open_jtalk failed";
    }
    std::remove(trace);
    return pronunciation;
}

}  // namespace vclib
