// Classes of characters the text stages tell apart, by code point.
#pragma once

namespace vclib {

inline bool IsAsciiDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}
inline bool IsAsciiLetter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
inline bool IsAsciiAlnum(char32_t c)
{
    return IsAsciiLetter(c) || IsAsciiDigit(c);
}

// The letters of the hiragana and katakana blocks (ぁ to ゖ, ァ to ヺ), not
// the marks and the long vowel ー.
inline bool IsHiragana(char32_t c)
{
    return c >= 0x3041 && c <= 0x3096;
}
inline bool IsKatakana(char32_t c)
{
    return c >= 0x30A1 && c <= 0x30FA;
}
inline bool IsKana(char32_t c)
{
    return IsHiragana(c) || IsKatakana(c);
}
// The voicing marks and iteration marks of the hiragana block (゙ ゚ ゛ ゜ ゝ ゞ ゟ).
inline bool IsHiraganaMark(char32_t c)
{
    return c >= 0x3099 && c <= 0x309F;
}

// The CJK Unified Ideographs block, which holds every kanji of JIS X 0208.
inline bool IsUnifiedKanji(char32_t c)
{
    return c >= 0x4E00 && c <= 0x9FFF;
}
// Any kanji: also Extension A and the compatibility ideographs (code page
// 932's IBM extensions hold some of these).
inline bool IsKanji(char32_t c)
{
    return IsUnifiedKanji(c) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF);
}

}  // namespace vclib
