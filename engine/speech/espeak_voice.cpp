#include "espeak_voice.h"

#include "espeak.h"
#include "ssml.h"

namespace vclib {

Synthesizer::Outcome EspeakVoice::Speak(const Segments& segments, const Settings& settings,
                                        const SampleSink& sink, const StopCheck& stopped)
{
    const std::string ssml = RenderSsml(segments);
    if (ssml.empty())
        return Outcome::Spoken;
    const VoiceParameters voice {settings.rate, settings.pitch, settings.volume};
    const bool synthesised = Espeak::Synthesize(
        ssml, voice, [&](std::span<const int16_t> samples) { return !stopped() && sink(samples); });
    return synthesised || stopped() ? Outcome::Spoken : Outcome::Failed;
}

std::string EspeakVoice::Pronounce(const Segments& segments, const Settings&)
{
    return JoinedText(segments);
}

}  // namespace vclib
