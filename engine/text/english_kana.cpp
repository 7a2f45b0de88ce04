/*
 * Turns English words into katakana, so that they can be handed on as Japanese segments. InKana
 * gives each English run to Words, which cuts it with SeparatedWords and reads each part with
 * Word. Word tries the fixed list, then spelling by letter names, then the readings kept in
 * known_, and last the phonemizer. The phonemizer's symbols go to KanaForPhonemes, which cuts them
 * into vowels and consonants and joins these into kana.
 */
#include "text/english_kana.h"
#include "text/char_classes.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vclib {

namespace {

// One vowel symbol and its writing: column picks the kana from the row of the consonant before it,
// or a bare vowel where there is none, and tail goes after that kana.
struct Vowel
{
    std::string_view symbol;
    int column;  // 0 to 4: the kana column a, i, u, e, o
    std::string_view tail;  // what follows the kana: a long vowel, a second vowel
    bool isShort;  // a following final stop is doubled (doc ドック)
};

// espeak-ng's English vowels, longest first.
constexpr Vowel kVowels[] = {
    {"aI@", 0, "イア", false}, {"aU@", 0, "ウア", false}, {"i@3", 1, "アー", false},
    {"A@", 0, "ー", false},    {"O@", 4, "ー", false},    {"o@", 4, "ー", false},
    {"U@", 2, "ア", false},    {"e@", 3, "ア", false},    {"i@", 1, "ア", false},
    {"eI", 3, "ー", false},    {"aI", 0, "イ", false},    {"aU", 0, "ウ", false},
    {"oU", 4, "ー", false},    {"OI", 4, "イ", false},    {"@U", 4, "ー", false},
    {"3:", 0, "ー", false},    {"i:", 1, "ー", false},    {"u:", 2, "ー", false},
    {"O:", 4, "ー", false},    {"A:", 0, "ー", false},    {"aa", 0, "", true},
    {"@", 0, "", false},       {"3", 0, "ー", false},     {"a", 0, "", true},
    {"A", 0, "", true},        {"0", 4, "", true},        {"O", 4, "", true},
    {"V", 0, "", true},        {"U", 2, "", true},        {"u", 2, "", false},
    {"I", 1, "", true},        {"i", 1, "", false},       {"E", 3, "", true},
    {"e", 3, "", true},        {"o", 4, "", false},
};

// A consonant is written together with the vowel after it: k with column 0 is カ. With no vowel
// after it, alone is written instead; for h and r that is empty, so they leave nothing.
struct Consonant
{
    std::string_view symbol;
    std::array<std::string_view, 5> kana;  // with the vowels a, i, u, e, o
    std::string_view alone;  // before another consonant or at the end
    bool doubles;  // after a short vowel at the end of a word: ッ before it
};

// tS and dZ must stay before t and d, because Tokens takes the first symbol that fits.
constexpr Consonant kConsonants[] = {
    {"tS", {"チャ", "チ", "チュ", "チェ", "チョ"}, "チ", true},
    {"dZ", {"ジャ", "ジ", "ジュ", "ジェ", "ジョ"}, "ジ", true},
    {"p", {"パ", "ピ", "プ", "ペ", "ポ"}, "プ", true},
    {"b", {"バ", "ビ", "ブ", "ベ", "ボ"}, "ブ", false},
    {"t", {"タ", "ティ", "トゥ", "テ", "ト"}, "ト", true},
    {"d", {"ダ", "ディ", "ドゥ", "デ", "ド"}, "ド", true},
    {"k", {"カ", "キ", "ク", "ケ", "コ"}, "ク", true},
    {"g", {"ガ", "ギ", "グ", "ゲ", "ゴ"}, "グ", true},
    {"f", {"ファ", "フィ", "フ", "フェ", "フォ"}, "フ", false},
    {"v", {"バ", "ビ", "ブ", "ベ", "ボ"}, "ブ", false},
    {"T", {"サ", "シ", "ス", "セ", "ソ"}, "ス", false},
    {"D", {"ザ", "ジ", "ズ", "ゼ", "ゾ"}, "ズ", false},
    {"s", {"サ", "シ", "ス", "セ", "ソ"}, "ス", false},
    {"z", {"ザ", "ジ", "ズ", "ゼ", "ゾ"}, "ズ", false},
    {"S", {"シャ", "シ", "シュ", "シェ", "ショ"}, "シュ", true},
    {"Z", {"ジャ", "ジ", "ジュ", "ジェ", "ジョ"}, "ジュ", false},
    {"h", {"ハ", "ヒ", "フ", "ヘ", "ホ"}, "", false},
    {"m", {"マ", "ミ", "ム", "メ", "モ"}, "ム", false},
    {"n", {"ナ", "ニ", "ヌ", "ネ", "ノ"}, "ン", false},
    {"N", {"ンガ", "ンギ", "ング", "ンゲ", "ンゴ"}, "ング", false},
    {"l", {"ラ", "リ", "ル", "レ", "ロ"}, "ル", false},
    {"r", {"ラ", "リ", "ル", "レ", "ロ"}, "", false},
    {"j", {"ヤ", "イ", "ユ", "イェ", "ヨ"}, "イ", false},
    {"w", {"ワ", "ウィ", "ウ", "ウェ", "ウォ"}, "ウ", false},
    {"x", {"ハ", "ヒ", "フ", "ヘ", "ホ"}, "フ", false},
};

// The small kana after an i-column kana that make ピュ, キャ, ミョ.
constexpr std::array<std::string_view, 5> kGlides = {"ャ", "ィ", "ュ", "ェ", "ョ"};
constexpr std::array<std::string_view, 5> kBareVowels = {"ア", "イ", "ウ", "エ", "オ"};

// The letters' names, as loanwords write them.
constexpr std::string_view kLetterNames[] = {
    "エー",   "ビー",   "シー", "ディー", "イー",       "エフ",     "ジー", "エイチ", "アイ",
    "ジェー", "ケー",   "エル", "エム",   "エヌ",       "オー",     "ピー", "キュー", "アール",
    "エス",   "ティー", "ユー", "ブイ",   "ダブリュー", "エックス", "ワイ", "ゼット"};

// Words the editor says, and common words of a computer, where the
// spelling of Japanese loanwords is not that of their English sound.
const std::map<std::string, std::string, std::less<>> kWords = {
    {"ok", "オーケー"},
    {"directory", "ディレクトリ"},
    {"ctrl", "コントロール"},
    {"computer", "コンピューター"},
    {"menu", "メニュー"},
    {"memo", "メモ"},
    {"winno", "ウィノ"},
    {"zast", "ザスト"},
    {"only", "オンリー"},
    {"windows", "ウィンドウズ"},
    {"box", "ボックス"},
    {"linux", "リナックス"},
    {"text", "テキスト"},
    {"the", "ザ"},
    {"a", "ア"},
    {"of", "オブ"},
    {"and", "アンド"},
    {"copy", "コピー"},
};

// One sound of a word. Exactly one member is set, and KanaForPhonemes relies on it: what is
// neither @L nor a vowel is used as a consonant without a check. The pointers lead into the
// constant tables above.
struct Token
{
    const Vowel* vowel = nullptr;
    const Consonant* consonant = nullptr;
    bool syllabicL = false;  // @L of bottle: the consonant before it and ル
};

std::vector<Token> Tokens(std::string_view phonemes)
{
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < phonemes.size()) {
        const std::string_view rest = phonemes.substr(i);
        // Tested before the vowels: @ alone would match there and leave an L that is in neither
        // table, so the ル would be lost.
        if (rest.starts_with("@L")) {
            tokens.push_back({nullptr, nullptr, true});
            i += 2;
            continue;
        }
        bool found = false;
        // The first match wins, so a longer symbol must come before the one it begins with: aI@ is
        // taken whole, not as aI and then @.
        for (const Vowel& vowel : kVowels)
            if (rest.starts_with(vowel.symbol)) {
                tokens.push_back({&vowel, nullptr, false});
                i += vowel.symbol.size();
                found = true;
                break;
            }
        if (found)
            continue;
        for (const Consonant& consonant : kConsonants)
            if (rest.starts_with(consonant.symbol)) {
                tokens.push_back({nullptr, &consonant, false});
                i += consonant.symbol.size();
                found = true;
                break;
            }
        // Stress marks, syllable and word marks, variants (I2, a#).
        if (!found)
            ++i;
    }
    return tokens;
}

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

// Changes ASCII capitals only, whatever the locale; other bytes stay as they are.
std::string Lower(std::string_view word)
{
    std::string lower(word);
    for (char& c : lower)
        if (IsUpper(c))
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// A word without a vowel letter (txt, html) is letters to spell.
bool HasVowelLetter(std::string_view word)
{
    // y counts as a vowel letter, so my and why are read as words rather than spelled.
    return Lower(word).find_first_of("aeiouy") != std::string::npos;
}

}  // namespace

// Each consonant looks ahead, writes the vowel after it in the same kana and moves i past it. For
// k, eI, k the first k gives ケ and ー, and the last one, with no vowel after it, gives ク: ケーク.
std::string KanaForPhonemes(std::string_view phonemes)
{
    const std::vector<Token> tokens = Tokens(phonemes);
    std::string out;
    // Null past the end as well as for a consonant or @L, so the look-ahead below needs no range
    // check of its own.
    const auto vowelAt = [&](size_t i) { return i < tokens.size() ? tokens[i].vowel : nullptr; };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.syllabicL) {
            out += "ル";
            continue;
        }
        // A vowel gets here only at the start or after another vowel or @L; after a consonant it
        // has already been written. aI gives ア and its tail イ.
        if (const Vowel* vowel = token.vowel) {
            out += kBareVowels[static_cast<size_t>(vowel->column)];
            // A final happy-vowel is long (city シティー).
            out += vowel->symbol == "i" && i + 1 == tokens.size() ? "ー" : vowel->tail;
            continue;
        }
        const Consonant& consonant = *token.consonant;
        // A j between a consonant and a vowel becomes a small kana: p, j, u: gives ピ, ュ and ー.
        // Without this case p would be written alone, giving プユー.
        const bool glide = i + 1 < tokens.size() && tokens[i + 1].consonant
            && tokens[i + 1].consonant->symbol == "j" && consonant.symbol != "j" && vowelAt(i + 2);
        if (glide) {
            const Vowel& vowel = *vowelAt(i + 2);
            // The i-column kana of t and d, ティ and ディ, already end in a small kana, so テ and デ
            // carry the glide instead: テュー.
            const bool dental = consonant.symbol == "t" || consonant.symbol == "d";
            out += dental ? (consonant.symbol == "t" ? "テ" : "デ") : consonant.kana[1];
            out += kGlides[static_cast<size_t>(vowel.column)];
            out += vowel.tail;
            // Passes j and the vowel; the loop's own step passes the consonant.
            i += 2;
            continue;
        }
        if (const Vowel* vowel = vowelAt(i + 1)) {
            // eI and oU before a final nasal are short (change チェインジ, only).
            const bool nasalAfter = i + 2 < tokens.size() && tokens[i + 2].consonant
                && (tokens[i + 2].consonant->symbol == "n"
                    || tokens[i + 2].consonant->symbol == "m")
                && !vowelAt(i + 3) && !(i + 3 < tokens.size() && tokens[i + 3].syllabicL);
            // The nasal counts as final only when no vowel or @L follows it. Before such a nasal
            // eI ends in イ instead of ー, and oU adds nothing: b, oU, n gives ボン.
            out += consonant.kana[static_cast<size_t>(vowel->column)];
            if (nasalAfter && vowel->symbol == "eI")
                out += "イ";
            else if (!(nasalAfter && vowel->symbol == "oU"))
                out += vowel->symbol == "i" && i + 2 == tokens.size() ? "ー" : vowel->tail;
            ++i;
            continue;
        }
        // Alone: at the end, before another consonant, or before @L.
        const bool last = i + 1 == tokens.size();
        const bool lastButS = i + 2 == tokens.size() && tokens[i + 1].consonant
            && (tokens[i + 1].consonant->symbol == "s" || tokens[i + 1].consonant->symbol == "z");
        // The ッ also needs a short vowel directly before the consonant, and a place at the end or
        // before a final s or z: d, 0, k, s gives ドックス, but d, 0, k, t, 3 gives ドクター.
        if (consonant.doubles && (last || lastButS) && i > 0 && tokens[i - 1].vowel
            && tokens[i - 1].vowel->isShort)
            out += "ッ";
        // A lone m is ン before p, b or m and ム elsewhere: k, a, m, p gives カンプ.
        const bool labialAfter = i + 1 < tokens.size() && tokens[i + 1].consonant
            && (tokens[i + 1].consonant->symbol == "p" || tokens[i + 1].consonant->symbol == "b"
                || tokens[i + 1].consonant->symbol == "m");
        out += consonant.symbol == "m" && labialAfter ? "ン" : consonant.alone;
    }
    return out;
}

// Joins the letter names without a gap, USB giving ユーエスビー, and drops whatever is not an ASCII
// letter, so a text without letters gives an empty string.
std::string SpelledKana(std::string_view letters)
{
    std::string out;
    for (char c : Lower(letters))
        if (c >= 'a' && c <= 'z')
            out += kLetterNames[c - 'a'];
    return out;
}

// Returns the words of run with one space between them and none at either end, which is the form
// Words cuts at.
std::string SeparatedWords(std::string_view run)
{
    std::string out;
    for (size_t i = 0; i < run.size(); ++i) {
        const char c = run[i];
        // Wi-Fi and don't are read whole.
        const bool inside =
            i > 0 && i + 1 < run.size() && IsAsciiLetter(run[i - 1]) && IsAsciiLetter(run[i + 1]);
        // A hyphen or an apostrophe stays only between two letters, so quotes around a word
        // separate like other punctuation.
        if (!IsAsciiLetter(c) && !(inside && (c == '-' || c == '\''))) {
            // Several separators in a row leave one space, and those at the start leave none.
            if (!out.empty() && out.back() != ' ')
                out += ' ';
            continue;
        }
        // A capital after a small letter, or the last capital of several
        // before a small letter (WFile), begins a word.
        const bool lowerBefore = i > 0 && IsAsciiLetter(run[i - 1]) && !IsUpper(run[i - 1]);
        // OpenWFile gives Open, W and File: W follows a small letter, and F follows a capital and
        // stands before a small letter. After the hyphen of Wi-Fi neither test holds, so the F
        // begins no new word.
        const bool capitalsBefore = i > 0 && IsUpper(run[i - 1]) && i + 1 < run.size()
            && IsAsciiLetter(run[i + 1]) && !IsUpper(run[i + 1]);
        if (IsUpper(c) && (lowerBefore || capitalsBefore) && !out.empty() && out.back() != ' ')
            out += ' ';
        out += c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// An empty phonemizer is allowed: Word then spells whatever its list does not have.
EnglishKana::EnglishKana(EnglishPhonemizer phonemes)
    : phonemes_(std::move(phonemes))
{ }

// The list is asked before the spelling rules: a gives ア, not its letter name エー, and CTRL is not
// spelled although it is all capitals.
std::string EnglishKana::Word(std::string_view word)
{
    const std::string lower = Lower(word);
    if (const auto known = kWords.find(lower); known != kWords.end())
        return known->second;
    // Capitals alone (USB, PDF) and words without a vowel (txt) are spelled.
    const bool capitals = word.size() >= 2
        && std::all_of(word.begin(), word.end(), [](char c) { return IsUpper(c); });
    if (word.size() == 1 || capitals || !HasVowelLetter(word) || !phonemes_)
        return SpelledKana(word);
    // The key is in small letters, so File and file share a reading. US in capitals has returned
    // above and cannot receive the reading kept for us.
    if (const auto read = known_.find(lower); read != known_.end())
        return read->second;
    // Phonemes of which no symbol is in the tables give no kana; the word is then spelled, so that
    // it is not lost.
    std::string kana = KanaForPhonemes(phonemes_(lower));
    if (kana.empty())
        kana = SpelledKana(word);
    // Words of a text repeat: a few thousand are kept.
    constexpr size_t kKeptWords = 4096;
    // A full table is emptied whole. This costs no more than asking the phonemizer again for words
    // that come back.
    if (known_.size() >= kKeptWords)
        known_.clear();
    known_.emplace(lower, kana);
    return kana;
}

std::string EnglishKana::Words(std::string_view run)
{
    std::string out;
    // rest is a view of this string, so the string needs a name that lasts through the loop.
    const std::string words = SeparatedWords(run);
    std::string_view rest = words;
    while (!rest.empty()) {
        const size_t space = rest.find(' ');
        out += Word(rest.substr(0, space));
        rest.remove_prefix(space == std::string_view::npos ? rest.size() : space + 1);
    }
    return out;
}

// English and Spelled segments are handed on as Japanese ones in kana, Japanese text is passed on
// as it is, and a Phonemes segment is copied whole.
Segments EnglishKana::InKana(const Segments& segments)
{
    Segments out;
    for (const Segment& segment : segments) {
        switch (segment.kind) {
        case Segment::Kind::English:
            Append(out, Segment::Kind::Japanese, Words(segment.text));
            break;
        case Segment::Kind::Spelled:
            Append(out, Segment::Kind::Japanese, SpelledKana(segment.text));
            break;
        case Segment::Kind::Japanese:
            Append(out, segment.kind, segment.text);
            break;
        case Segment::Kind::Phonemes:
            out.push_back(segment);
        }
    }
    return out;
}

}  // namespace vclib
