// What a voice will say for a text, as katakana on one line: the engine's
// text stages for that voice, then the voice's own pronunciation of what they
// give it (for Open JTalk, that of its own analysis). For tuning the user's
// dictionary.
#pragma once

#include "text/pipeline.h"
#include "voices/settings.h"
#include "voices/synthesizer.h"

#include <string>
#include <string_view>

namespace vclib {

// pipeline should have no phonemizer, so that every word stays kana.
std::string Reading(Pipeline& pipeline, Synthesizer& voice, std::string_view utf8,
                    const Settings& settings);

}  // namespace vclib
