#include "host/text_reader.h"

#include "host/reading.h"
#include "text/character_readings.h"
#include "text/utf8.h"

#include <iconv.h>

namespace vclib {
namespace {

bool IsLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// One character's code page 932 bytes, empty when it has none.
class Cp932Encoder
{
public:
    Cp932Encoder()
        : cd_(iconv_open("CP932", "UTF-32LE"))
    { }
    ~Cp932Encoder()
    {
        if (cd_ != kInvalid)
            iconv_close(cd_);
    }
    Cp932Encoder(const Cp932Encoder&) = delete;
    Cp932Encoder& operator=(const Cp932Encoder&) = delete;

    std::string Encode(char32_t c)
    {
        if (cd_ == kInvalid)
            return {};
        const unsigned char in[4] = {
            static_cast<unsigned char>(c), static_cast<unsigned char>(c >> 8),
            static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 24)};
        char out[8];
        char* inp = reinterpret_cast<char*>(const_cast<unsigned char*>(in));
        size_t inLeft = sizeof in;
        char* outp = out;
        size_t outLeft = sizeof out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd_, &inp, &inLeft, &outp, &outLeft) == size_t(-1))
            return {};
        return std::string(out, sizeof out - outLeft);
    }

private:
    static inline const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1);
    iconv_t cd_;
};

}  // namespace

TextReader::TextReader(const std::string& mecabDictionary,
                       const PronunciationDictionary& dictionary)
    : tagger_(mecabDictionary)
    , pipeline_(tagger_, {})
{
    pipeline_.SetDictionary(dictionary);
}

ByteReading TextReader::Read(std::string_view cp932, Settings settings)
{
    settings.describeKanji = false;
    // The text as characters, each with the offset of its first byte; a
    // byte that does not decode is a character that reads as nothing.
    std::u32string text;
    std::vector<size_t> firstBytes;
    for (size_t at = 0; at < cp932.size();) {
        const size_t length =
            IsLeadByte(static_cast<unsigned char>(cp932[at])) && at + 1 < cp932.size() ? 2 : 1;
        const std::u32string decoded = ToUtf32(decoder_.ToUtf8(cp932.substr(at, length)));
        text += decoded.size() == 1 ? decoded[0] : U'\uFFFD';
        firstBytes.push_back(at);
        at += length;
    }
    const CharacterReading read = ReadCharacters(text, [&](std::u32string_view piece) {
        if (piece == U"\uFFFD")
            return std::u32string();
        return ToUtf32(Reading(pipeline_, kana_, ToUtf8(piece), settings));
    });

    // The reading in code page 932, with where each of its characters
    // starts there.
    ByteReading out;
    std::vector<int> readingBytes;
    Cp932Encoder encoder;
    for (char32_t c : read.reading) {
        readingBytes.push_back(int(out.reading.size()));
        out.reading += encoder.Encode(c);
    }
    readingBytes.push_back(int(out.reading.size()));
    out.starts.assign(cp932.size() + 1, int(out.reading.size()));
    for (size_t i = 0; i < firstBytes.size(); ++i) {
        const size_t end = i + 1 < firstBytes.size() ? firstBytes[i + 1] : cp932.size();
        for (size_t byte = firstBytes[i]; byte < end; ++byte)
            out.starts[byte] = readingBytes[read.starts[i]];
    }
    return out;
}

}  // namespace vclib
