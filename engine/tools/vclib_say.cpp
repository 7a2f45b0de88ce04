// vclib-say: speaks a text with the user's settings and voice, as the editor's
// engine would, or prints what the voice will say for it, for tuning the
// pronunciation dictionary.
//
//   vclib-say [--cp932] [--voice jtalk|espeak] [--reading | --wav FILE] [TEXT...]
//
// The text is the arguments joined by spaces, else standard input; UTF-8, or
// code page 932 with --cp932. --reading prints the katakana on one line;
// --wav writes the audio to FILE instead of playing it.
#include "audio/pcaudio_sink.h"
#include "audio/wav_sink.h"
#include "files/dictionary_file.h"
#include "files/settings_file.h"
#include "host/engine.h"
#include "host/reading.h"
#include "text/cp932.h"
#include "text/kanji_reader.h"
#include "text/pipeline.h"
#include "voices/espeak.h"
#include "voices/espeak_voice.h"
#include "voices/jtalk.h"
#include "voices/settings.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace vclib;

// An empty wav means that --wav was not given, and an unset voice keeps the one from the settings
// file. The text holds the bytes as they came in, so cp932 has to go with it wherever it is used.
struct Options
{
    bool cp932 = false;
    bool reading = false;
    std::string wav;
    std::optional<VoiceChoice> voice;
    std::string text;
};

int Usage()
{
    std::fprintf(stderr,
                 "usage: vclib-say [--cp932] [--voice jtalk|espeak] [--reading | --wav FILE] "
                 "[TEXT...]\n");
    return 2;
}

// Returns nothing for a command line that main answers with the usage text. An option without its
// value, or --voice with an unknown one, matches none of its own branches and ends at the test for
// a leading "--", which refuses it: "--voice foo" and a final "--wav" both fail there.
std::optional<Options> Parse(int argc, char** argv)
{
    Options options;
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--cp932")
            options.cp932 = true;
        else if (arg == "--reading")
            options.reading = true;
        else if (arg == "--wav" && i + 1 < argc)
            options.wav = argv[++i];
        else if (arg == "--voice" && i + 1 < argc && std::strcmp(argv[i + 1], "jtalk") == 0)
            options.voice = VoiceChoice::JTalk, ++i;
        else if (arg == "--voice" && i + 1 < argc && std::strcmp(argv[i + 1], "espeak") == 0)
            options.voice = VoiceChoice::Espeak, ++i;
        else if (arg == "--")
            words.insert(words.end(), argv + i + 1, argv + argc), i = argc;
        else if (arg.starts_with("--"))
            return std::nullopt;
        else
            words.push_back(arg);
    }
    if (options.reading && !options.wav.empty())
        return std::nullopt;
    // Standard input is read only when there is no word at all; a lone "" argument is a word and
    // gives an empty text without waiting for input. Line ends at the very end, such as echo adds,
    // are not part of the text.
    if (words.empty()) {
        options.text.assign(std::istreambuf_iterator<char>(std::cin), {});
        while (!options.text.empty()
               && (options.text.back() == '\n' || options.text.back() == '\r'))
            options.text.pop_back();
    }
    // The blank depends on the text so far, not on the position: "a" and "b" give "a b", while
    // empty words at the front add no blank.
    for (const auto& word : words)
        options.text += (options.text.empty() ? "" : " ") + word;
    return options;
}

// Prints what the chosen voice will say; Open JTalk failing, espeak-ng's.
int PrintReading(const std::string& utf8, const Settings& settings)
{
    KanjiReader reader(VCLIB_MECAB_DICTIONARY);
    Pipeline pipeline(reader, {}, &Espeak::EnglishPhonemes);
    pipeline.SetDictionary(ReadDictionaryFile(DictionaryPath()));
    pipeline.SetHomographs(ReadHomographsFile(HomographsPathBeside(DictionaryPath())));
    EspeakVoice espeak;
    const auto installation = JTalkInstallation::Find();
    std::string reading;
    // Without an installation the reading falls to espeak-ng with no message. An empty reading
    // counts as a failure of Open JTalk only when there was text to read, so an empty text is not
    // reported.
    if (settings.voice != VoiceChoice::Espeak && installation) {
        JTalkVoice jtalk(*installation);
        reading = Reading(pipeline, jtalk, utf8, settings);
        if (reading.empty() && !utf8.empty())
            std::fprintf(stderr, "vclib-say: %s; espeak-ng's reading instead\n",
                         jtalk.Error().c_str());
    }
    if (reading.empty())
        reading = Reading(pipeline, espeak, utf8, settings);
    std::printf("%s\n", reading.c_str());
    return 0;
}

// Keeps every sample, for one WAV file at the end.
class CollectingSink : public AudioSink
{
public:
    bool Open(int sampleRate, std::string&) override
    {
        sampleRate_ = sampleRate;
        return true;
    }
    // Begin, End and Abort leave samples_ alone, so utterances follow each other in one run and
    // whatever was written before an abort still reaches the file.
    void Begin(uint64_t) override { }
    bool Write(std::span<const int16_t> samples) override
    {
        std::lock_guard lock(mutex_);
        samples_.insert(samples_.end(), samples.begin(), samples.end());
        return true;
    }
    void End(bool) override { }
    void Abort() override { }
    void Close() override { }

    bool Save(const std::string& path)
    {
        std::lock_guard lock(mutex_);
        return WriteWavFile(path, sampleRate_, samples_);
    }

private:
    int sampleRate_ = 0;
    // Guards samples_, so that Write and Save may be called from different threads.
    std::mutex mutex_;
    std::vector<int16_t> samples_;
};

int Speak(const Options& options, const Settings& settings)
{
    // Borrowed: the sink itself is moved into the engine, so this may be used only while the
    // engine lives, as Save does below. It stays null unless --wav was given.
    CollectingSink* collected = nullptr;
    std::unique_ptr<AudioSink> sink;
    const char* wavDirectory = std::getenv("VCLIB_WAV_DIR");
    if (!options.wav.empty()) {
        auto collecting = std::make_unique<CollectingSink>();
        collected = collecting.get();
        sink = std::move(collecting);
    } else if (wavDirectory && *wavDirectory) {
        sink = std::make_unique<WavSink>(wavDirectory);
    } else {
        sink = std::make_unique<PcaudioSink>();
    }
    Engine engine(std::move(sink), settings, {}, VCLIB_MECAB_DICTIONARY);
    engine.LoadDictionary(DictionaryPath());
    // The engine gets the bytes as they were given; the UTF-8 that main converts serves only the
    // reading.
    if (options.cp932)
        engine.Speak(options.text);
    else
        engine.SpeakUtf8(options.text);
    // The order matters: wait for the speech, ten minutes at most, then take the result, shut
    // down, and only then save what the sink has collected.
    engine.WaitIdle(std::chrono::minutes(10));
    const bool silent = engine.Silent();
    engine.Shutdown(Engine::kUnloadGrace);
    if (collected && !collected->Save(options.wav)) {
        std::fprintf(stderr, "vclib-say: cannot write %s\n", options.wav.c_str());
        return 1;
    }
    return silent ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto options = Parse(argc, argv);
    if (!options)
        return Usage();
    Settings settings = ReadSettingsFile(SettingsPath());
    // Overrides the settings for this run only; nothing is written back to the settings file.
    if (options->voice)
        settings.voice = *options->voice;
    const std::string utf8 = options->cp932 ? Cp932Decoder().ToUtf8(options->text) : options->text;
    if (options->reading)
        return PrintReading(utf8, settings);
    return Speak(*options, settings);
}
