// A text of one character is what the editor sends for a typed character or
// the character under the caret: it is spoken as that character's name or
// reading, never skipped, where espeak-ng would say nothing (punctuation,
// control codes, a lone small kana) or something wrong (a lone kanji).
#pragma once

#include "text/segments.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vclib {

// The reading of a lone kanji (MeCab's), empty when there is none.
using KanjiReading = std::function<std::string(std::string_view)>;

// nullopt unless text is exactly one character.
std::optional<Segments> NameSingleCharacter(std::u32string_view text,
                                            const KanjiReading& readKanji);

}  // namespace vclib
