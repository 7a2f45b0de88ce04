// Code page 932 on any bytes b: decoding what was encoded gives the same
// text; the lossless encoding gives b back but for the codes of characters
// cp932 has twice; every character takes the bytes its width says.
#include "FuzzInput.h"

#include "platform/system/Cp932.h"

using namespace platform;

namespace {

std::string Utf16Dump(const QString& text)
{
    std::string out;
    for (QChar c : text)
        out += "U+" + QString::number(c.unicode(), 16).toUpper().toStdString() + " ";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const QString text = FromCp932(bytes);
    const std::string encoded = ToCp932Lossless(text);
    const std::string input = "input " + fuzz::Escaped(bytes);

    FUZZ_CHECK(FromCp932(encoded) == text,
               input + "\ndecoded " + Utf16Dump(text) + "\nencoded " + fuzz::Escaped(encoded));
    FUZZ_CHECK(encoded.size() == bytes.size(), input + "\nencoded " + fuzz::Escaped(encoded));
    FUZZ_CHECK(Cp932Length(text) == qsizetype(encoded.size()), input);

    // Character by character: each takes its width in both strings, and
    // where the codes differ they are two codes of one character.
    std::size_t at = 0;
    for (QChar c : text) {
        const int width = Cp932Width(c.unicode());
        FUZZ_CHECK(width == 1 || width == 2, input);
        FUZZ_CHECK(at + std::size_t(width) <= bytes.size(), input);
        const std::string before = bytes.substr(at, std::size_t(width));
        const std::string after = encoded.substr(at, std::size_t(width));
        if (before != after) {
            FUZZ_CHECK(width == 2 && FromCp932(before) == QString(c)
                           && FromCp932(after) == QString(c),
                       input + "\nat byte " + std::to_string(at) + ": " + fuzz::Escaped(before)
                           + " written as " + fuzz::Escaped(after));
        }
        at += std::size_t(width);
    }
    FUZZ_CHECK(at == bytes.size(), input);
    return 0;
}
