// The reading of an editor's text for its braille display: code page 932 in,
// the reading in code page 932 out, with where each byte's character starts
// in it. Reads through the engine's own reading path (vclib::Reading) with a
// tagger of its own, so that it runs on the caller's thread beside the
// speaking worker.
#pragma once

#include "text/cp932.h"
#include "text/kanji_reader.h"
#include "text/pipeline.h"
#include "voices/espeak_voice.h"
#include "voices/settings.h"

#include <string>
#include <string_view>
#include <vector>

namespace vclib {

struct ByteReading
{
    std::string reading;  // code page 932
    // One entry per byte of the text and one more (reading.size()); a
    // double-byte character's two bytes have the same start.
    std::vector<int> starts;
};

class TextReader
{
public:
    TextReader(const std::string& mecabDictionary, const PronunciationDictionary& dictionary);

    // A lone kanji is read as itself, not by its description.
    ByteReading Read(std::string_view cp932, Settings settings);

private:
    KanjiReader tagger_;
    Pipeline pipeline_;
    EspeakVoice kana_;
    Cp932Decoder decoder_;
};

}  // namespace vclib
