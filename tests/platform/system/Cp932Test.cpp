// Code page 932 text: lossless round trips of file bytes, and text from
// outside reduced to what code page 932 can hold.
#include "platform/system/Cp932.h"
#include "tests/support/Scoped.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

QString Q(std::u8string_view text)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(text.data()),
                             static_cast<qsizetype>(text.size()));
}
QString Raw(unsigned char b)
{
    return QString(QChar(static_cast<char16_t>(kRawByteBase + b)));
}

TEST(Cp932, ValidTextDecodesToItsCharactersAndBack)
{
    const std::string bytes =
        "abc\\~ \x1A\x1C\x7F"  // ASCII, including the bytes Qt's converter swaps
        "\x82\xA0\x8A\xBF\x83\x41"  // あ漢ア
        "\xB1\xDD\xDF"  // ｱﾝﾟ
        "\x87\x40\xFA\x5C\x81\x60";  // ① (NEC row 13), 纊 (IBM extension), ～
    const QString text = FromCp932(bytes);

    EXPECT_EQ(text,
              Q(u8"abc\\~ \x1A\x1C\x7F"
                u8"あ漢アｱﾝﾟ①纊～"));
    EXPECT_EQ(ToCp932Lossless(text), bytes);
}

TEST(Cp932, NulBytesStayInTheText)
{
    const std::string bytes("a\0b", 3);
    EXPECT_EQ(FromCp932(bytes), QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")));
    EXPECT_EQ(ToCp932Lossless(FromCp932(bytes)), bytes);
}

struct RawCase
{
    const char* name;
    std::string bytes;
    QString decoded;
};

void PrintTo(const RawCase& c, std::ostream* os)
{
    *os << c.name;
}

class UndecodableBytes : public ::testing::TestWithParam<RawCase>
{ };

TEST_P(UndecodableBytes, AreHeldAsRawCharactersAndWrittenBackUnchanged)
{
    const RawCase& c = GetParam();
    const QString text = FromCp932(c.bytes);
    EXPECT_EQ(text, c.decoded);
    EXPECT_EQ(ToCp932Lossless(text), c.bytes);
    EXPECT_EQ(Cp932Length(text), static_cast<qsizetype>(c.bytes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, UndecodableBytes,
    ::testing::Values(RawCase {"Byte80",
                               "a\x80"
                               "b",
                               "a" + Raw(0x80) + "b"},
                      RawCase {"ByteA0", "\xA0", Raw(0xA0)},
                      RawCase {"BytesFDtoFF", "\xFD\xFE\xFF", Raw(0xFD) + Raw(0xFE) + Raw(0xFF)},
                      RawCase {"LeadBeforeLineFeed", "\x81\n", Raw(0x81) + "\n"},
                      RawCase {"LeadBefore7F", "\x81\x7F", Raw(0x81) + QChar(0x7F)},
                      RawCase {"LeadAtTheEnd", "a\x82", "a" + Raw(0x82)},
                      RawCase {"UnassignedPairThenCharacter", "\x85\x82\xA0",
                               Raw(0x85) + Q(u8"あ")},
                      RawCase {"UnassignedDoubleByte", "\x85\x40", Raw(0x85) + "@"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every double-byte code that decodes survives the round trip, the second
// encoding of a duplicated character (NEC row 13 and the NEC-selected IBM
// rows against JIS row 2 and the IBM rows) included.
TEST(Cp932, EveryDoubleByteCodeKeepsItsBytes)
{
    int duplicates = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const std::string bytes {static_cast<char>(lead), static_cast<char>(trail)};
            const QString text = FromCp932(bytes);
            if (text.size() != 1)
                continue;  // does not decode
            ASSERT_EQ(Cp932Width(text[0].unicode()), 2);
            const std::string again = ToCp932Lossless(text);
            if (again == bytes)
                continue;
            // The other code of a character cp932 has twice: same character.
            ASSERT_EQ(FromCp932(again), text) << std::hex << lead << trail;
            ++duplicates;
        }
    }
    EXPECT_GT(duplicates, 300);
}

TEST(Cp932, BothCodesOfADuplicatedCharacterShowItAndEncodingWritesWindowsCode)
{
    EXPECT_EQ(FromCp932("\x87\x90"), Q(u8"≒"));  // NEC row 13
    EXPECT_EQ(FromCp932("\x81\xE0"), Q(u8"≒"));  // JIS row 2
    EXPECT_EQ(ToCp932Lossless(Q(u8"≒")), "\x81\xE0");

    EXPECT_EQ(FromCp932("\xED\x40"), Q(u8"纊"));  // NEC-selected IBM extension
    EXPECT_EQ(FromCp932("\xFA\x5C"), Q(u8"纊"));  // IBM extension: the code Windows writes
    EXPECT_EQ(ToCp932Lossless(Q(u8"纊")), "\xFA\x5C");
    EXPECT_EQ(ToCp932(Q(u8"纊")), "\xFA\x5C");
}

// A lone lead byte before a character that cp932 has twice: the character is
// written with a code the lead does not pair with, so that reading the bytes
// again gives the same text (81 81 CA would read as two other characters).
TEST(Cp932, ALoneLeadByteNeverPairsWithTheCodeWrittenAfterIt)
{
    for (const char* bytes : {"\x81\xEE\xF9", "\x81\xFA\x54"}) {
        const QString text = FromCp932(bytes);
        ASSERT_EQ(text, Raw(0x81) + Q(u8"￢"));
        EXPECT_EQ(FromCp932(ToCp932Lossless(text)), text);
    }
    EXPECT_EQ(ToCp932Lossless(Raw(0x81) + Q(u8"￢")), "\x81\xEE\xF9");
    EXPECT_EQ(ToCp932Lossless(Q(u8"￢")), "\x81\xCA");
}

// decode(encode(decode(b))) == decode(b): every lead byte before every code,
// then random strings made mostly of lead bytes, trail bytes and
// undecodable bytes.
TEST(Cp932, DecodingWhatEncodingWroteGivesTheSameText)
{
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (int code = 0x8140; code <= 0xFCFC; ++code) {
            const std::string bytes {static_cast<char>(lead), static_cast<char>(code >> 8),
                                     static_cast<char>(code & 0xFF)};
            const QString text = FromCp932(bytes);
            ASSERT_EQ(FromCp932(ToCp932Lossless(text)), text) << std::hex << lead << ' ' << code;
        }
    }
    const unsigned char alphabet[] = {0x81, 0x82, 0x87, 0x88, 0xE0, 0xED, 0xEE, 0xFA, 0xFC,
                                      0x40, 0x41, 0x5C, 0x7F, 0x80, 0xA0, 0xCA, 0xDE, 0xF9,
                                      0xFD, 0xFF, 0x54, 0x90, 0x9F, 0x0A, 0x20};
    std::uint32_t seed = 12345;
    for (int round = 0; round < 200000; ++round) {
        std::string bytes;
        const int length = 1 + int(seed % 7);
        for (int i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            bytes.push_back(static_cast<char>(alphabet[(seed >> 16) % std::size(alphabet)]));
        }
        const QString text = FromCp932(bytes);
        ASSERT_EQ(FromCp932(ToCp932Lossless(text)), text) << testing::PrintToString(bytes);
    }
}

struct OutsideCase
{
    const char* name;
    QString outside;
    std::string bytes;
};

void PrintTo(const OutsideCase& c, std::ostream* os)
{
    *os << c.name;
}

class OutsideText : public ::testing::TestWithParam<OutsideCase>
{ };

TEST_P(OutsideText, BecomesWhatCodePage932CanHold)
{
    const OutsideCase& c = GetParam();
    EXPECT_EQ(ToCp932(c.outside), c.bytes);
    EXPECT_EQ(NormalizeOutsideText(c.outside), FromCp932(c.bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutsideText,
    ::testing::Values(OutsideCase {"Representable", Q(u8"aあ漢ｱ"), "a\x82\xA0\x8A\xBF\xB1"},
                      OutsideCase {"EuroSign", Q(u8"a€b"), "a?b"},
                      OutsideCase {"Hangul", Q(u8"한"), "?"},
                      OutsideCase {"EmojiIsOneCharacter", Q(u8"x😀y"), "x?y"},
                      OutsideCase {"RawByteRangeIsNotHonoured", Raw(0x80), "?"},
                      OutsideCase {"PrivateUseOutsideTheUserRangeIsNotHeld", QString(QChar(0xF000)),
                                   "?"},
                      OutsideCase {"UserDefinedArea", QString(QChar(0xE000)), "\xF0\x40"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cp932, WidthIsTheNumberOfBytesEachCharacterTakes)
{
    struct
    {
        char16_t c;
        int width;
    } cases[] = {{u'a', 1},   {0x0000, 1}, {0x007F, 1}, {0xFF61, 1}, {0xFF9F, 1}, {0xF780, 1},
                 {0xF7FF, 1}, {u'あ', 2},  {u'漢', 2},  {0xFF5E, 2}, {0xFFA0, 2}, {0xF000, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(Cp932Width(c.c), c.width) << std::hex << int(c.c);
}

TEST(Cp932, LeadBytes)
{
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(IsLeadByte(static_cast<unsigned char>(b)),
                  (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC))
            << b;
}

TEST(Cp932, Utf8Conveniences)
{
    EXPECT_EQ(FromUtf8(u8"ウィノザスト"), "\x83\x45\x83\x42\x83\x6D\x83\x55\x83\x58\x83\x67");
    EXPECT_EQ(ToUtf8("\x83\x45\x83\x42\x83\x6D\x83\x55\x83\x58\x83\x67"),
              testsupport::U8(u8"ウィノザスト"));
}

}  // namespace
