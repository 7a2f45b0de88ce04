// Builds the table of kanji descriptions from kanjidic, edict and the CSV
// sources of MeCab's dictionary (all EUC-JP): for every kanji, a word that
// contains it and the reading the kanji has there ("ヘイワノワ" for 和), so
// that a kanji heard alone can be told from its homophones. A kanji that no
// word aligns with gets its readings instead.
//
//   make_kanji_descriptions KANJIDIC EDICT MECAB_DICTIONARY MECAB_CSV OUTPUT.inc
//
// The word chosen pins the kanji down: no common word of edict, nor a name
// in MeCab's dictionary, has its reading without being written with the
// kanji (キョウトノト for 徒 is 京都 to the ear). Among such words, common
// ones (edict's P) come first, then those MeCab holds as one word; within
// those, a main reading of the kanji, kanji alone, MeCab's cost with the
// frequencies of the other kanji, and two characters where there are. A
// hand-kept list gives the commonest kanji the words everyone uses for them.
// The output is a sorted list of C++ initialisers
//   {0x548C, true, "ヘイワノワ", "平和のワ"},
// (code point, jōyō, description in katakana, the word as written with the
// kanji's reading in katakana), one a line.
#include "text/utf8.h"

#include "text/char_classes.h"

#include <iconv.h>
#include <mecab.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using vclib::IsHiragana;
using vclib::IsKanji;
using vclib::IsKatakana;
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
    bool common = false;  // edict's (P)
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

// Lines "WORD [READING] /(n) gloss/.../(P)/": the words written with at least
// one kanji, and whether they are common (P).
std::vector<Word> ParseEdict(const std::string& text)
{
    std::vector<Word> words;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t open = line.find(" [");
        const size_t close = line.find("] /");
        if (open == std::string::npos || close == std::string::npos || close < open)
            continue;
        Word w {ToUtf32(line.substr(0, open)),
                ToHiragana(ToUtf32(line.substr(open + 2, close - open - 2))),
                line.find("/(P)/") != std::string::npos};
        if (std::none_of(w.written.begin(), w.written.end(), IsKanji))
            continue;
        words.push_back(std::move(w));
    }
    return words;
}

// The words a listener may take a reading for, keyed by the reading in
// katakana: every common word of edict, and the names in MeCab's dictionary
// (its CSV sources, EUC-JP) that are written with a kanji and not rare
// (トウエイ is 東映 to many). Its other nouns are left out: their costs do
// not tell common words from rare ones (親戚 and 真蹟 cost the same).
struct Homophone
{
    std::u32string written;
    int cost;
    bool common;  // edict's P
};
using Homophones = std::multimap<std::u32string, Homophone>;

constexpr int kRareName = 7000;

void AddMecabWords(const std::string& csvFolder, Homophones& homophones)
{
    for (const char* file :
         {"Noun.csv", "Noun.adjv.csv", "Noun.adverbal.csv", "Noun.verbal.csv", "Noun.proper.csv",
          "Noun.place.csv", "Noun.org.csv", "Noun.others.csv", "Adverb.csv"}) {
        const std::string path = csvFolder + "/" + file;
        if (!std::ifstream(path))
            continue;
        std::istringstream lines(ReadEucJp(path.c_str()));
        std::string line;
        while (std::getline(lines, line)) {
            // surface,left,right,cost,pos...,base,reading,pronunciation
            std::vector<std::string> fields;
            std::istringstream parts(line);
            for (std::string field; std::getline(parts, field, ',');)
                fields.push_back(field);
            if (fields.size() < 12 || fields[5] != "固有名詞")
                continue;
            const std::u32string written = ToUtf32(fields[0]);
            if (written.size() < 2 || std::none_of(written.begin(), written.end(), IsKanji))
                continue;
            homophones.emplace(ToUtf32(fields[11]),
                               Homophone {written, std::atoi(fields[3].c_str()), false});
        }
    }
}

// Whether a common word or a name that sounds like word is written without
// the kanji. The same word written partly in kana or with a digit
// (割りばし, ４月), whose kanji are all the word's, is no other word.
bool SoundsLikeAnother(const Homophones& homophones, const Word& word, char32_t kanji)
{
    const auto [begin, end] = homophones.equal_range(ToKatakana(word.reading));
    return std::any_of(begin, end, [&](const auto& entry) {
        const Homophone& other = entry.second;
        if (other.written.find(kanji) != std::u32string::npos)
            return false;
        if (std::all_of(other.written.begin(), other.written.end(), [&](char32_t c) {
                return !IsKanji(c) || word.written.find(c) != std::u32string::npos;
            }))
            return false;
        return other.common || other.cost <= kRareName;
    });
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

// Where the choice by the data gives a stiff word for one of the commonest
// kanji, the word that everyone uses for it: the word, its reading and the
// kanji's reading in it.
struct ChosenWord
{
    std::u32string written, reading, kanjiReading;
};
const std::map<char32_t, ChosenWord> kChosenWords = {
    {U'日', {U"日曜日", U"ニチヨウビ", U"ニチ"}},
    {U'本', {U"日本", U"ニホン", U"ホン"}},
    {U'下', {U"地下", U"チカ", U"カ"}},
    {U'田', {U"田んぼ", U"タンボ", U"タ"}},
    {U'一', {U"一番", U"イチバン", U"イチ"}},
    {U'二', {U"二月", U"ニガツ", U"ニ"}},
    {U'三', {U"三月", U"サンガツ", U"サン"}},
    {U'四', {U"四国", U"シコク", U"シ"}},
    {U'五', {U"五月", U"ゴガツ", U"ゴ"}},
    {U'六', {U"六月", U"ロクガツ", U"ロク"}},
    {U'七', {U"七月", U"シチガツ", U"シチ"}},
    {U'八', {U"八月", U"ハチガツ", U"ハチ"}},
    {U'九', {U"九月", U"クガツ", U"ク"}},
    {U'十', {U"十月", U"ジュウガツ", U"ジュウ"}},
    {U'百', {U"百円", U"ヒャクエン", U"ヒャク"}},
    {U'円', {U"円高", U"エンダカ", U"エン"}},
    {U'人', {U"日本人", U"ニホンジン", U"ジン"}},
    {U'年', {U"来年", U"ライネン", U"ネン"}},
    {U'大', {U"大学", U"ダイガク", U"ダイ"}},
    {U'中', {U"中学校", U"チュウガッコウ", U"チュウ"}},
    {U'長', {U"社長", U"シャチョウ", U"チョウ"}},
    {U'出', {U"出口", U"デグチ", U"デ"}},
    {U'同', {U"同時", U"ドウジ", U"ドウ"}},
    {U'時', {U"時間", U"ジカン", U"ジ"}},
    {U'行', {U"銀行", U"ギンコウ", U"コウ"}},
    {U'見', {U"見学", U"ケンガク", U"ケン"}},
    {U'月', {U"月曜日", U"ゲツヨウビ", U"ゲツ"}},
    {U'分', {U"自分", U"ジブン", U"ブン"}},
    {U'自', {U"自由", U"ジユウ", U"ジ"}},
    {U'生', {U"先生", U"センセイ", U"セイ"}},
    {U'上', {U"上下", U"ジョウゲ", U"ジョウ"}},
    {U'子', {U"子供", U"コドモ", U"コ"}},
    {U'気', {U"元気", U"ゲンキ", U"キ"}},
    {U'手', {U"手紙", U"テガミ", U"テ"}},
    {U'事', {U"食事", U"ショクジ", U"ジ"}},
    {U'後', {U"最後", U"サイゴ", U"ゴ"}},
    {U'最', {U"最初", U"サイショ", U"サイ"}},
    {U'前', {U"名前", U"ナマエ", U"マエ"}},
    {U'名', {U"有名", U"ユウメイ", U"メイ"}},
    {U'東', {U"東京", U"トウキョウ", U"トウ"}},
    {U'京', {U"東京", U"トウキョウ", U"キョウ"}},
    {U'地', {U"地図", U"チズ", U"チ"}},
    {U'金', {U"金曜日", U"キンヨウビ", U"キン"}},
    {U'国', {U"外国", U"ガイコク", U"コク"}},
    {U'会', {U"会社", U"カイシャ", U"カイ"}},
    {U'新', {U"新聞", U"シンブン", U"シン"}},
    {U'米', {U"米国", U"ベイコク", U"ベイ"}},
    {U'言', {U"言葉", U"コトバ", U"コト"}},
    {U'不', {U"不安", U"フアン", U"フ"}},
    {U'度', {U"今度", U"コンド", U"ド"}},
    {U'協', {U"協力", U"キョウリョク", U"キョウ"}},
    {U'心', {U"安心", U"アンシン", U"シン"}},
    {U'界', {U"世界", U"セカイ", U"カイ"}},
    {U'点', {U"点数", U"テンスウ", U"テン"}},
    {U'告', {U"報告", U"ホウコク", U"コク"}},
    {U'川', {U"川岸", U"カワギシ", U"カワ"}},
    {U'題', {U"問題", U"モンダイ", U"ダイ"}},
    {U'問', {U"問題", U"モンダイ", U"モン"}},
    {U'主', {U"主人", U"シュジン", U"シュ"}},
    {U'作', {U"作文", U"サクブン", U"サク"}},
    {U'用', {U"用事", U"ヨウジ", U"ヨウ"}},
    {U'理', {U"料理", U"リョウリ", U"リ"}},
    {U'合', {U"試合", U"シアイ", U"アイ"}},
    {U'化', {U"文化", U"ブンカ", U"カ"}},
    {U'話', {U"電話", U"デンワ", U"ワ"}},
    {U'機', {U"機械", U"キカイ", U"キ"}},
    {U'女', {U"女性", U"ジョセイ", U"ジョ"}},
    {U'並', {U"並木", U"ナミキ", U"ナミ"}},
    {U'句', {U"俳句", U"ハイク", U"ク"}},
    {U'市', {U"市民", U"シミン", U"シ"}},
    {U'学', {U"学生", U"ガクセイ", U"ガク"}},
    {U'水', {U"水曜日", U"スイヨウビ", U"スイ"}},
    {U'火', {U"火曜日", U"カヨウビ", U"カ"}},
    {U'木', {U"木曜日", U"モクヨウビ", U"モク"}},
    {U'土', {U"土曜日", U"ドヨウビ", U"ド"}},
    {U'山', {U"富士山", U"フジサン", U"サン"}},
    {U'迫', {U"迫力", U"ハクリョク", U"ハク"}},
    {U'脚', {U"脚本", U"キャクホン", U"キャク"}},
    {U'彫', {U"彫刻", U"チョウコク", U"チョウ"}},
    {U'錦', {U"錦鯉", U"ニシキゴイ", U"ニシキ"}},
};

struct Description
{
    std::u32string kana;  // ヘイワノワ
    std::u32string written;  // 平和のワ: the word as written, the kanji's reading in kana
};

struct Candidate
{
    std::vector<int> score;  // smaller is better
    Description description;
};

Description ReadingsOnly(const Kanji& k)
{
    std::u32string out;
    for (const Reading& r : k.readings) {
        if (!out.empty())
            out += U'、';
        out += ToKatakana(r.kana);
    }
    return {out, out};
}

// MeCab's cost of the word when its dictionary holds it as one word (the
// lower, the more common), else a cost above every such word.
constexpr int kNotAWord = 1 << 20;

// The first tier of the candidates that sound like another word; the three
// before it, by how common the word is, sound like none.
constexpr int kSoundsAlike = 3;

int WordCost(MeCab::Tagger& tagger, const std::string& written)
{
    constexpr int kUnknown = kNotAWord;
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
    if (argc != 6) {
        std::cerr
            << "usage: make_kanji_descriptions KANJIDIC EDICT MECAB_DICTIONARY MECAB_CSV_FOLDER "
               "OUTPUT\n";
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
    Homophones homophones;
    AddMecabWords(argv[4], homophones);
    for (const Word& w : words)
        if (w.common)
            homophones.emplace(ToKatakana(w.reading), Homophone {w.written, 0, true});

    std::map<char32_t, std::vector<Candidate>> candidates;
    for (const Word& w : words) {
        // Two to four characters: a word, not the kanji alone nor a phrase.
        if (w.written.size() < 2 || w.written.size() > 4)
            continue;
        // A word edict does not mark common comes after the common ones, and
        // after those that MeCab holds as one word in everyday use.
        const int mecabCost = WordCost(*tagger, ToUtf8(w.written));
        const int rarity = w.common ? 0 : mecabCost < kNotAWord ? 1 : 2;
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
            int cost = mecabCost;
            for (char32_t o : w.written)
                if (o != c && IsKanji(o))
                    cost += 3 * (kanji.count(o) ? kanji.at(o).frequency : 5000);
            const Kanji& k = kanji.at(c);
            const std::u32string reading = ToKatakana(k.readings[size_t(a.readingRank)].kana);
            const std::u32string spoken = ToKatakana(w.reading);
            // First the words no other word sounds like, common ones before
            // the others; then, where there is none, the best word there is.
            const int tier = (SoundsLikeAnother(homophones, w, c) ? kSoundsAlike : 0) + rarity;
            candidates[c].push_back({{tier, std::min(a.readingRank, 2), WithKana(w.written) ? 1 : 0,
                                      cost, int(w.written.size()), a.variant ? 1 : 0},
                                     {spoken + U"ノ" + reading, w.written + U"の" + reading}});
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
    for (const auto& [code, word] : kChosenWords)
        used.insert(word.reading + U"ノ" + word.kanjiReading);
    std::map<char32_t, Description> chosen;
    // How the jōyō kanji were described, for the build's log.
    int handKept = 0, pinned = 0, soundAlike = 0, readingsOnly = 0;
    for (const Kanji* k : order) {
        std::vector<Candidate>& list = candidates[k->code];
        std::stable_sort(list.begin(), list.end(),
                         [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
        std::optional<Description> description;
        if (const auto word = kChosenWords.find(k->code); word != kChosenWords.end()) {
            const ChosenWord& w = word->second;
            description = {w.reading + U"ノ" + w.kanjiReading, w.written + U"の" + w.kanjiReading};
            handKept += k->joyo;
        }
        for (const Candidate& c : list) {
            if (description)
                break;
            if (used.insert(c.description.kana).second) {
                description = c.description;
                (c.score[0] < kSoundsAlike ? pinned : soundAlike) += k->joyo;
            }
        }
        if (!description) {
            description = ReadingsOnly(*k);
            used.insert(description->kana);
            readingsOnly += k->joyo;
        }
        chosen[k->code] = *description;
    }

    std::printf("make_kanji_descriptions: jōyō kanji by a hand-kept word %d, by a word no other "
                "word sounds like %d, by the best word there is %d, by their readings %d\n",
                handKept, pinned, soundAlike, readingsOnly);
    std::ofstream out(argv[5], std::ios::binary);
    out << "// Generated by make_kanji_descriptions from kanjidic, edict and MeCab's dictionary.\n";
    for (const auto& [code, description] : chosen) {
        char head[32];
        std::snprintf(head, sizeof head, "{0x%04X, %s, \"", unsigned(code),
                      kanji.at(code).joyo ? "true" : "false");
        out << head << ToUtf8(description.kana) << "\", \"" << ToUtf8(description.written)
            << "\"},\n";
    }
    return out ? 0 : 1;
}
