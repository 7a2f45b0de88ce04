// The engine's text stages on any code page 932 bytes: its decoder agrees
// with the editor's (less the bytes that do not decode, which it drops), and
// what goes to synthesis is runs of valid UTF-8, Latin letters only in the
// English voice's runs and nowhere else, and none at all for Open JTalk.
#include "FuzzInput.h"

#include "platform/system/Cp932.h"
#include "text/cp932.h"
#include "text/kanji_reader.h"
#include "text/pipeline.h"
#include "text/utf8.h"

using vclib::Segment;

namespace {

bool ValidUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int length = c < 0x80 ? 1
            : (c >> 5) == 6         ? 2
            : (c >> 4) == 14        ? 3
            : (c >> 3) == 30        ? 4
                                    : 0;
        if (length == 0 || i + std::size_t(length) > s.size())
            return false;
        for (int k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s[i + std::size_t(k)]) >> 6) != 2)
                return false;
        i += std::size_t(length);
    }
    return true;
}

bool IsLatinLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string EditorDecoding(std::string_view cp932)
{
    QString text = platform::FromCp932(cp932);
    text.removeIf([](QChar c) {
        return c.unicode() >= platform::kRawByteBase + 0x80
            && c.unicode() <= platform::kRawByteBase + 0xFF;
    });
    return text.toStdString();
}

std::string Dump(const vclib::Segments& segments)
{
    std::string out;
    for (const auto& segment : segments)
        out += std::to_string(int(segment.kind)) + ":" + fuzz::Escaped(segment.text) + " ";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static vclib::KanjiReader reader(VCLIB_MECAB_DICTIONARY);
    static vclib::Pipeline pipeline(reader, {});
    static vclib::Cp932Decoder decoder;
    FUZZ_CHECK(reader.Ready(), reader.Error());

    fuzz::Input input(data, size);
    const auto english = input.Byte() & 1 ? vclib::EnglishWords::Spell : vclib::EnglishWords::Read;
    pipeline.SetDescribeKanji(input.Byte() & 1);
    const std::string cp932 = input.Rest();
    const std::string what = "input " + fuzz::Escaped(cp932);

    const std::string utf8 = decoder.ToUtf8(cp932);
    FUZZ_CHECK(utf8 == EditorDecoding(cp932),
               what + "\nengine " + fuzz::Escaped(utf8) + "\neditor "
                   + fuzz::Escaped(EditorDecoding(cp932)));

    // A character alone is said by its name, and a letter of another
    // alphabet is spelled as it is: the runs of Latin letters are those of
    // longer texts.
    const bool alone = vclib::ToUtf32(utf8).size() == 1;
    const vclib::Segments segments = pipeline.ReadCp932(cp932, english);
    for (const Segment& segment : segments) {
        FUZZ_CHECK(ValidUtf8(segment.text), what + "\n" + Dump(segments));
        const bool latin =
            segment.kind == Segment::Kind::English || segment.kind == Segment::Kind::Spelled;
        for (char c : segment.text) {
            if (latin && alone)
                continue;
            if (latin)
                FUZZ_CHECK(IsLatinLetter(c) || c == ' ' || c == '\'' || c == '-',
                           what + "\n" + Dump(segments));
            else
                FUZZ_CHECK(!IsLatinLetter(c), what + "\n" + Dump(segments));
        }
    }
    // Open JTalk, which spells Latin words and pauses around them, is given
    // them in katakana.
    const vclib::Segments written = pipeline.ReadCp932(cp932, english, vclib::TextTarget::Written);
    for (const Segment& segment : written) {
        FUZZ_CHECK(ValidUtf8(segment.text), what + "\n" + Dump(written));
        for (char c : segment.text)
            FUZZ_CHECK(!IsLatinLetter(c), what + "\n" + Dump(written));
    }
    return 0;
}
