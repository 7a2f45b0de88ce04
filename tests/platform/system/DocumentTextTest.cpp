// What a document's bytes are read as (encoding, byte order mark, line
// breaks, the cut at a NUL byte) and written back as.
#include "platform/system/DocumentText.h"

#include "platform/system/Cp932.h"
#include "tests/support/Scoped.h"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::U8;

namespace {

TEST(DocumentText, TheEncodingIsToldFromTheBytes)
{
    const struct
    {
        std::string bytes;
        TextEncoding encoding;
    } cases[] = {
        {"", TextEncoding::Cp932},
        {"plain ASCII\n", TextEncoding::Cp932},
        {"\xEF\xBB\xBF", TextEncoding::Utf8},  // the mark alone
        {"\xEF\xBB\xBF"
         "ASCII",
         TextEncoding::Utf8},
        {U8(u8"日本語"), TextEncoding::Utf8},
        {"\x93\xFA\x96\x7B\x8C\xEA", TextEncoding::Cp932},  // 日本語 in code page 932
        // Not UTF-8: an overlong "/", a surrogate, past U+10FFFF, a cut sequence.
        {"\xC0\xAF", TextEncoding::Cp932},
        {"\xED\xA0\x80", TextEncoding::Cp932},
        {"\xF4\x90\x80\x80", TextEncoding::Cp932},
        {"\xE6\x97", TextEncoding::Cp932},
        // A marked file that is not UTF-8 after the mark keeps its bytes as code page 932.
        {"\xEF\xBB\xBF\x93\xFA", TextEncoding::Cp932},
        // Only the text before the first NUL byte counts.
        {U8(u8"日本") + std::string("\0\xFF", 2), TextEncoding::Utf8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodingOf(c.bytes), c.encoding) << testing::PrintToString(c.bytes);
}

TEST(DocumentText, AUtf8FileKeepsItsMarkAndLineBreaks)
{
    const struct
    {
        std::string bytes;
        bool mark;
        LineBreak lineBreak;
    } cases[] = {
        {U8(u8"あ\nい\n"), false, LineBreak::Lf},
        {U8(u8"あ\r\nい"), false, LineBreak::CrLf},
        {U8(u8"あ\rい"), false, LineBreak::Cr},
        {U8(u8"あ\n\r\n"), false, LineBreak::Lf},  // the first break decides
        {U8(u8"あ"), false, LineBreak::Lf},  // none: what unmarked UTF-8 files have
        {"\xEF\xBB\xBF" + U8(u8"あ"), true, LineBreak::CrLf},  // what marked ones have
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        const DocumentText document = DecodeDocument(c.bytes);
        EXPECT_EQ(document.format.encoding, TextEncoding::Utf8);
        EXPECT_EQ(document.format.byteOrderMark, c.mark);
        EXPECT_EQ(document.format.lineBreak, c.lineBreak);
        EXPECT_EQ(DocumentBytes(document.text, document), c.bytes);
    }
    EXPECT_EQ(DecodeDocument(U8(u8"あ\nい")).text, FromUtf8(u8"あ\r\nい"));
    EXPECT_EQ(
        EncodeDocument(FromUtf8(u8"あ\r\nい\r\n"), {TextEncoding::Utf8, true, LineBreak::Cr, {}}),
        "\xEF\xBB\xBF" + U8(u8"あ\rい\r"));
    EXPECT_EQ(EncodeDocument("\x82\xA0\r\n", {}), "\x82\xA0\r\n");
}

TEST(DocumentText, TextEndsAtTheFirstNulAndSaysItWasCut)
{
    const DocumentText cp932 = DecodeDocument(std::string("ab\0cd", 5));
    EXPECT_EQ(cp932.text, "ab");
    EXPECT_TRUE(cp932.cut);
    const DocumentText utf8 = DecodeDocument(U8(u8"あ") + std::string("\0x", 2));
    EXPECT_EQ(utf8.text, FromUtf8(u8"あ"));
    EXPECT_TRUE(utf8.cut);
    // Saved unchanged (under another name), it holds what was shown.
    EXPECT_EQ(DocumentBytes(utf8.text, utf8), U8(u8"あ"));
    EXPECT_FALSE(DecodeDocument("ab").cut);
}

// Half-width katakana in code page 932 can pair up as two-byte UTF-8 (ﾃｽ is
// C3 BD, ý): where that reading cannot be shown, the file is code page 932.
// A text with Japanese in UTF-8, or a marked one, is refused as before.
TEST(DocumentText, HalfWidthKanaThatLookLikeUtf8AreCodePage932)
{
    const std::string kana = "ok \xC3\xBD";  // "ok ﾃｽ"
    const DocumentText loaded = DecodeDocument(kana);
    EXPECT_EQ(loaded.format, TextFormat());
    EXPECT_EQ(loaded.text, kana);
    EXPECT_EQ(FromCp932(loaded.text), QString::fromUtf8(u8"ok ﾃｽ"));
    EXPECT_EQ(DocumentBytes(loaded.text, loaded), kana);
    EXPECT_THROW(DecodeDocument(U8(u8"日本ý")), EUnrepresentableText);
    EXPECT_THROW(DecodeDocument("\xEF\xBB\xBF" + kana), EUnrepresentableText);
}

// A character code page 932 lacks, or one it holds only under another
// character's code, would change on the way back: such a file is refused.
TEST(DocumentText, UnrepresentableCharactersAreRefused)
{
    for (const std::u8string& text :
         {std::u8string(u8"😀"), std::u8string(u8"한국"), std::u8string(u8"é"),
          // Both the character and the one code page 932 holds under its code.
          std::u8string(u8"\u301C\uFF5E"), std::u8string(u8"\u2212\uFF0D")}) {
        EXPECT_THROW(DecodeDocument(U8(u8"日本") + U8(text)), EUnrepresentableText) << U8(text);
    }
    // Code page 932's own characters, the NEC and IBM rows included, and
    // characters it holds under another's code where the other is not there.
    const std::string held = U8(u8"～≒①ｱ\\~");
    const std::string variants = U8(u8"10時\u301C12時、\u22125度\u301C");
    const DocumentText loaded = DecodeDocument(variants);
    EXPECT_EQ(loaded.text, FromUtf8(u8"10時～12時、－5度～"));
    EXPECT_EQ(EncodeDocument(loaded.text, loaded.format), variants);
    EXPECT_EQ(EncodeDocument(loaded.text + FromUtf8(u8"～"), loaded.format),
              variants + U8(u8"\u301C"));
    EXPECT_EQ(DocumentBytes(DecodeDocument(held).text, DecodeDocument(held)), held);
    EXPECT_EQ(EncodeDocument(DecodeDocument(held).text, DecodeDocument(held).format), held);
}

}  // namespace
