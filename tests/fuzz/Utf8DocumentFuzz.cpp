// UTF-8 documents: any valid UTF-8 text of characters that code page 932
// holds, with one form of line break throughout, loads as UTF-8 and saves
// back as the same bytes, through the encoder as well as unedited; a
// character typed into it saves as valid UTF-8 with the same line breaks.
// The input picks the characters (two bytes each), the line break and the
// byte order mark.
#include "FuzzInput.h"

#include "platform/system/Cp932.h"
#include "platform/system/DocumentText.h"

#include <QString>

#include <vector>

using namespace platform;

namespace {

// Every character code page 932 holds that comes back as itself, and is no
// line break or NUL: ASCII, half-width katakana and the double-byte rows.
std::vector<QString> characters;

void CollectCharacters()
{
    auto keep = [](std::string_view code) {
        const QString c = FromCp932(code);
        if (c.size() != 1
            || (c[0].unicode() >= kRawByteBase && c[0].unicode() <= kRawByteBase + 0xFF))
            return;
        if (c == QChar('\r') || c == QChar('\n') || c == QChar('\0'))
            return;
        if (FromCp932(ToCp932(c)) == c)
            characters.push_back(c);
    };
    for (int b = 0x01; b < 0x80; ++b)
        keep(std::string(1, char(b)));
    for (int b = 0xA1; b <= 0xDF; ++b)
        keep(std::string(1, char(b)));
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte(std::uint8_t(lead)))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            keep(std::string {char(lead), char(trail)});
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    CollectCharacters();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const std::uint8_t choice = input.Byte();
    const bool marked = choice & 1;
    const char* lineBreaks[] = {"\r\n", "\n", "\r"};
    const std::string lineBreak = lineBreaks[(choice >> 1) % 3];
    // A character past the first ASCII ones, so that the text is UTF-8 by
    // its bytes and not only by its mark.
    QString text = QString::fromUtf8(u8"あ");
    while (!input.Empty()) {
        const int pick = input.Below(int(characters.size()) + 1);
        if (pick == int(characters.size()))
            text += QString::fromStdString(lineBreak);
        else
            text += characters[std::size_t(pick)];
    }
    const std::string bytes = (marked ? "\xEF\xBB\xBF" : "") + text.toStdString();
    const std::string what = fuzz::Escaped(bytes.substr(0, 300));

    const DocumentText loaded = DecodeDocument(bytes);
    FUZZ_CHECK(loaded.format.encoding == TextEncoding::Utf8, what);
    FUZZ_CHECK(loaded.format.byteOrderMark == marked, what);
    FUZZ_CHECK(!loaded.cut, what);
    FUZZ_CHECK(EncodeDocument(loaded.text, loaded.format) == bytes, what);
    FUZZ_CHECK(DocumentBytes(loaded.text, loaded) == bytes, what);

    // An edit: a character typed at the end, and a line break before it.
    const std::string edited = loaded.text + "\r\n" + FromUtf8(u8"字");
    const std::string saved = DocumentBytes(edited, loaded);
    const std::string expectedBreak = text.contains(QString::fromStdString(lineBreak)) ? lineBreak
        : marked                                                                       ? "\r\n"
                                                                                       : "\n";
    FUZZ_CHECK(saved == bytes + expectedBreak + "\xE5\xAD\x97", what);
    return 0;
}
