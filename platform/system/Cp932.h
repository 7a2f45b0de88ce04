// Code page 932 text: the byte strings the editor works in, and their
// conversion to and from the Unicode text that Qt widgets hold.
//
// FromCp932 and ToCp932Lossless are inverses but for one case: a byte that
// does not decode is held as kRawByteBase + byte and comes back as itself,
// while a character that code page 932 has twice (the NEC and IBM rows)
// shows as that character from either code and encodes to the code Windows
// writes. Whoever must keep such bytes keeps the bytes (the memo keeps every
// line it did not edit). Either way, decoding what ToCp932Lossless wrote for
// a decoded text gives that text again: after a lone lead byte a character
// is written with a code that the lead does not pair with.
#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace platform {

// An undecodable byte b (0x80..0xFF) is held in Unicode text as U+F700+b.
constexpr char16_t kRawByteBase = 0xF700;

QString FromCp932(std::string_view bytes);
std::string ToCp932Lossless(const QString& text);
// Text from outside (paste, Qt widgets, file names): the raw-byte range
// means nothing there; what cp932 cannot hold becomes '?'.
std::string ToCp932(const QString& outside);
QString NormalizeOutsideText(const QString& outside);

// Bytes the character takes in ToCp932Lossless, for text already normalised.
// Inline: the memo calls it for every character it measures.
inline int Cp932Width(char16_t c)
{
    if (c < 0x80)
        return 1;
    if (c >= 0xFF61 && c <= 0xFF9F)
        return 1;  // half-width katakana
    if (c >= kRawByteBase + 0x80 && c <= kRawByteBase + 0xFF)
        return 1;  // an undecodable byte
    return 2;
}
// The bytes text takes in ToCp932Lossless.
qsizetype Cp932Length(QStringView text);

inline bool IsLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

std::string ToUtf8(std::string_view cp932);
std::string FromUtf8(std::string_view utf8);
std::string FromUtf8(std::u8string_view utf8);

}  // namespace platform
