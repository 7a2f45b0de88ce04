/*
 * Runs an utterance through the text stages and returns segments for the synthesiser. A single
 * character may be answered at once by a description or a name; other text is normalised in width
 * and narrowed stage by stage, each stage seeing only what the one before left unread. The joined
 * result is then split into Japanese and Latin runs. The target decides how much MeCab replaces
 * and which last step is applied.
 */
#include "text/pipeline.h"

#include "text/builtin_readings.h"
#include "text/character_names.h"
#include "text/everyday.h"
#include "text/homographs.h"
#include "text/kanji_descriptions.h"
#include "text/utf8.h"
#include "text/width.h"

namespace vclib {

// The reader is kept by reference and must outlive the pipeline.
Pipeline::Pipeline(KanjiReader& reader, Phonemizer phonemize, EnglishPhonemizer english)
    : reader_(reader)
    , phonemize_(std::move(phonemize))
    , english_(std::move(english))
    , dictionary_(BuiltinReadings())
    , homographs_(HomographRules::Builtin())
{ }

void Pipeline::SetHomographs(const HomographRules& user)
{
    // Starts again from the built-in rules, so a second call replaces the user's earlier rules and
    // does not add to them. SetDictionary works the same way.
    homographs_ = HomographRules::Merged(user, HomographRules::Builtin());
}

void Pipeline::SetDictionary(const PronunciationDictionary& user)
{
    dictionary_ = PronunciationDictionary::Merged(BuiltinReadings(), user);
}

Segments Pipeline::ReadCp932(std::string_view cp932, EnglishWords english, TextTarget target)
{
    return ReadUtf8(decoder_.ToUtf8(cp932), english, target);
}

Segments Pipeline::ReadUtf8(std::string_view utf8, EnglishWords english, TextTarget target)
{
    const bool kana = target == TextTarget::Kana;
    const std::u32string text = ToUtf32(utf8);
    const auto readKanji = [this](std::string_view kanji) {
        std::string reading = reader_.Read(kanji);
        // Text that comes back unchanged has no reading, which is passed on as an empty string.
        return reading == kanji ? std::string() : reading;
    };
    Segments segments;
    // Descriptions are tried before names, and both see the text before its widths are normalised.
    const auto description =
        describeKanji_ && text.size() == 1 ? DescribeKanji(text[0], !kana) : std::nullopt;
    if (description) {
        segments = {{Segment::Kind::Japanese, std::string(*description)}};
    } else if (auto named = NameSingleCharacter(text, readKanji)) {
        segments = std::move(*named);
    } else {
        // Open JTalk reads numbers, dates and counters itself, and needs
        // kana only where the engine corrects MeCab.
        const Quantities quantities = kana ? Quantities::Read : Quantities::AsWritten;
        const auto readRest = [this, kana](std::string_view part) {
            return kana ? reader_.Read(part) : reader_.Correct(part);
        };
        std::string reading;
        const std::u32string normalised = NormaliseWidth(text);
        // Homographs go first because they need the words around them; a piece already turned into
        // a reading skips the dictionary and ReadEveryday, so it is not read twice.
        for (const auto& word : homographs_.Split(normalised, 0, normalised.size())) {
            if (word.isReading) {
                reading += ToUtf8(word.text);
                continue;
            }
            for (const auto& piece : dictionary_.Split(word.text))
                reading += piece.isReading ? ToUtf8(piece.text)
                                           : ReadEveryday(piece.text, quantities, readRest);
        }
        // Works on the joined reading, so Latin letters that come out of a homograph rule or the
        // dictionary are split off as well.
        segments = SplitLatin(reading, english);
    }
    if (!kana)
        return english_.InKana(segments);
    return phonemize_ ? FixPalatalRWords(segments, phonemize_) : segments;
}

}  // namespace vclib
