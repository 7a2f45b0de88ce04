#include "platform/system/Cp932.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {
namespace {

constexpr std::uint16_t kUnencodable = 0xFFFF;
constexpr std::uint16_t kNotLookedUp = 0xFFFE;

iconv_t OpenConverter(const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv has no CP932 converter");
    return cd;
}

// Both directions as tables, from glibc's CP932 converter. Decoding is built
// at once; a character that no code decodes to (text from outside) is looked
// up the first time it is encoded, which keeps the start-up cost small.
class Cp932Tables
{
public:
    Cp932Tables()
        : encode_(new std::atomic<std::uint16_t>[0x10000])
    {
        for (std::size_t u = 0; u < 0x10000; ++u)
            encode_[u].store(kNotLookedUp, std::memory_order_relaxed);
        iconv_t decoder = OpenConverter("UTF-16LE", "CP932");
        BuildDecoding(decoder);
        iconv_close(decoder);
        BuildEncoding();
    }

    // 0 means "does not decode" except for the NUL byte itself.
    char16_t Single(unsigned char b) const { return single_[b]; }
    char16_t Double(unsigned char lead, unsigned char trail) const
    {
        return double_[lead * 256 + trail];
    }
    // Code for a Unicode character: < 0x100 one byte, else lead << 8 | trail.
    std::uint16_t Encode(char16_t c) const
    {
        std::uint16_t code = encode_[c].load(std::memory_order_relaxed);
        if (code == kNotLookedUp) {
            code = AskConverter(c);
            encode_[c].store(code, std::memory_order_relaxed);
        }
        return code;
    }
    // The code for c written directly after a lone lead byte: one whose first
    // byte does not pair with that lead, where c has such a code, so that
    // the two read back as they were. Otherwise the code Encode gives.
    std::uint16_t EncodeAfterLead(char16_t c, unsigned char lead) const
    {
        const std::uint16_t code = Encode(c);
        if (code == kUnencodable || !Pairs(lead, code))
            return code;
        const auto [from, to] =
            std::equal_range(twice_.begin(), twice_.end(), std::pair<char16_t, std::uint16_t>(c, 0),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto it = from; it != to; ++it)
            if (!Pairs(lead, it->second))
                return it->second;
        return code;
    }

private:
    bool Pairs(unsigned char lead, std::uint16_t code) const
    {
        const unsigned char first = static_cast<unsigned char>(code > 0xFF ? code >> 8 : code);
        return Double(lead, first) != 0;
    }

    static bool DecodeOne(iconv_t cd, const char* in, std::size_t length, char16_t& out)
    {
        char buffer[8];
        char* inp = const_cast<char*>(in);
        char* outp = buffer;
        std::size_t inleft = length, outleft = sizeof buffer;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inp, &inleft, &outp, &outleft) == static_cast<std::size_t>(-1) || inleft != 0
            || sizeof buffer - outleft != 2)
            return false;
        out = static_cast<char16_t>(static_cast<unsigned char>(buffer[0])
                                    | (static_cast<unsigned char>(buffer[1]) << 8));
        return true;
    }

    static std::uint16_t AskConverter(char16_t c)
    {
        if (c >= 0xD800 && c < 0xE000)
            return kUnencodable;
        // One converter for each thread that looks characters up, closed
        // when the thread ends (an engine's worker ends long before the
        // process).
        struct Encoder
        {
            iconv_t cd = OpenConverter("CP932", "UTF-16LE");
            ~Encoder() { iconv_close(cd); }
        };
        thread_local Encoder thread;
        const iconv_t encoder = thread.cd;
        const char in[2] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        char out[4];
        char* inp = const_cast<char*>(in);
        char* outp = out;
        std::size_t inleft = 2, outleft = sizeof out;
        iconv(encoder, nullptr, nullptr, nullptr, nullptr);
        if (iconv(encoder, &inp, &inleft, &outp, &outleft) == static_cast<std::size_t>(-1))
            return kUnencodable;
        std::size_t written = sizeof out - outleft;
        if (written == 1)
            return static_cast<unsigned char>(out[0]);
        if (written == 2)
            return static_cast<std::uint16_t>((static_cast<unsigned char>(out[0]) << 8)
                                              | static_cast<unsigned char>(out[1]));
        return kUnencodable;
    }

    void BuildDecoding(iconv_t decoder)
    {
        single_.fill(0);
        double_.assign(0x10000, 0);
        for (int b = 1; b < 256; ++b) {
            if (IsLeadByte(static_cast<unsigned char>(b)))
                continue;
            char byte = static_cast<char>(b);
            char16_t c;
            if (DecodeOne(decoder, &byte, 1, c))
                single_[b] = c;
        }
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLeadByte(static_cast<unsigned char>(lead)))
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                char16_t c;
                if (DecodeOne(decoder, pair, 2, c))
                    double_[lead * 256 + trail] = c;
            }
        }
    }

    // Every code's character encodes back to it, except where a character has
    // two codes (the NEC and IBM rows): both show the character, and the
    // converter names the code that encoding writes. Text that is not edited
    // keeps its own bytes where it is stored (the memo keeps each line's).
    void BuildEncoding()
    {
        encode_[0].store(0, std::memory_order_relaxed);
        for (int b = 1; b < 256; ++b)
            if (single_[b] != 0)
                encode_[single_[b]].store(static_cast<std::uint16_t>(b), std::memory_order_relaxed);
        std::vector<bool> twice(0x10000, false);
        for (int code = 0x8140; code <= 0xFCFC; ++code) {
            char16_t c = double_[code];
            if (c == 0)
                continue;
            if (encode_[c].load(std::memory_order_relaxed) == kNotLookedUp)
                encode_[c].store(static_cast<std::uint16_t>(code), std::memory_order_relaxed);
            else
                twice[c] = true;
        }
        for (std::size_t c = 0; c < 0x10000; ++c)
            if (twice[c])
                encode_[c].store(AskConverter(static_cast<char16_t>(c)), std::memory_order_relaxed);
        for (int code = 0x8140; code <= 0xFCFC; ++code)
            if (twice[double_[code]])
                twice_.emplace_back(double_[code], static_cast<std::uint16_t>(code));
        std::stable_sort(twice_.begin(), twice_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    std::array<char16_t, 256> single_;
    std::vector<char16_t> double_;
    std::unique_ptr<std::atomic<std::uint16_t>[]> encode_;
    // Every code of each character that has two, ordered by character.
    std::vector<std::pair<char16_t, std::uint16_t>> twice_;
};

const Cp932Tables& Tables()
{
    static const Cp932Tables tables;
    return tables;
}

bool IsRawByte(char16_t c)
{
    return c >= kRawByteBase + 0x80 && c <= kRawByteBase + 0xFF;
}

void AppendCode(std::string& out, std::uint16_t code)
{
    if (code > 0xFF)
        out.push_back(static_cast<char>(code >> 8));
    out.push_back(static_cast<char>(code & 0xFF));
}

std::string Encode(const QString& text, bool honourStandIns)
{
    const Cp932Tables& tables = Tables();
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()) * 2);
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* end = p + text.size();
    // The lead byte a stand-in just wrote, which the next code must not pair
    // with where it can help it; 0 when none.
    unsigned char loneLead = 0;
    for (; p != end; ++p) {
        char16_t c = *p;
        if (honourStandIns && IsRawByte(c)) {
            const auto b = static_cast<unsigned char>(c - kRawByteBase);
            out.push_back(static_cast<char>(b));
            loneLead = IsLeadByte(b) ? b : 0;
            continue;
        }
        if (c >= 0xD800 && c < 0xDC00 && p + 1 != end && p[1] >= 0xDC00 && p[1] < 0xE000)
            ++p;  // one '?' per character
        const std::uint16_t code =
            loneLead ? tables.EncodeAfterLead(c, loneLead) : tables.Encode(c);
        loneLead = 0;
        if (code == kUnencodable)
            out.push_back('?');
        else
            AppendCode(out, code);
    }
    return out;
}

}  // namespace

QString FromCp932(std::string_view bytes)
{
    const Cp932Tables& tables = Tables();
    QString out;
    out.resize(static_cast<qsizetype>(bytes.size()));
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    qsizetype n = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            o[n++] = b;
            continue;
        }
        if (IsLeadByte(b) && i + 1 < bytes.size()) {
            char16_t c = tables.Double(b, static_cast<unsigned char>(bytes[i + 1]));
            if (c != 0) {
                o[n++] = c;
                ++i;
                continue;
            }
        }
        char16_t c = tables.Single(b);
        o[n++] = c != 0 ? c : static_cast<char16_t>(kRawByteBase + b);
    }
    out.truncate(n);
    return out;
}

std::string ToCp932Lossless(const QString& text)
{
    return Encode(text, true);
}

std::string ToCp932(const QString& outside)
{
    return Encode(outside, false);
}

QString NormalizeOutsideText(const QString& outside)
{
    return FromCp932(ToCp932(outside));
}

qsizetype Cp932Length(QStringView text)
{
    qsizetype length = 0;
    for (QChar c : text)
        length += Cp932Width(c.unicode());
    return length;
}

std::string ToUtf8(std::string_view cp932)
{
    return FromCp932(cp932).toStdString();
}

std::string FromUtf8(std::string_view utf8)
{
    return ToCp932(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string FromUtf8(std::u8string_view utf8)
{
    return FromUtf8(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

}  // namespace platform
