// Numbers read in Japanese by the engine itself: espeak-ng's Japanese voice
// reads 10000 wrongly and MeCab reads digits one by one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vclib {

// A number in a UTF-8 text: ASCII digits, optionally grouped by commas in
// threes, optionally followed by a decimal point and more digits.
struct NumberSpan
{
    size_t begin;  // byte offsets
    size_t end;
};

std::vector<NumberSpan> FindNumbers(std::string_view utf8);

// The katakana reading of one number as FindNumbers finds it: 10000 is
// イチマン, 3.14 サンテンイチヨン; an integer part of more than 12 digits, or
// of more than one digit beginning with 0, is read digit by digit.
std::string ReadNumber(std::string_view number);

// ASCII digits one by one, as in a phone number or an address: 2 and 5 are
// lengthened (ニー, ゴー) so that every digit is heard.
std::string ReadDigits(std::string_view digits);

}  // namespace vclib
