// The utterance as espeak-ng's input: SSML with voice switches for the
// English runs and inline phonemes, to be synthesised with espeakSSML and
// espeakPHONEMES.
#pragma once

#include "text/segments.h"

#include <string>

namespace vclib {

// Empty when there is nothing to say.
std::string RenderSsml(const Segments& segments);

// A readable form for tests and diagnostics: Japanese as it is, the other
// kinds as [en:...], [spell:...] and [[...]].
std::string Describe(const Segments& segments);

}  // namespace vclib
