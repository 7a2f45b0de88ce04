/*
 * Renders the segments as SSML, has Espeak synthesise it into the caller's sink, and turns the
 * ending into an Outcome.
 */
#include "voices/espeak_voice.h"

#include "text/ssml.h"
#include "voices/espeak.h"

namespace vclib {

Synthesizer::Outcome EspeakVoice::Speak(const Segments& segments, const Settings& settings,
                                        const SampleSink& sink, const StopCheck& stopped)
{
    const std::string ssml = RenderSsml(segments);
    if (ssml.empty())
        return Outcome::Spoken;
    const VoiceParameters voice {settings.rate, settings.pitch, settings.volume};
    bool refused = false;
    // Once refused is set, neither stopped nor the sink is called again. It also tells a stop,
    // reported as Stopped, from a text that espeak-ng would not take.
    const bool synthesised = Espeak::Synthesize(ssml, voice, [&](std::span<const int16_t> samples) {
        refused = refused || stopped() || !sink(samples);
        return !refused;
    });
    if (refused || stopped())
        return Outcome::Stopped;
    return synthesised ? Outcome::Spoken : Outcome::Failed;
}

int EspeakVoice::SampleRate() const
{
    return Espeak::Initialise();
}

std::string EspeakVoice::Pronounce(const Segments& segments, const Settings&)
{
    return JoinedText(segments);
}

}  // namespace vclib
