// The Open JTalk voice, which has pitch accents and reads numbers, dates and
// counters as Japanese. Debian ships no library of its text analysis, so
// each part of an utterance is one run of the open_jtalk program, for its
// labels only: a process is started ahead of need with the dictionary and
// waits on its standard input. The labels are spoken in process by the
// voice's vocoder (hts_vocoder.h), at the voice's own rate and frame period,
// with the long silence Open JTalk puts around them cut short before it is
// made. The worker owns it: a stop kills the process, ends the vocoder and
// drops what they made; the next process is started at once.
#pragma once

#include "voices/child_process.h"
#include "voices/hts_vocoder.h"
#include "voices/synthesizer.h"
#include "voices/voice_format.h"

#include <future>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

namespace vclib {

struct SpeechPart;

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
    // Makes sure a process waits for the next utterance and the vocoder has
    // its voice (the labels do not depend on the settings).
    void Warm(const Settings& settings);
    Outcome Speak(const Segments& segments, const Settings& settings, const SampleSink& sink,
                  const StopCheck& stopped) override;
    // The pronunciation of Open JTalk's own analysis of the text.
    std::string Pronounce(const Segments& segments, const Settings& settings) override;
    // Why the last Speak or Pronounce failed.
    const std::string& Error() const { return error_; }

    // The text open_jtalk is given for segments, one line.
    static std::string Text(const Segments& segments);
    // Open JTalk's options for the settings' rate, pitch and volume.
    static JTalkControls Controls(const Settings& settings);
    // The full-context labels in the trace open_jtalk writes with -ot,
    // without their times.
    static std::vector<std::string> Labels(std::string_view trace);
    // Whether the trace holds all its labels (the rest of it, which
    // open_jtalk writes after them, is not wanted).
    static bool HoldsTheLabels(std::string_view trace);

private:
    struct Parts;
    // The arguments of a run that writes its analysis to standard output.
    std::vector<std::string> AnalysisArguments() const;
    std::unique_ptr<ChildProcess> TakeProcess();
    // A process that has been given text and analyses it; nullptr when none
    // could be started.
    std::unique_ptr<ChildProcess> Launch(const std::string& text);
    // Makes the parts' samples one after the other, on a thread of their own.
    void MakeParts(const std::vector<SpeechPart>& parts, const JTalkControls& controls,
                   Parts& made);
    bool LoadVocoder();

    JTalkInstallation installation_;
    std::optional<VoiceFormat> format_;
    std::unique_ptr<ChildProcess> warm_;
    std::unique_ptr<HtsVocoder> vocoder_;
    struct Loaded
    {
        std::unique_ptr<HtsVocoder> vocoder;
        std::string error;
    };
    std::future<Loaded> loading_;  // the vocoder's voice, loaded ahead of need
    std::string error_;
};

}  // namespace vclib
