// English words in katakana, for a Japanese voice that has no English: Open
// JTalk spells every Latin word it does not know (Untitled ユーエヌティー…)
// and pauses at the spaces put around it. Words are read as espeak-ng's
// English voice pronounces them, its phonemes written as the katakana of a
// loanword (Untitled アンタイトルド, Window ウィンドー), so that the
// Japanese voice says them at its own rate, loudness and accent; a few
// words the editor says often are kept as Japanese writes them.
#pragma once

#include "text/segments.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace vclib {

// espeak-ng's phoneme mnemonics for English text (UTF-8); empty when there
// is no English voice.
using EnglishPhonemizer = std::function<std::string(std::string_view)>;

// The katakana of one word's English phoneme mnemonics ("w'IndoU"
// ウィンドー).
std::string KanaForPhonemes(std::string_view phonemes);

// Letters spelled in katakana: USB ユーエスビー.
std::string SpelledKana(std::string_view letters);

// The words of a Latin run, apart at its spaces and inside names written
// together (DirectoryList, FileListBox): "Directory List".
std::string SeparatedWords(std::string_view run);

class EnglishKana
{
public:
    // phonemes may be empty: words are then spelled.
    explicit EnglishKana(EnglishPhonemizer phonemes);

    // A run of Latin words (joined by spaces, hyphens, apostrophes) as one
    // run of katakana without the spaces, which Open JTalk would pause at.
    std::string Words(std::string_view run);

    // English and Spelled segments become Japanese ones in katakana.
    Segments InKana(const Segments& segments);

private:
    std::string Word(std::string_view word);

    EnglishPhonemizer phonemes_;
    std::map<std::string, std::string> known_;  // words read before, by their spelling
};

}  // namespace vclib
