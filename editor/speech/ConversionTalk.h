// What kana-kanji conversion says, one utterance for each step: the switch,
// the kana each key makes, each candidate with its kanji described and its
// place in the list, the committed text, what a cancel leaves.
#pragma once

#include "platform/forms/Conversion.h"

namespace speech {

void TalkConversion(platform::TWinControl& control, const platform::ConversionEvent& event);

}  // namespace speech
