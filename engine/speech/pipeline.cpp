#include "pipeline.h"

#include "builtin_readings.h"
#include "character_names.h"
#include "everyday.h"
#include "kanji_descriptions.h"
#include "utf8.h"
#include "width.h"

namespace vclib {

Pipeline::Pipeline(KanjiReader& reader, Phonemizer phonemize)
    : reader_(reader)
    , phonemize_(std::move(phonemize))
    , dictionary_(BuiltinReadings())
{ }

void Pipeline::SetDictionary(const PronunciationDictionary& user)
{
    dictionary_ = PronunciationDictionary::Merged(BuiltinReadings(), user);
}

Segments Pipeline::ReadCp932(std::string_view cp932, EnglishWords english)
{
    return ReadUtf8(decoder_.ToUtf8(cp932), english);
}

Segments Pipeline::ReadUtf8(std::string_view utf8, EnglishWords english)
{
    const std::u32string text = ToUtf32(utf8);
    const auto readKanji = [this](std::string_view kanji) {
        std::string reading = reader_.Read(kanji);
        return reading == kanji ? std::string() : reading;
    };
    Segments segments;
    const auto description =
        describeKanji_ && text.size() == 1 ? DescribeKanji(text[0]) : std::nullopt;
    if (description) {
        segments = {{Segment::Kind::Japanese, std::string(*description)}};
    } else if (auto named = NameSingleCharacter(text, readKanji)) {
        segments = std::move(*named);
    } else {
        const auto readRest = [this](std::string_view part) { return reader_.Read(part); };
        std::string reading;
        for (const auto& piece : dictionary_.Split(NormaliseWidth(text)))
            reading += piece.isReading ? ToUtf8(piece.text)
                                       : ReadEveryday(piece.text, Quantities::Read, readRest);
        segments = SplitLatin(reading, english);
    }
    return phonemize_ ? FixPalatalRWords(segments, phonemize_) : segments;
}

}  // namespace vclib
