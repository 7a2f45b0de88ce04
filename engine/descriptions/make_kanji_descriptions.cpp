// Builds the table of kanji descriptions from kanjidic and edict (both
// EUC-JP): for every kanji, a common word that contains it and the reading
// the kanji has there ("マイニチノニチ" for 日), so that a kanji heard alone
// can be told from its homophones. A kanji that no common word aligns with
// gets its readings instead.
//
//   make_kanji_descriptions KANJIDIC EDICT MECAB_DICTIONARY OUTPUT.inc
//
// Among the words that contain a kanji, the one chosen reads the kanji by
// one of its main readings and is one that MeCab's dictionary knows as a
// single word with a low cost (a word in everyday use), two characters long
// where there is one.
// The output is a sorted list of C++ initialisers
//   {0x65E5, true, "マイニチノニチ"},
// (code point, jōyō, description in katakana), one a line.
#include "utf8.h"

#include <iconv.h>
#include <mecab.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using vclib::ToUtf32;
using vclib::ToUtf8;

namespace {

struct Reading
{
    std::u32string kana;  // hiragana
    int rank;  // order in kanjidic: the first is the most used
};

struct Kanji
{
    char32_t code = 0;
    bool joyo = false;
    int frequency = 5000;  // rank among newspaper kanji; unranked ones last
    std::vector<Reading> readings;
};

struct Word
{
    std::u32string written;
    std::u32string reading;  // hiragana
};

std::string ReadEucJp(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "make_kanji_descriptions: cannot read " << path << "\n";
        std::exit(1);
    }
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    iconv_t cd = iconv_open("UTF-8", "EUC-JP");
    std::string out(raw.size() * 2 + 16, '\0');
    char* from = raw.data();
    size_t fromLeft = raw.size();
    char* to = out.data();
    size_t toLeft = out.size();
    while (fromLeft > 0) {
        if (iconv(cd, &from, &fromLeft, &to, &toLeft) == size_t(-1)) {
            ++from;  // a byte the table lacks: skip it, the line is not used
            --fromLeft;
        }
    }
    iconv_close(cd);
    out.resize(out.size() - toLeft);
    return out;
}

bool IsKatakana(char32_t c)
{
    return c >= U'ァ' && c <= U'ヶ';
}
bool IsHiragana(char32_t c)
{
    return c >= U'ぁ' && c <= U'ゖ';
}
bool IsKanji(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF);
}

std::u32string ToHiragana(std::u32string text)
{
    for (char32_t& c : text)
        if (IsKatakana(c))
            c -= 0x60;
    return text;
}

std::u32string ToKatakana(std::u32string text)
{
    for (char32_t& c : text)
        if (IsHiragana(c))
            c += 0x60;
    return text;
}

// "はし.る" is read はし before its okurigana; "-び" and "こ-" are bound forms.
std::u32string ReadingStem(const std::u32string& token)
{
    std::u32string stem;
    for (char32_t c : token) {
        if (c == U'.')
            break;
        if (c != U'-')
            stem += c;
    }
    return ToHiragana(stem);
}

std::map<char32_t, Kanji> ParseKanjidic(const std::string& text)
{
    std::map<char32_t, Kanji> kanji;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string field;
        fields >> field;
        const std::u32string written = ToUtf32(field);
        if (written.size() != 1 || !IsKanji(written[0]))
            continue;
        Kanji k;
        k.code = written[0];
        std::set<std::u32string> seen;
        while (fields >> field) {
            if (field == "T1" || field == "T2" || field[0] == '{')
                break;  // name readings and meanings follow
            if (field[0] == 'G') {
                const int grade = std::atoi(field.c_str() + 1);
                k.joyo = (grade >= 1 && grade <= 6) || grade == 8;
            } else if (field[0] == 'F') {
                k.frequency = std::atoi(field.c_str() + 1);
            } else {
                const std::u32string token = ToUtf32(field);
                if (token.empty()
                    || !(IsKatakana(token[0]) || IsHiragana(token[0]) || token[0] == U'-'))
                    continue;
                const std::u32string stem = ReadingStem(token);
                if (!stem.empty() && seen.insert(stem).second)
                    k.readings.push_back({stem, int(k.readings.size())});
            }
        }
        if (!k.readings.empty())
            kanji[k.code] = k;
    }
    return kanji;
}

// Lines "WORD [READING] /(n) gloss/.../(P)/": the common words (P) of two to
// four characters, written with at least one kanji.
std::vector<Word> ParseEdict(const std::string& text)
{
    std::vector<Word> words;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find("/(P)/") == std::string::npos)
            continue;
        const size_t open = line.find(" [");
        const size_t close = line.find("] /");
        if (open == std::string::npos || close == std::string::npos || close < open)
            continue;
        Word w {ToUtf32(line.substr(0, open)),
                ToHiragana(ToUtf32(line.substr(open + 2, close - open - 2)))};
        if (w.written.size() < 2 || w.written.size() > 4)
            continue;
        if (std::none_of(w.written.begin(), w.written.end(), IsKanji))
            continue;
        words.push_back(std::move(w));
    }
    return words;
}

// The forms a reading takes inside a word: as it is, voiced at its start
// (はし in わりばし), and with a final つ, ち, く or き doubled (てつ in てっきょう).
std::vector<std::u32string> Variants(const std::u32string& kana)
{
    static const std::u32string plain = U"かきくけこさしすせそたちつてとはひふへほ";
    static const std::u32string voiced = U"がぎぐげござじずぜぞだぢづでどばびぶべぼ";
    static const std::u32string halfVoiced = U"ぱぴぷぺぽ";
    std::vector<std::u32string> forms {kana};
    const size_t at = plain.find(kana[0]);
    if (at != std::u32string::npos) {
        forms.push_back(voiced[at] + kana.substr(1));
        if (at >= 15)
            forms.push_back(halfVoiced[at - 15] + kana.substr(1));
    }
    const char32_t last = kana.back();
    if (kana.size() >= 2 && (last == U'つ' || last == U'ち' || last == U'く' || last == U'き'))
        forms.push_back(kana.substr(0, kana.size() - 1) + U'っ');
    return forms;
}

struct Alignment
{
    int readingRank = -1;
    bool variant = false;
};

// Splits the word's reading over its characters; true when every character
// takes a reading it has. Records the reading the target character takes.
bool Align(const std::map<char32_t, Kanji>& kanji, const Word& w, size_t i, size_t j, size_t target,
           Alignment& found)
{
    if (i == w.written.size())
        return j == w.reading.size();
    char32_t c = w.written[i];
    if (c == U'々' && i > 0)
        c = w.written[i - 1];
    if (!IsKanji(c)) {
        const char32_t kana = ToHiragana(std::u32string(1, c))[0];
        return j < w.reading.size() && w.reading[j] == kana
            && Align(kanji, w, i + 1, j + 1, target, found);
    }
    const auto entry = kanji.find(c);
    if (entry == kanji.end())
        return false;
    for (const Reading& r : entry->second.readings) {
        const std::vector<std::u32string> forms = Variants(r.kana);
        for (size_t f = 0; f < forms.size(); ++f) {
            const std::u32string& form = forms[f];
            if (w.reading.compare(j, form.size(), form) != 0)
                continue;
            if (Align(kanji, w, i + 1, j + form.size(), target, found)) {
                if (i == target)
                    found = {r.rank, f != 0};
                return true;
            }
        }
    }
    return false;
}

// A word written with kana (本当に, 走る) carries a particle or an ending that
// the listener has to strip; words of kanji alone come first.
bool WithKana(const std::u32string& written)
{
    return std::any_of(written.begin(), written.end(), [](char32_t c) { return !IsKanji(c); });
}

// Where the choice by frequency and cost gives a stiff word for one of the
// commonest kanji, the word that everyone uses for it: the word's reading
// and the kanji's reading in it.
const std::map<char32_t, std::pair<std::u32string, std::u32string>> kChosenWords = {
    {U'日', {U"ニチヨウビ", U"ニチ"}},  // 日曜日
    {U'本', {U"ニホン", U"ホン"}},  // 日本
    {U'下', {U"チカ", U"カ"}},  // 地下
    {U'田', {U"タンボ", U"タ"}},  // 田んぼ
};

struct Candidate
{
    std::vector<int> score;  // smaller is better
    std::u32string description;
};

std::u32string ReadingsOnly(const Kanji& k)
{
    std::u32string out;
    for (const Reading& r : k.readings) {
        if (!out.empty())
            out += U'、';
        out += ToKatakana(r.kana);
    }
    return out;
}

// MeCab's cost of the word when its dictionary holds it as one word (the
// lower, the more common), else a cost above every such word.
int WordCost(MeCab::Tagger& tagger, const std::string& written)
{
    constexpr int kUnknown = 1 << 20;
    const MeCab::Node* node = tagger.parseToNode(written.c_str());
    int words = 0, cost = kUnknown;
    for (; node; node = node->next) {
        if (node->stat != MECAB_NOR_NODE)
            continue;
        ++words;
        cost = node->wcost;
        if (std::string(node->feature).find("固有名詞") != std::string::npos)
            return kUnknown;  // names are no common words
    }
    return words == 1 ? cost : kUnknown;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: make_kanji_descriptions KANJIDIC EDICT MECAB_DICTIONARY OUTPUT\n";
        return 2;
    }
    const std::string mecabArgs = std::string("-d ") + argv[3];
    const std::unique_ptr<MeCab::Tagger> tagger(MeCab::createTagger(mecabArgs.c_str()));
    if (!tagger) {
        std::cerr << "make_kanji_descriptions: MeCab does not start with " << argv[3] << "\n";
        return 1;
    }
    const std::map<char32_t, Kanji> kanji = ParseKanjidic(ReadEucJp(argv[1]));
    const std::vector<Word> words = ParseEdict(ReadEucJp(argv[2]));

    std::map<char32_t, std::vector<Candidate>> candidates;
    for (const Word& w : words) {
        for (size_t i = 0; i < w.written.size(); ++i) {
            const char32_t c = w.written[i];
            if (!IsKanji(c) || !kanji.count(c) || w.written.find(c) != i)
                continue;
            Alignment a;
            if (!Align(kanji, w, 0, 0, i, a) || a.readingRank < 0)
                continue;
            if (std::count(w.written.begin(), w.written.end(), c) > 1
                || w.written.find(U'々') != std::u32string::npos)
                continue;  // 上々: the reading heard twice tells nothing
            // Words of common kanji are common words: their frequencies
            // weigh beside MeCab's cost.
            int cost = WordCost(*tagger, ToUtf8(w.written));
            for (char32_t o : w.written)
                if (o != c && IsKanji(o))
                    cost += 3 * (kanji.count(o) ? kanji.at(o).frequency : 5000);
            const Kanji& k = kanji.at(c);
            const std::u32string reading = ToKatakana(k.readings[size_t(a.readingRank)].kana);
            candidates[c].push_back({{std::min(a.readingRank, 2), WithKana(w.written) ? 1 : 0, cost,
                                      int(w.written.size()), a.variant ? 1 : 0},
                                     ToKatakana(w.reading) + U"ノ" + reading});
        }
    }

    // Jōyō kanji choose first, then the others by frequency, so that the
    // common kanji get the best words; no description is given twice.
    std::vector<const Kanji*> order;
    for (const auto& [code, k] : kanji)
        order.push_back(&k);
    std::stable_sort(order.begin(), order.end(), [](const Kanji* a, const Kanji* b) {
        if (a->joyo != b->joyo)
            return a->joyo;
        return a->frequency < b->frequency;
    });
    std::set<std::u32string> used;
    std::map<char32_t, std::u32string> chosen;
    for (const Kanji* k : order) {
        std::vector<Candidate>& list = candidates[k->code];
        std::stable_sort(list.begin(), list.end(),
                         [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
        std::u32string description;
        if (const auto word = kChosenWords.find(k->code); word != kChosenWords.end()) {
            description = word->second.first + U"ノ" + word->second.second;
            used.insert(description);
        }
        for (const Candidate& c : list) {
            if (!description.empty())
                break;
            if (used.insert(c.description).second) {
                description = c.description;
                break;
            }
        }
        if (description.empty())
            description = ReadingsOnly(*k);
        if (!used.count(description))
            used.insert(description);
        chosen[k->code] = description;
    }

    std::ofstream out(argv[4], std::ios::binary);
    out << "// Generated by make_kanji_descriptions from kanjidic and edict.\n";
    for (const auto& [code, description] : chosen) {
        char head[32];
        std::snprintf(head, sizeof head, "{0x%04X, %s, \"", unsigned(code),
                      kanji.at(code).joyo ? "true" : "false");
        out << head << ToUtf8(description) << "\"},\n";
    }
    return out ? 0 : 1;
}
