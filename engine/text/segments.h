// What the text stages hand to synthesis: the utterance as runs, each spoken
// in its own way.
#pragma once

#include <string>
#include <vector>

namespace vclib {

struct Segment
{
    enum class Kind {
        Japanese,  // kana and punctuation for the Japanese voice
        English,  // Latin words for the English voice
        Spelled,  // Latin letters spelled one by one by the English voice
        Phonemes,  // espeak-ng phoneme mnemonics for the Japanese voice
    };
    Kind kind;
    std::string text;  // UTF-8

    bool operator==(const Segment&) const = default;
};

using Segments = std::vector<Segment>;

// How the text stages hand a synthesiser its text.
enum class TextTarget {
    Kana,  // every word as its pronunciation in katakana (espeak-ng reads no kanji)
    Written,  // as written, but the words the engine's own stages change, as kana
};

// Appends text to the last segment when it is of the same kind.
void Append(Segments& segments, Segment::Kind kind, std::string_view text);

}  // namespace vclib
