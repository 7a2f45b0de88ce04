// The engine: utterances queued by the caller and spoken in order on a worker
// thread (text stages, synthesis, the sink), so that Speak copies its text
// and returns at once. An interruption stops what plays and drops what
// waits.
#pragma once

#include "audio/audio_sink.h"
#include "text/dictionary.h"
#include "voices/jtalk.h"
#include "voices/settings.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace vclib {

class Engine
{
public:
    // Initialises espeak-ng and MeCab and starts the worker, which loads the
    // voices and opens the sink: nothing here waits for a voice's data or
    // for the sound device. Without a sink, or without espeak-ng, it says so
    // once on standard error and the engine stays silent; a sound device
    // that does not answer is given up for the utterance that waits for it
    // and tried again at the next (also said once). jtalk is the Open JTalk
    // to speak with, none when it is not installed; where it fails,
    // espeak-ng speaks. savedPhrases: the file that keeps the first
    // utterance's samples across runs (saved_phrases.h), none when empty.
    Engine(std::unique_ptr<AudioSink> sink, const Settings& settings,
           const PronunciationDictionary& dictionary, std::string mecabDictionary,
           std::optional<JTalkInstallation> jtalk = JTalkInstallation::Find(),
           std::string savedPhrases = {});
    // Shuts down with the grace of Shutdown, when that was not called.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Queues a code page 932 text (the editor's) or a UTF-8 text (the
    // engine's own dialogs). Returns the utterance's serial number, which
    // grows with every call, or 0 when nothing was queued (silent engine,
    // empty text, shut down).
    uint64_t Speak(std::string_view cp932);
    uint64_t SpeakUtf8(std::string_view utf8);
    // Queues a code page 932 text followed by a description of each of its
    // kanji, then a second text (DescribedText), as one utterance.
    uint64_t SpeakDescribed(std::string_view cp932, std::string_view afterCp932);

    // Stops the utterance being spoken and drops those waiting; utterances
    // queued afterwards play.
    void Interrupt();
    // A key was pressed in the application: interrupts, unless the settings
    // turn that off.
    void KeyPressed();

    Settings CurrentSettings() const;
    void SetSettings(const Settings& settings);
    void SetDictionary(const PronunciationDictionary& dictionary);
    // Reads the user's dictionary from a file on the worker, before the
    // next utterance, so that a large one does not hold up the caller.
    void LoadDictionary(std::string path);

    // Whether the engine has Open JTalk to speak with.
    bool JTalkInstalled() const;
    // True once the worker is ready and has found no output.
    bool Silent() const;
    // Waits until the worker has started and nothing is queued or playing.
    bool WaitIdle(std::chrono::milliseconds timeout) const;

    // Lets the queue play for at most grace, then cancels the sound and
    // stops the worker; never waits much longer than grace. False when the
    // worker did not stop (stuck in the sound device): it is then left
    // running on its own, with the synthesiser, and must be left alone.
    bool Shutdown(std::chrono::milliseconds grace);

    // Room for the goodbye's synthesis at the voice's own rate on a busy
    // machine, and its playing.
    static constexpr std::chrono::milliseconds kUnloadGrace {4000};

private:
    struct Shared;
    uint64_t Enqueue(std::string text, bool utf8);

    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    bool shutDown_ = false;
};

}  // namespace vclib
