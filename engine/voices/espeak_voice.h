// The espeak-ng voice: the text stages' kana and Latin runs as SSML, spoken
// by espeak-ng's Japanese and English voices. Always there, and starts in
// microseconds: the fallback of every other voice.
#pragma once

#include "voices/synthesizer.h"

namespace vclib {

class EspeakVoice : public Synthesizer
{
public:
    TextTarget Target() const override { return TextTarget::Kana; }
    // espeak-ng's own rate, once it is initialised (0 before, or when it
    // cannot be).
    int SampleRate() const override;
    Outcome Speak(const Segments& segments, const Settings& settings, const SampleSink& sink,
                  const StopCheck& stopped) override;
    std::string Pronounce(const Segments& segments, const Settings& settings) override;
};

}  // namespace vclib
