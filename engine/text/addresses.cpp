#include "text/addresses.h"

#include "text/char_classes.h"
#include "text/numbers.h"

#include <cctype>

namespace vclib {

namespace {

bool IsMailLocal(char32_t c)
{
    return IsAsciiAlnum(c) || c == U'.' || c == U'_' || c == U'%' || c == U'+' || c == U'-';
}

bool IsDomain(char32_t c)
{
    return IsAsciiAlnum(c) || c == U'-';
}

bool IsUrl(char32_t c)
{
    return c > U' ' && c < 0x7F && c != U'<' && c != U'>' && c != U'"' && c != U'`' && c != U'\\';
}

bool StartsWithNoCase(std::u32string_view text, std::u32string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    // prefix is lower case ASCII; text may hold any character.
    for (size_t i = 0; i < prefix.size(); ++i) {
        const char32_t c = text[i] >= U'A' && text[i] <= U'Z' ? text[i] + (U'a' - U'A') : text[i];
        if (c != prefix[i])
            return false;
    }
    return true;
}

// Labels joined by dots from text[from] (example.co.jp): where they end,
// and where the last one begins. Both are from when there is no dot.
struct Domain
{
    size_t end;
    size_t lastLabel;
};

Domain DomainAt(std::u32string_view text, size_t from)
{
    Domain domain {from, from};
    size_t i = from;
    while (true) {
        const size_t label = i;
        while (i < text.size() && IsDomain(text[i]))
            ++i;
        if (i == label)
            break;
        if (label > from)
            domain = {i, label};
        if (i + 1 >= text.size() || text[i] != U'.' || !IsDomain(text[i + 1]))
            break;
        ++i;
    }
    return domain;
}

// The endings that make a name with dots a web address without http:// or
// www. (example.com), where file.txt and VCLIB.DLL are not.
bool IsTopLevelDomain(std::u32string_view label)
{
    std::u32string lower(label);
    for (char32_t& c : lower)
        if (c >= U'A' && c <= U'Z')
            c += U'a' - U'A';
    for (std::u32string_view known :
         {U"com", U"net", U"org", U"jp", U"info", U"biz", U"io", U"edu", U"gov"})
        if (lower == known)
            return true;
    return false;
}

// Length of the web address at the start of text, or 0.
size_t UrlLength(std::u32string_view text)
{
    size_t length = 0;
    for (std::u32string_view start : {U"http://", U"https://", U"ftp://", U"www."})
        if (StartsWithNoCase(text, start) && text.size() > start.size()
            && IsAsciiAlnum(text[start.size()]))
            length = start.size();
    if (!length && !text.empty() && IsAsciiAlnum(text[0])) {
        const Domain domain = DomainAt(text, 0);
        if (domain.end == 0
            || !IsTopLevelDomain(text.substr(domain.lastLabel, domain.end - domain.lastLabel)))
            return 0;
        if (domain.end == text.size() || text[domain.end] != U'/')
            return domain.end;
        length = domain.end;
    }
    if (!length)
        return 0;
    while (length < text.size() && IsUrl(text[length]))
        ++length;
    // A sentence's full stop, comma or closing bracket after the address.
    const bool opens = text.substr(0, length).find(U'(') != std::u32string_view::npos;
    while (length > 0) {
        const char32_t last = text[length - 1];
        if (std::u32string_view(U".,;:!?'").find(last) == std::u32string_view::npos
            && (last != U')' || opens))
            break;
        --length;
    }
    return length;
}

// Length of the e-mail address at the start of text, or 0.
size_t MailLength(std::u32string_view text)
{
    if (text.empty() || !IsAsciiAlnum(text[0]))
        return 0;
    size_t at = 0;
    while (at < text.size() && IsMailLocal(text[at]))
        ++at;
    if (at == text.size() || text[at] != U'@')
        return 0;
    const Domain domain = DomainAt(text, at + 1);
    return domain.end > at + 1 ? domain.end : 0;
}

const char* PunctuationName(char32_t c)
{
    switch (c) {
    case U'.':
        return "ドット";
    case U'@':
        return "アットマーク";
    case U'/':
        return "スラッシュ";
    case U':':
        return "コロン";
    case U'-':
        return "ハイフン";
    case U'_':
        return "アンダーバー";
    case U'~':
        return "チルダ";
    case U'?':
        return "クエスチョン";
    case U'=':
        return "イコール";
    case U'&':
        return "アンド";
    case U'#':
        return "シャープ";
    case U'%':
        return "パーセント";
    case U'+':
        return "プラス";
    case U',':
        return "カンマ";
    case U';':
        return "セミコロン";
    case U'!':
        return "ビックリ";
    case U'*':
        return "アスタ";
    case U'$':
        return "ドル";
    case U'\'':
        return "コーテーション";
    case U'(':
        return "カッコ";
    case U')':
        return "トジ";
    case U'[':
        return "カクカッコヒラキ";
    case U']':
        return "カクカッコトジ";
    default:
        return "";
    }
}

// The names that are spelled rather than read as words.
bool IsSpelledWord(std::string_view word)
{
    std::string lower(word);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "http" || lower == "https" || lower == "ftp" || lower == "www";
}

std::string AddressKana(std::u32string_view address)
{
    std::string out;
    for (size_t i = 0; i < address.size();) {
        size_t end = i;
        if (IsAsciiLetter(address[i])) {
            while (end < address.size() && IsAsciiLetter(address[end]))
                ++end;
            std::string word(address.begin() + i, address.begin() + end);
            // Capitals: the later stages spell a short word of capitals.
            if (IsSpelledWord(word))
                for (char& c : word)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            out += word;
        } else if (IsAsciiDigit(address[i])) {
            while (end < address.size() && IsAsciiDigit(address[end]))
                ++end;
            out += ReadDigits(std::string(address.begin() + i, address.begin() + end));
        } else {
            end = i + 1;
            out += PunctuationName(address[i]);
        }
        i = end;
    }
    return out;
}

}  // namespace

std::optional<AddressReading> ReadAddress(std::u32string_view text, size_t at)
{
    if (at > 0 && (IsMailLocal(text[at - 1]) || text[at - 1] == U'@'))
        return std::nullopt;
    const std::u32string_view rest = text.substr(at);
    size_t length = UrlLength(rest);
    if (!length)
        length = MailLength(rest);
    if (!length)
        return std::nullopt;
    return AddressReading {length, AddressKana(rest.substr(0, length))};
}

}  // namespace vclib
