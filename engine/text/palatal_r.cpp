/*
 * Finds the kana words with a palatal r in the Japanese segments, asks the phonemizer for their
 * phonemes, removes the stray vowel and puts the result in as Phonemes segments. Other segments
 * pass through untouched, and Japanese text around such words is kept in order by plainBegin, the
 * start of what has not yet been copied. The phonemizer is called without a check for an empty
 * function, so the caller must make sure that it holds one.
 */
#include "text/palatal_r.h"

#include "text/char_classes.h"
#include "text/utf8.h"

namespace vclib {

namespace {

// A word the Japanese voice phonemises: kana and the long vowel ー.
bool InKanaWord(char32_t c)
{
    return IsKana(c) || c == U'ー';
}
bool IsR(char32_t c)
{
    return c == U'リ' || c == U'り';
}
bool IsSmallY(char32_t c)
{
    return c == U'ャ' || c == U'ュ' || c == U'ョ' || c == U'ゃ' || c == U'ゅ' || c == U'ょ';
}
bool IsVowel(char c)
{
    return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o';
}

bool HasPalatalR(std::u32string_view word)
{
    for (size_t i = 0; i + 1 < word.size(); ++i)
        if (IsR(word[i]) && IsSmallY(word[i + 1]))
            return true;
    return false;
}

}  // namespace

std::string FixPalatalR(std::string_view phonemes)
{
    // espeak-ng writes the stray vowel as "r`_ja" then the vowel, with stress
    // marks before or after the "a": r`_ja'o, r`_j'ao:, r`_ja'a.
    static constexpr std::string_view kPalatalR = "r`_j";
    const auto isMark = [](char c) { return c == '\'' || c == ','; };
    std::string out;
    size_t i = 0;
    while (i < phonemes.size()) {
        if (phonemes.substr(i).starts_with(kPalatalR)) {
            size_t p = i + kPalatalR.size();
            std::string marks;
            while (p < phonemes.size() && isMark(phonemes[p]))
                marks += phonemes[p++];
            // Stress marks on both sides of the "a" are collected so that none is lost with it.
            // For r`_j'ao: the mark is kept, the "a" dropped and copying resumes at the "o",
            // giving r`_j'o:.
            if (p < phonemes.size() && phonemes[p] == 'a') {
                size_t q = p + 1;
                while (q < phonemes.size() && isMark(phonemes[q]))
                    marks += phonemes[q++];
                // An "a" with no vowel after it is the word's own, as in r`_jak. Nothing has been
                // written yet at this point, so the text is copied unchanged below.
                if (q < phonemes.size() && IsVowel(phonemes[q])) {
                    out += kPalatalR;
                    out += marks;
                    i = q;
                    continue;
                }
            }
        }
        out.push_back(phonemes[i]);
        ++i;
    }
    return out;
}

Segments FixPalatalRWords(const Segments& segments, const Phonemizer& phonemize)
{
    Segments out;
    for (const auto& segment : segments) {
        if (segment.kind != Segment::Kind::Japanese) {
            out.push_back(segment);
            continue;
        }
        const std::u32string text = ToUtf32(segment.text);
        size_t plainBegin = 0;
        size_t i = 0;
        while (i < text.size()) {
            if (!InKanaWord(text[i])) {
                ++i;
                continue;
            }
            const size_t wordBegin = i;
            while (i < text.size() && InKanaWord(text[i]))
                ++i;
            const std::u32string_view word(text.data() + wordBegin, i - wordBegin);
            // Leaving plainBegin where it is keeps the word in the plain text that is copied
            // later; the same holds when the phonemizer returns nothing.
            if (!HasPalatalR(word))
                continue;
            const std::string phonemes = phonemize(ToUtf8(word));
            if (phonemes.empty())
                continue;
            // The kana before the word must go out before its phonemes to keep the spoken order.
            // Append drops it when it is empty, as when two segments' boundary falls right before
            // the word.
            Append(out, Segment::Kind::Japanese,
                   ToUtf8(std::u32string_view(text).substr(plainBegin, wordBegin - plainBegin)));
            out.push_back({Segment::Kind::Phonemes, FixPalatalR(phonemes)});
            plainBegin = i;
        }
        // Copies the tail, or the whole segment when no word in it was replaced.
        Append(out, Segment::Kind::Japanese, ToUtf8(std::u32string_view(text).substr(plainBegin)));
    }
    return out;
}

}  // namespace vclib
