// A text followed by a description of each of its kanji, so that words that
// sound alike (感じ, 漢字, 幹事) are told apart by ear: "漢字、カンジノカン、
// モジノジ". The descriptions are the ones a lone kanji is read as.
#pragma once

#include <string>
#include <string_view>

namespace vclib {

// UTF-8 in and out. Each kanji of text that has a description adds it, once
// for every time the kanji occurs; after, when not empty, comes last.
std::string DescribedText(std::string_view text, std::string_view after);

}  // namespace vclib
