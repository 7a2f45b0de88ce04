// Runs of Latin letters inside a Japanese utterance go to the English voice:
// the Japanese voice spells ASCII letter by letter.
#pragma once

#include "text/segments.h"

#include <string_view>

namespace vclib {

enum class EnglishWords {
    Read,  // words of two or more letters read as English words
    Spell,  // every run spelled letter by letter
};

// Splits a reading (UTF-8) into Japanese runs and Latin runs. A Latin run is
// words of ASCII letters joined by single spaces, apostrophes or hyphens; a
// run of one letter, and a single word of two to five capitals (VCLIB, DLL),
// are always spelled.
Segments SplitLatin(std::string_view reading, EnglishWords words);

}  // namespace vclib
