// Descriptions of a lone kanji: the table built from kanjidic and edict, and
// the pipeline reading one kanji as its description and nothing else so.
#include "described.h"
#include "kanji_descriptions.h"
#include "kanji_reader.h"
#include "pipeline.h"
#include "utf8.h"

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

const char* const kMecabDictionary = "/var/lib/mecab/dic/ipadic-utf8";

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

// Each kanji's readings from kanjidic itself, in katakana, read here
// independently of the generator: "はし.る" gives ハシ, "-び" gives ビ.
std::map<char32_t, std::vector<std::u32string>> KanjidicReadings()
{
    std::ifstream in(VCLIB_TEST_KANJIDIC, std::ios::binary);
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
