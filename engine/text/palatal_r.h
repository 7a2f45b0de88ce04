// espeak-ng's Japanese voice puts a wrong vowel after palatal r: リョ comes
// out "rya-o" (視力 as "shiryaoku"), リュ "rya-u", リャ "rya-a". A word that
// holds one of them is handed to espeak-ng as phonemes, with its own
// phonemes corrected, so that the rest of the word keeps its accent.
#pragma once

#include "text/segments.h"

#include <functional>
#include <string>
#include <string_view>

namespace vclib {

// espeak-ng's phoneme mnemonics for a Japanese word (UTF-8), empty when it
// cannot tell.
using Phonemizer = std::function<std::string(std::string_view)>;

// Palatal r followed by a stray "a" and a vowel (stress marks anywhere
// between them) loses the "a": r`_ja'o and r`_j'ao become r`_j'o.
std::string FixPalatalR(std::string_view phonemes);

// Rewrites every Japanese word with リャ, リュ, リョ (or りゃ, りゅ, りょ) as a
// Phonemes segment; the rest stays as it is.
Segments FixPalatalRWords(const Segments& segments, const Phonemizer& phonemize);

}  // namespace vclib
