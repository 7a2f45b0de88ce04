// Descriptions of a lone kanji: the table built from kanjidic and edict, and
// the pipeline reading one kanji as its description and nothing else so.
#include "support.h"
#include "text/described.h"
#include "text/kanji_descriptions.h"
#include "text/kanji_reader.h"
#include "text/pipeline.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace vclib {
namespace {

using test::kMecabDictionary;

std::string Describe(char32_t kanji)
{
    const auto description = DescribeKanji(kanji);
    return description ? std::string(*description) : std::string("(none)");
}

std::u32string Katakana(std::u32string kana)
{
    for (char32_t& c : kana)
        if (c >= U'ぁ' && c <= U'ゖ')
            c += 0x60;
    return kana;
}

std::string ReadEucJp(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    iconv_t cd = iconv_open("UTF-8", "EUC-JP");
    std::string text(raw.size() * 2, '\0');
    char* from = raw.data();
    char* to = text.data();
    size_t fromLeft = raw.size(), toLeft = text.size();
    while (fromLeft > 0 && iconv(cd, &from, &fromLeft, &to, &toLeft) == size_t(-1)) {
        ++from;
        --fromLeft;
    }
    iconv_close(cd);
    text.resize(text.size() - toLeft);
    return text;
}

// Each kanji's readings from kanjidic itself, in katakana, read here
// independently of the generator: "はし.る" gives ハシ, "-び" gives ビ.
std::map<char32_t, std::vector<std::u32string>> KanjidicReadings()
{
    const std::string text = ReadEucJp(VCLIB_TEST_KANJIDIC);
    std::map<char32_t, std::vector<std::u32string>> readings;
    std::istringstream lines(text);
    std::string line, field;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        fields >> field;
        const std::u32string kanji = ToUtf32(field);
        if (line[0] == '#' || kanji.size() != 1)
            continue;
        while (fields >> field && field != "T1" && field[0] != '{') {
            std::u32string reading;
            for (char32_t c : ToUtf32(field)) {
                if (c == U'.')
                    break;
                if (c != U'-')
                    reading += c;
            }
            const bool kana = !reading.empty() && reading[0] >= U'ぁ' && reading[0] <= U'ヶ';
            if (kana)
                readings[kanji[0]].push_back(Katakana(reading));
        }
    }
    return readings;
}

TEST(KanjiDescriptions, TellHomophonesApart)
{
    // Each group sounds alike when its kanji is read alone.
    const std::vector<std::vector<char32_t>> homophones = {
        {U'市', U'四'}, {U'橋', U'箸', U'端'}, {U'科', U'課'}, {U'日', U'火', U'非'}};
    for (const auto& group : homophones) {
        std::set<std::string> descriptions;
        for (char32_t kanji : group) {
            const std::string description = Describe(kanji);
            EXPECT_NE(description, "(none)") << ToUtf8(std::u32string(1, kanji));
            descriptions.insert(description);
        }
        EXPECT_EQ(descriptions.size(), group.size()) << ToUtf8(std::u32string(1, group[0]));
    }
    EXPECT_NE(Describe(U'日').find("ニチ"), std::string::npos) << Describe(U'日');
}

TEST(KanjiDescriptions, CoverTheJoyoKanjiEachUniqueWithAReadingOfItsKanji)
{
    const auto readings = KanjidicReadings();
    ASSERT_GT(readings.size(), 6000u);
    std::set<std::string> seen;
    size_t joyo = 0;
    for (const KanjiDescription& entry : KanjiDescriptions()) {
        const std::string kanji = ToUtf8(std::u32string(1, entry.kanji));
        const std::u32string description = ToUtf32(entry.description);
        ASSERT_TRUE(readings.count(entry.kanji)) << kanji;
        bool holdsReading = false;
        for (const std::u32string& reading : readings.at(entry.kanji))
            holdsReading = holdsReading || description.find(reading) != std::u32string::npos;
        EXPECT_TRUE(holdsReading) << kanji << " " << entry.description;
        if (entry.joyo) {
            ++joyo;
            EXPECT_TRUE(seen.insert(entry.description).second) << kanji << " " << entry.description;
        }
    }
    // The 2,136 kanji in everyday use, less the four that the 1990 character
    // set (and so code page 932) lacks.
    EXPECT_GE(joyo, 2132u);
    // A kanji outside that list is described too.
    EXPECT_NE(Describe(U'薔'), "(none)");
}

// The common words of edict (marked P), as reading -> written forms.
std::multimap<std::u32string, std::u32string> CommonWordsByReading()
{
    std::multimap<std::u32string, std::u32string> words;
    std::istringstream lines(ReadEucJp(VCLIB_TEST_EDICT));
    std::string line;
    while (std::getline(lines, line)) {
        const size_t open = line.find(" [");
        const size_t close = line.find("] /");
        if (line.find("/(P)/") == std::string::npos || open == std::string::npos
            || close == std::string::npos || close < open)
            continue;
        words.emplace(Katakana(ToUtf32(line.substr(open + 2, close - open - 2))),
                      ToUtf32(line.substr(0, open)));
    }
    return words;
}

TEST(KanjiDescriptions, EveryJoyoKanjiIsPinnedDownByAWordThatHoldsIt)
{
    std::set<std::string> seen;
    size_t bare = 0;
    for (const KanjiDescription& entry : KanjiDescriptions()) {
        if (!entry.joyo)
            continue;
        const std::u32string kanji(1, entry.kanji);
        const std::u32string written = ToUtf32(entry.written);
        EXPECT_TRUE(seen.insert(entry.description).second)
            << ToUtf8(kanji) << " " << entry.description;
        const size_t no = written.rfind(U'の');
        if (no == std::u32string::npos) {
            ++bare;  // a list of readings: no word holds the kanji
            continue;
        }
        EXPECT_NE(written.substr(0, no).find(entry.kanji), std::u32string::npos)
            << ToUtf8(kanji) << " " << entry.written;
        // The written form ends in the same reading as the kana.
        EXPECT_TRUE(ToUtf32(entry.description).ends_with(U"ノ" + written.substr(no + 1)))
            << entry.description << " " << entry.written;
    }
    EXPECT_LE(bare, 5u);
}

TEST(KanjiDescriptions, NoOtherCommonWordSoundsLikeTheDescription)
{
    const auto common = CommonWordsByReading();
    // Words the old descriptions were taken for (京都の都 for 徒, 九州 for 句…).
    const std::vector<std::pair<std::u32string, std::u32string>> misheard = {
        {U"キョウト", U"京都"}, {U"キュウシュウ", U"九州"}, {U"トウエイ", U"東映"},
        {U"デンセン", U"電線"}, {U"ヘイコウ", U"平行"},     {U"シナイ", U"竹刀"},
        {U"シキュウ", U"至急"}};
    for (const char32_t kanji : {U'徒', U'句', U'影', U'染', U'並', U'市', U'四'}) {
        const std::u32string description = ToUtf32(Describe(kanji));
        const std::u32string word = description.substr(0, description.find(U'ノ'));
        ASSERT_FALSE(word.empty()) << Describe(kanji);
        const auto [begin, end] = common.equal_range(word);
        for (auto it = begin; it != end; ++it)
            EXPECT_NE(it->second.find(kanji), std::u32string::npos)
                << Describe(kanji) << " sounds like " << ToUtf8(it->second);
        for (const auto& [reading, other] : misheard)
            EXPECT_NE(word, reading) << Describe(kanji) << " sounds like " << ToUtf8(other);
    }
}

TEST(KanjiDescriptions, OnlyALoneKanjiIsDescribed)
{
    KanjiReader reader(kMecabDictionary);
    Pipeline pipeline(reader, {});
    const auto read = [&](const char* utf8) {
        std::string out;
        for (const Segment& segment : pipeline.ReadUtf8(utf8, EnglishWords::Read))
            out += segment.text;
        return out;
    };

    EXPECT_EQ(read("橋"), Describe(U'橋'));
    const std::string word = read("日本");
    EXPECT_TRUE(word == "ニホン" || word == "ニッポン") << word;
    EXPECT_EQ(read("は"), "ハ");
    EXPECT_EQ(read("A"), "A");
    EXPECT_EQ(read("、"), "トーテン");

    // Open JTalk gets the word as written, for its accent, and the kanji's
    // reading in kana, which it would read otherwise alone.
    std::string written;
    for (const Segment& segment : pipeline.ReadUtf8("和", EnglishWords::Read, TextTarget::Written))
        written += segment.text;
    EXPECT_EQ(written, DescribeKanji(U'和', true).value());
    EXPECT_LT(written.find("和"), written.rfind("の")) << written;
    EXPECT_EQ(written.find("和", written.rfind("の")), std::string::npos) << written;

    pipeline.SetDescribeKanji(false);
    EXPECT_EQ(read("橋"), "ハシ");
}

// A text said with its kanji described: each kanji's description in the
// text's order (a repeated kanji again), kana and Latin letters none, the
// rest last.
TEST(DescribedText, EachKanjiAddsItsDescriptionThenTheRestComesLast)
{
    const std::string kan = Describe(U'漢');
    const std::string ji = Describe(U'字');
    ASSERT_NE(kan, "(none)");
    ASSERT_NE(ji, "(none)");
    struct Case
    {
        std::string text, after, expected;
    };
    const Case cases[] = {
        {"漢字", "2の38", "漢字、" + kan + "、" + ji + "、2の38"},
        {"漢字", "", "漢字、" + kan + "、" + ji},
        {"字a字", "", "字a字、" + ji + "、" + ji},
        {"かんじ", "1の3", "かんじ、1の3"},
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescribedText(c.text, c.after), c.expected) << c.text;
}

// What the list of かんじ offers sounds different for each word.
TEST(DescribedText, HomophonesAreToldApart)
{
    std::set<std::string> heard;
    for (const char* word : {"感じ", "漢字", "幹事", "監事"})
        heard.insert(DescribedText(word, "").substr(std::string(word).size()));
    EXPECT_EQ(heard.size(), 4u);
}

}  // namespace
}  // namespace vclib
