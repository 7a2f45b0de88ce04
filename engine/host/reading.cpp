/*
 * Segments made for the voice's own target go straight to that voice to pronounce.
 */
#include "host/reading.h"

namespace vclib {

std::string Reading(Pipeline& pipeline, Synthesizer& voice, std::string_view utf8,
                    const Settings& settings)
{
    // Stays set on the caller's pipeline after return.
    pipeline.SetDescribeKanji(settings.describeKanji);
    const Segments segments = pipeline.ReadUtf8(utf8, settings.english, voice.Target());
    return voice.Pronounce(segments, settings);
}

}  // namespace vclib
