/*
 * Finds numbers in UTF-8 text and builds their katakana readings. FindNumbers gives spans in
 * ascending order without overlap, which KanjiReader relies on when it steps through them.
 * ReadNumber takes the text of one such span, drops the commas, and reads the integer part in
 * groups of four digits and the fraction digit by digit. ReadDigits stands apart, with its own
 * table of lengthened digits.
 */
#include "text/numbers.h"

namespace vclib {

namespace {

constexpr const char* kDigit[] = {"ゼロ", "イチ", "ニ",   "サン", "ヨン",
                                  "ゴ",   "ロク", "ナナ", "ハチ", "キュー"};

// Place names of 10^4 and 10^8: a 12-digit number is read up to 9999 オク.
constexpr size_t kMaxGroupedDigits = 12;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Characters index the table unchecked, so only ASCII digits may come in. ReadNumber filters its
// integer part but passes on the fraction as it stands, relying on the span holding only digits
// after the point.
std::string DigitByDigit(std::string_view digits)
{
    std::string out;
    for (char c : digits)
        out += kDigit[c - '0'];
    return out;
}

std::string Thousands(int d, bool beforeUnit)
{
    switch (d) {
    case 0:
        return "";
    case 1:
        // A thousand alone is セン, but before a unit it is イッセン: 1000 gives セン and 10000000 gives
        // イッセンマン.
        return beforeUnit ? "イッセン" : "セン";
    case 3:
        return "サンゼン";
    case 8:
        return "ハッセン";
    default:
        return std::string(kDigit[d]) + "セン";
    }
}

std::string Hundreds(int d)
{
    switch (d) {
    case 0:
        return "";
    case 1:
        return "ヒャク";
    case 3:
        return "サンビャク";
    case 6:
        return "ロッピャク";
    case 8:
        return "ハッピャク";
    default:
        return std::string(kDigit[d]) + "ヒャク";
    }
}

std::string Tens(int d)
{
    if (d == 0)
        return "";
    if (d == 1)
        return "ジュー";
    return std::string(kDigit[d]) + "ジュー";
}

// One group of up to four digits, value 0..9999.
std::string Group(int value, bool beforeUnit)
{
    const int ones = value % 10;
    return Thousands(value / 1000, beforeUnit) + Hundreds(value / 100 % 10) + Tens(value / 10 % 10)
        + (ones ? kDigit[ones] : "");
}

std::string Integer(std::string_view digits)
{
    // The length limit also keeps the value within long long and the オク group within 9999.
    if (digits.size() > kMaxGroupedDigits || (digits.size() > 1 && digits[0] == '0'))
        return DigitByDigit(digits);
    long long value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    // Zero needs its own case, since Group gives an empty string for it. No digits at all also end
    // up here and read ゼロ.
    if (value == 0)
        return kDigit[0];
    const int oku = static_cast<int>(value / 100000000);
    const int man = static_cast<int>(value / 10000 % 10000);
    const int rest = static_cast<int>(value % 10000);
    std::string out;
    // A zero group must not leave its unit behind. 120003000 splits into 1, 2000 and 3000, giving
    // イチオクニセンマンサンゼン; 100000000 is just イチオク.
    if (oku)
        out += Group(oku, true) + "オク";
    if (man)
        out += Group(man, true) + "マン";
    out += Group(rest, false);
    return out;
}

}  // namespace

std::vector<NumberSpan> FindNumbers(std::string_view text)
{
    std::vector<NumberSpan> spans;
    size_t i = 0;
    while (i < text.size()) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        const size_t begin = i;
        size_t groupLength = 0;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++groupLength;
        }
        // Thousands separators: ",ddd" after a first group of 1 to 3 digits.
        if (groupLength <= 3) {
            // The fifth character is checked so that a comma takes exactly three digits: 1,234,567
            // is one span, while 1,2345 becomes the two numbers 1 and 2345.
            while (i + 3 < text.size() && text[i] == ',' && IsDigit(text[i + 1])
                   && IsDigit(text[i + 2]) && IsDigit(text[i + 3])
                   && (i + 4 >= text.size() || !IsDigit(text[i + 4])))
                i += 4;
        }
        // A point belongs to the number only with a digit after it, so a full stop as in "3."
        // stays outside the span.
        if (i + 1 < text.size() && text[i] == '.' && IsDigit(text[i + 1])) {
            ++i;
            while (i < text.size() && IsDigit(text[i]))
                ++i;
        }
        spans.push_back({begin, i});
    }
    return spans;
}

std::string ReadDigits(std::string_view digits)
{
    constexpr const char* kSpelled[] = {"ゼロ", "イチ", "ニー", "サン", "ヨン",
                                        "ゴー", "ロク", "ナナ", "ハチ", "キュー"};
    std::string out;
    // Other characters are skipped, so 03-5 reads ゼロサンゴー.
    for (char c : digits)
        if (IsDigit(c))
            out += kSpelled[c - '0'];
    return out;
}

std::string ReadNumber(std::string_view number)
{
    std::string integer;
    std::string_view fraction;
    for (size_t i = 0; i < number.size(); ++i) {
        if (number[i] == '.') {
            fraction = number.substr(i + 1);
            break;
        }
        // Skipping non-digits removes the thousands separators: 1,234.5 leaves 1234 and the
        // fraction 5, read センニヒャクサンジューヨンテンゴ.
        if (IsDigit(number[i]))
            integer.push_back(number[i]);
    }
    std::string out = Integer(integer);
    if (!fraction.empty())
        out += "テン" + DigitByDigit(fraction);
    return out;
}

}  // namespace vclib
