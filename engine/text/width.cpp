/*
 * Brings text to one width in a single pass over its code points. NormaliseWidth shifts full-width
 * ASCII by a fixed distance and looks half-width katakana up in kHalfKana. The two Takes functions
 * decide whether a following mark merges into the kana. Everything else is copied unchanged.
 */
#include "text/width.h"

namespace vclib {

namespace {

// U+FF61 to U+FF9F in order.
constexpr char32_t kHalfKana[] = {
    U'。', U'「', U'」', U'、', U'・', U'ヲ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ャ', U'ュ',
    U'ョ', U'ッ', U'ー', U'ア', U'イ', U'ウ', U'エ', U'オ', U'カ', U'キ', U'ク', U'ケ', U'コ',
    U'サ', U'シ', U'ス', U'セ', U'ソ', U'タ', U'チ', U'ツ', U'テ', U'ト', U'ナ', U'ニ', U'ヌ',
    U'ネ', U'ノ', U'ハ', U'ヒ', U'フ', U'ヘ', U'ホ', U'マ', U'ミ', U'ム', U'メ', U'モ', U'ヤ',
    U'ユ', U'ヨ', U'ラ', U'リ', U'ル', U'レ', U'ロ', U'ワ', U'ン', U'゛', U'゜'};
// The table is indexed by distance from U+FF61, so it must have exactly 63 entries.
static_assert(sizeof kHalfKana / sizeof kHalfKana[0] == 0xFF9F - 0xFF61 + 1);

constexpr char32_t kHalfVoiced = 0xFF9E;
constexpr char32_t kHalfSemiVoiced = 0xFF9F;

// カ..ト and ハ..ホ take the voiced mark as the next code point (ガ = カ + 1).
bool TakesVoicedMark(char32_t kana)
{
    // Listed one by one because a plain range would let in ッ and ナ to ノ, where adding 1 gives a
    // different kana: ナ would become ニ.
    switch (kana) {
    case U'カ':
    case U'キ':
    case U'ク':
    case U'ケ':
    case U'コ':
    case U'サ':
    case U'シ':
    case U'ス':
    case U'セ':
    case U'ソ':
    case U'タ':
    case U'チ':
    case U'ツ':
    case U'テ':
    case U'ト':
    case U'ハ':
    case U'ヒ':
    case U'フ':
    case U'ヘ':
    case U'ホ':
        return true;
    default:
        return false;
    }
}

bool TakesSemiVoicedMark(char32_t kana)
{
    return kana == U'ハ' || kana == U'ヒ' || kana == U'フ' || kana == U'ヘ' || kana == U'ホ';
}

}  // namespace

std::u32string NormaliseWidth(std::u32string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c >= 0xFF01 && c <= 0xFF5E) {
            // Ａ (U+FF21) becomes 0x41, "A".
            out.push_back(c - 0xFF01 + 0x21);
        } else if (c == 0x3000) {
            out.push_back(U' ');
        } else if (c >= 0xFF61 && c <= 0xFF9F) {
            char32_t kana = kHalfKana[c - 0xFF61];
            // Zero at the end of the text matches neither mark.
            const char32_t next = i + 1 < text.size() ? text[i + 1] : 0;
            // ヴ does not follow ウ in Unicode; adding 1 would give ェ.
            if (next == kHalfVoiced && kana == U'ウ') {
                kana = U'ヴ';
                ++i;
            } else if (next == kHalfVoiced && TakesVoicedMark(kana)) {
                kana += 1;
                ++i;
            } else if (next == kHalfSemiVoiced && TakesSemiVoicedMark(kana)) {
                // ハ, バ and パ are consecutive, so the semi-voiced form is two on. The extra step of
                // i uses up the mark; one that joins nothing is left for the next round and comes
                // out as ゛ or ゜.
                kana += 2;
                ++i;
            }
            out.push_back(kana);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace vclib
