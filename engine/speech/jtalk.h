// The Open JTalk voice: Debian's open_jtalk program, which has pitch accents
// and reads numbers, dates and counters as Japanese. Debian ships no library
// of it, so each utterance is one run of the program: a process is started
// ahead of need with the dictionary, the voice and the settings, and waits on
// its standard input, so that an utterance pays only its synthesis. The
// worker owns it: a stop kills it and drops its output, and the next process
// is started at once. It synthesises at the voice's own sampling rate and
// frame period, read from the voice file.
#pragma once

#include "child_process.h"
#include "synthesizer.h"
#include "voice_format.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vclib {

struct JTalkInstallation
{
    std::string program;  // open_jtalk
    std::string dictionary;  // the MeCab dictionary folder of Open JTalk
    std::string voice;  // an .htsvoice file

    // open_jtalk found on PATH with the dictionary and the voice Debian's
    // packages install; nullopt when any of them is missing.
    static std::optional<JTalkInstallation> Find();
};

class JTalkVoice : public Synthesizer
{
public:
    // Reads the voice's format from its file.
    explicit JTalkVoice(JTalkInstallation installation);

    TextTarget Target() const override { return TextTarget::Written; }
    // The voice's own rate; 0 when its file could not be read (every Speak
    // then fails).
    int SampleRate() const override { return format_ ? format_->sampleRate : 0; }
    // Makes sure a process with these settings waits for the next utterance.
    void Warm(const Settings& settings);
    Outcome Speak(const Segments& segments, const Settings& settings, const SampleSink& sink,
                  const StopCheck& stopped) override;
    // The pronunciation of Open JTalk's own analysis of the text.
    std::string Pronounce(const Segments& segments, const Settings& settings) override;
    // Why the last Speak or Pronounce failed.
    const std::string& Error() const { return error_; }

    // The text open_jtalk is given for segments, one line.
    static std::string Text(const Segments& segments);

private:
    std::vector<std::string> Arguments(const Settings& settings) const;
    std::unique_ptr<ChildProcess> TakeProcess(const Settings& settings);
    // A process that has been given text and synthesises it; nullptr when
    // none could be started.
    std::unique_ptr<ChildProcess> Launch(const std::string& text, const Settings& settings);

    JTalkInstallation installation_;
    std::optional<VoiceFormat> format_;
    std::unique_ptr<ChildProcess> warm_;
    std::vector<std::string> warmArguments_;
    std::string error_;
};

}  // namespace vclib
