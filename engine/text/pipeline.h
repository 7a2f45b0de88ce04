// The text stages in order: code page 932 to UTF-8, a lone kanji's
// description or a lone character's name, normalisation of widths, words read
// by their context, the pronunciation dictionary,
// everyday text (symbols, money, addresses, dates, counters, phone numbers),
// MeCab's readings with numbers, Latin runs (in katakana for Open JTalk), the
// palatal r fix.
#pragma once

#include "text/cp932.h"
#include "text/dictionary.h"
#include "text/english_kana.h"
#include "text/homographs.h"
#include "text/kanji_reader.h"
#include "text/latin.h"
#include "text/palatal_r.h"
#include "text/segments.h"

#include <string_view>

namespace vclib {

class Pipeline
{
public:
    // phonemize may be empty: words with palatal r then stay as they are.
    // english gives the English phonemes that Latin words are written in
    // katakana by for target Written; empty, they are spelled.
    Pipeline(KanjiReader& reader, Phonemizer phonemize, EnglishPhonemizer english = {});

    // The user's entries, on top of the engine's own readings.
    void SetDictionary(const PronunciationDictionary& user);
    // The user's rules for words read by their context, before the engine's.
    void SetHomographs(const HomographRules& user);
    // Whether a text of one kanji is read as its description (a word that
    // holds it) rather than as the kanji alone.
    void SetDescribeKanji(bool describe) { describeKanji_ = describe; }

    // For target Written the words are left as written where only MeCab
    // would read them, Latin words become katakana, and no phonemes are made.
    Segments ReadCp932(std::string_view cp932, EnglishWords english,
                       TextTarget target = TextTarget::Kana);
    Segments ReadUtf8(std::string_view utf8, EnglishWords english,
                      TextTarget target = TextTarget::Kana);

private:
    Cp932Decoder decoder_;
    KanjiReader& reader_;
    Phonemizer phonemize_;
    EnglishKana english_;
    PronunciationDictionary dictionary_;
    HomographRules homographs_;
    bool describeKanji_ = true;
};

}  // namespace vclib
