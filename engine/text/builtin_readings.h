// Readings the engine brings with it, for words of the editor's own phrases
// that MeCab reads wrongly in an editor (行末 as ユクスエ, 並べて as ナベテ).
// The user's dictionary overrides them entry by entry.
#pragma once

#include "text/dictionary.h"

namespace vclib {

const PronunciationDictionary& BuiltinReadings();

}  // namespace vclib
