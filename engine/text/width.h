// Normalisation for reading: one form per character, whatever width it was
// typed in, so that the later stages (dictionary, MeCab, numbers, Latin runs)
// see the same text for "ＡＢＣ１２" and "ABC12", "ｶｰｿﾙ" and "カーソル".
#pragma once

#include <string>
#include <string_view>

namespace vclib {

// Full-width ASCII (U+FF01 to U+FF5E) and the ideographic space become their
// ASCII forms; half-width katakana become full-width katakana, a following
// half-width voiced or semi-voiced mark joining the kana it belongs to.
std::u32string NormaliseWidth(std::u32string_view text);

}  // namespace vclib
