#include "platform/system/DocumentText.h"

#include "platform/system/Cp932.h"
#include "platform/system/Files.h"
#include "platform/system/RegularFile.h"
#include "platform/system/Strings.h"
#include "platform/system/TextFile.h"

#include <QString>

#include <algorithm>
#include <cerrno>

namespace platform {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the valid UTF-8 sequence at the start of bytes (no overlong
// form, no surrogate, nothing past U+10FFFF), or 0.
std::size_t Utf8SequenceLength(std::string_view bytes)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char b = at(0);
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (b < 0x80)
        return 1;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        low = b == 0xE0 ? 0xA0 : 0x80;
        high = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        low = b == 0xF0 ? 0x90 : 0x80;
        high = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (bytes.size() < length || at(1) < low || at(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (at(i) < 0x80 || at(i) > 0xBF)
            return 0;
    return length;
}

// Valid UTF-8 with at least one multi-byte sequence; or, when marked is set,
// valid UTF-8 of any kind.
bool IsUtf8(std::string_view bytes, bool marked)
{
    bool multiByte = false;
    while (!bytes.empty()) {
        const std::size_t length = Utf8SequenceLength(bytes);
        if (length == 0)
            return false;
        multiByte = multiByte || length > 1;
        bytes.remove_prefix(length);
    }
    return multiByte || marked;
}

// Code page 932's half-width katakana pair up as two-byte UTF-8 sequences
// (ﾃｽ is C3 BD, ý): a text whose sequences are all two bytes long may be
// code page 932 as well. Japanese in UTF-8 takes three bytes a character.
bool MayBeHalfWidthKana(std::string_view utf8)
{
    while (!utf8.empty()) {
        const std::size_t length = Utf8SequenceLength(utf8);
        if (length == 0 || length > 2)
            return false;
        utf8.remove_prefix(length);
    }
    return true;
}

std::string_view UpToNul(std::string_view bytes)
{
    return bytes.substr(0, bytes.find('\0'));
}

// The first line break's form; a text without one takes the form its kind
// of file most often has.
LineBreak FirstLineBreak(std::string_view bytes, bool marked)
{
    const std::size_t at = bytes.find_first_of("\r\n");
    if (at == std::string_view::npos)
        return marked ? LineBreak::CrLf : LineBreak::Lf;
    if (bytes[at] == '\n')
        return LineBreak::Lf;
    return at + 1 < bytes.size() && bytes[at + 1] == '\n' ? LineBreak::CrLf : LineBreak::Cr;
}

// The pairs of the character code page 932 gives back and the one the text
// had, where they differ; false when the text holds a character code page 932
// lacks, or two characters that it holds under one code.
bool FindVariants(const QString& text, const QString& back,
                  std::vector<std::pair<char16_t, char16_t>>& variants)
{
    if (back.size() != text.size())
        return false;  // a character beyond U+FFFF, which code page 932 lacks
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t shown = back[i].unicode(), own = text[i].unicode();
        if (shown == own)
            continue;
        if (shown == u'?')
            return false;
        auto same = [&](const auto& pair) { return pair.first == shown; };
        const auto known = std::find_if(variants.begin(), variants.end(), same);
        if (known == variants.end())
            variants.emplace_back(shown, own);
        else if (known->second != own)
            return false;
    }
    for (qsizetype i = 0; i < text.size(); ++i)
        for (const auto& [shown, own] : variants)
            if (text[i].unicode() == shown)
                return false;
    return true;
}

std::string_view BreakBytes(LineBreak lineBreak)
{
    switch (lineBreak) {
    case LineBreak::Lf:
        return "\n";
    case LineBreak::Cr:
        return "\r";
    default:
        return "\r\n";
    }
}

}  // namespace

EUnrepresentableText::EUnrepresentableText(const FilePath& path)
    : Exception(Format(FromUtf8(u8"%s には表示できない文字があるため読み込めません"),
                       {ExtractFileName(path.Text())}))
{ }

TextEncoding EncodingOf(std::string_view fileBytes)
{
    std::string_view text = UpToNul(fileBytes);
    const bool marked = text.starts_with(kByteOrderMark);
    if (marked)
        text.remove_prefix(kByteOrderMark.size());
    return IsUtf8(text, marked) ? TextEncoding::Utf8 : TextEncoding::Cp932;
}

DocumentText DecodeDocument(std::string_view fileBytes, const FilePath& path)
{
    DocumentText document;
    const std::string_view text = UpToNul(fileBytes);
    document.cut = text.size() < fileBytes.size();
    if (EncodingOf(fileBytes) == TextEncoding::Cp932) {
        document.text = LoadedText(text);
        return document;
    }
    std::string_view utf8 = text;
    document.format.encoding = TextEncoding::Utf8;
    document.format.byteOrderMark = utf8.starts_with(kByteOrderMark);
    if (document.format.byteOrderMark)
        utf8.remove_prefix(kByteOrderMark.size());
    document.format.lineBreak = FirstLineBreak(utf8, document.format.byteOrderMark);
    const QString unicode = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    std::string cp932 = ToCp932(unicode);
    if (!FindVariants(unicode, FromCp932(cp932), document.format.variants)) {
        if (!document.format.byteOrderMark && MayBeHalfWidthKana(utf8)) {
            document.format = TextFormat();
            document.text = LoadedText(text);
            return document;
        }
        throw EUnrepresentableText(path);
    }
    document.text = LoadedText(cp932);
    // The bytes shown, in the file's own form: what follows a zero byte was
    // never read, and a save of the unchanged text does not write it.
    document.fileBytes = std::string(text);
    return document;
}

std::string EncodeDocument(std::string_view text, const TextFormat& format)
{
    if (format.encoding == TextEncoding::Cp932)
        return std::string(text);
    std::string bytes = format.byteOrderMark ? std::string(kByteOrderMark) : std::string();
    QString unicode = FromCp932(text);
    for (const auto& [shown, own] : format.variants)
        unicode.replace(QChar(shown), QChar(own));
    const std::string utf8 = unicode.toStdString();
    const std::string_view lineBreak = BreakBytes(format.lineBreak);
    bytes.reserve(bytes.size() + utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
            bytes += lineBreak;
            ++i;
        } else {
            bytes += utf8[i];
        }
    }
    return bytes;
}

std::string DocumentBytes(std::string_view text, const DocumentText& loaded)
{
    if (loaded.format.encoding == TextEncoding::Utf8 && text == loaded.text)
        return loaded.fileBytes;
    return EncodeDocument(text, loaded.format);
}

DocumentText ReadDocument(const FilePath& path, std::size_t maxTextBytes)
{
    // A character of code page 932 takes at most three bytes in UTF-8.
    const std::size_t maxFileBytes = 3 * maxTextBytes + kByteOrderMark.size();
    const std::string bytes = ReadRegularFileOrRaise(path, maxFileBytes);
    if (EncodingOf(bytes) == TextEncoding::Cp932 && bytes.size() > maxTextBytes)
        throw EReadError(path, ReadFailure::TooLarge, EFBIG);
    DocumentText document = DecodeDocument(bytes, path);
    if (document.text.size() > maxTextBytes)
        throw EReadError(path, ReadFailure::TooLarge, EFBIG);
    return document;
}

}  // namespace platform
