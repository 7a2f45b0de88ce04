// Everyday text as users type it: dates, times, counted things, money,
// phone numbers, addresses, symbols inside a sentence, both widths. For the
// espeak-ng voice the whole reading is the engine's (MeCab and its own
// stages); a voice that reads numbers itself gets the text with only the
// symbols, money and addresses read, and dates and times written out.
#include "support.h"
#include "text/character_names.h"
#include "text/everyday.h"
#include "text/kanji_reader.h"
#include "text/pipeline.h"
#include "text/ssml.h"
#include "voices/espeak.h"
#include "voices/jtalk.h"

#include <gtest/gtest.h>

namespace vclib {
namespace {

using test::kMecabDictionary;

using Case = test::ReadingCase;

// Each input is typed once, the expected reading is what a Japanese
// listener expects to hear (Describe's form).
const Case kKanaReadings[] = {
    // Dates: 月 is ガツ after a number in either width, days have their words.
    {"12月25日", "ジューニガツニジューゴニチ"},
    {"１２月２０日", "ジューニガツハツカ"},
    {"2月14日", "ニガツジューヨッカ"},
    {"4月1日から", "シガツツイタチカラ"},
    {"7月7日", "シチガツナノカ"},
    {"9月9日", "クガツココノカ"},
    {"2026年2月14日は", "ニセンニジューロクネンニガツジューヨッカワ"},
    {"2026/2/14", "ニセンニジューロクネンニガツジューヨッカ"},
    {"２０２６－０２－０３", "ニセンニジューロクネンニガツミッカ"},
    {"1日中", "イチニチジュー"},  // one day, not the first
    {"3日間", "ミッカカン"},
    {"17日", "ジューシチニチ"},
    {"24日", "ニジューヨッカ"},
    // Times.
    {"10時30分", "ジュージサンジュップン"},
    {"10:30に", "ジュージサンジュップンニ"},
    {"１２：００", "ジューニジ"},
    {"0:05", "レイジゴフン"},
    {"9時", "クジ"},
    {"4時間後", "ヨジカンゴ"},
    {"3時頃", "サンジゴロ"},
    // Counted things.
    {"3本", "サンボン"},
    {"1本", "イッポン"},
    {"6本の木", "ロッポンノキ"},
    {"1人", "ヒトリ"},
    {"2人で", "フタリデ"},
    {"3人", "サンニン"},
    {"4人", "ヨニン"},
    {"10分", "ジュップン"},
    {"3分", "サンプン"},
    {"5分", "ゴフン"},
    {"3分の1", "サンブンノイチ"},
    {"8杯", "ハッパイ"},
    {"3匹", "サンビキ"},
    {"1個", "イッコ"},
    {"6回目", "ロッカイメ"},
    {"3階", "サンガイ"},
    {"1冊", "イッサツ"},
    {"20歳", "ハタチ"},
    {"3か月", "サンカゲツ"},
    {"1ヶ月", "イッカゲツ"},
    {"3つ", "ミッツ"},
    {"50%", "ゴジュッパーセント"},
    {"１００％", "ヒャクパーセント"},
    {"3.5本", "サンテンゴホン"},
    {"10〜20人", "ジューカラニジューニン"},
    {"3時～5時", "サンジカラゴジ"},
    {"100km", "ヒャッキロメートル"},
    {"５ｃｍ", "ゴセンチメートル"},
    {"2GBの", "ニギガバイトノ"},
    {"5min", "ゴ[en:min]"},  // not 5m
    {"32Kを", "サンジューニ[spell:K]ヲ"},  // not a counter: MeCab's reading stays
    {"2月目標", "ニガツモクヒョー"},  // 目 begins a word of its own
    {"3通り", "サントーリ"},
    {"1足す1", "イチタスイチ"},
    {"1人前", "イチニンマエ"},
    // Money.
    {"1,500円", "センゴヒャクエン"},
    {"¥1,500です", "センゴヒャクエンデス"},
    {"\\1500", "センゴヒャクエン"},
    {"￥4", "ヨエン"},
    {"$100", "ヒャクドル"},
    {"100万円", "ヒャクマンエン"},
    // Phone numbers and postal codes, digit by digit in their groups.
    {"03-1234-5678", "ゼロサン、イチニーサンヨン、ゴーロクナナハチ"},
    {"090-1234-5678まで", "ゼロキューゼロ、イチニーサンヨン、ゴーロクナナハチマデ"},
    {"(03)1234-5678", "ゼロサン、イチニーサンヨン、ゴーロクナナハチ"},
    {"０１２０－１２３－４５６", "ゼロイチニーゼロ、イチニーサン、ヨンゴーロク"},
    {"〒100-0001", "ユービンバンゴーイチゼロゼロ、ゼロゼロゼロイチ"},
    {"1-2-3", "イチ-ニ-サン"},  // too short for a phone number
    {"99999999999:30",
     "キューヒャクキュージューキューオクキューセンキューヒャクキュージューキューマンキ"
     "ューセンキューヒャクキュージューキュー:サンジュー"},  // not a time
    // Addresses: their punctuation said, their words left to the English voice.
    {"abc@example.com", "[en:abc]アットマーク[en:example]ドット[en:com]"},
    {"ｔａｒｏ＿１２＠ｅｘａｍｐｌｅ．ｊｐ",
     "[en:taro]アンダーバーイチニーアットマーク[en:example]ドット[en:jp]"},
    {"https://www.example.co.jp/index.html。",
     "[spell:HTTPS]コロンスラッシュスラッシュ[spell:WWW]ドット[en:example]ドット[en:co]ドット[en:"
     "jp]スラッシュ[en:index]ドット[en:html]。"},
    {"詳しくはwww.example.jpへ", "クワシクワ[spell:WWW]ドット[en:example]ドット[en:jp]エ"},
    {"example.jp/docsを見て", "[en:example]ドット[en:jp]スラッシュ[en:docs]ヲミテ"},
    {"VCLIB.DLL", "[spell:VCLIB].[spell:DLL]"},  // not an address
    {"readme.txt", "[en:readme].[en:txt]"},
    // Symbols inside a text.
    {"※注意", "コメジルシ、チューイ"},
    {"→次へ", "ミギヤジルシ、ツギエ"},
    {"♪を付ける", "オンプヲツケル"},
    {"①番", "マルイチバン"},
    {"⑫", "マルジューニ"},
    {"㈱山田", "カブシキガイシャヤマダ"},
    {"25℃", "ニジューゴド"},
    {"第Ⅱ章", "ダイニショー"},
    {"㍻", "ヘイセイ"},
    {"C:\\Users", "[spell:C]:エンマーク[en:Users]"},
    // Brackets named as the engine names 「 ( [ {.
    {"括弧開き", "カッコヒラキ"},
    {"丸括弧開き", "マルカッコヒラキ"},
    // Numbers by the marks between them: fractions, a month and a day,
    // house numbers, arithmetic.
    {"1/2の確率", "ニブンノイチノカクリツ"},
    {"約1/3", "ヤクサンブンノイチ"},
    {"３／４", "ヨンブンノサン"},
    {"1/100", "ヒャクブンノイチ"},
    {"4分の3", "ヨンブンノサン"},
    {"7/15（月）", "シチガツジューゴニチゲツヨービ"},
    {"15日(金)まで", "ジューゴニチキンヨービマデ"},
    {"12/25", "ジューニガツニジューゴニチ"},
    {"3/4〜3/8", "サンガツヨッカカラサンガツヨーカ"},  // a range of dates
    {"1/2/3", "イチ/ニ/サン"},  // neither
    {"渋谷2-21-1", "シブヤニノニジューイチノイチ"},
    {"本町3-5", "ホンマチサンノゴ"},
    {"3+4=7", "サンタスヨンイコールナナ"},
    {"３＋４＝７", "サンタスヨンイコールナナ"},
    {"2×3", "ニカケルサン"},
    {"6 ÷ 2", "ロク ワルニ"},
    {"○×", "マル、バツ"},  // not between numbers
    {"＃1", "シャープイチ"},
    {"a=b", "[spell:a]イコール[spell:b]"},
    {"C++", "[spell:C]プラスプラス"},
};

TEST(EverydayText, IsReadAsAListenerExpects)
{
    KanjiReader reader(kMecabDictionary);
    ASSERT_TRUE(reader.Ready()) << reader.Error();
    Pipeline pipeline(reader, {});
    for (const auto& c : kKanaReadings)
        EXPECT_EQ(Describe(pipeline.ReadUtf8(c.input, EnglishWords::Read)), c.expected) << c.input;
}

TEST(EverydayText, YenSignOfCodePage932BeforeANumberIsAnAmount)
{
    KanjiReader reader(kMecabDictionary);
    Pipeline pipeline(reader, {});
    // Byte 5C, which Shift-JIS files hold for ¥.
    EXPECT_EQ(Describe(pipeline.ReadCp932(test::Cp932("残高は\\12,000です"), EnglishWords::Read)),
              "ザンダカワイチマンニセンエンデス");
    EXPECT_EQ(Describe(pipeline.ReadCp932("\\", EnglishWords::Read)), "エンマーク");
}

// The text Open JTalk, which reads numbers itself, is given: the engine's
// own readings for what it would skip or misread, the rest as written.
const Case kWrittenTexts[] = {
    {"12月20日", "12月20日"},
    {"１２月２０日", "12月20日"},
    {"3本と1人", "3本と1人"},
    {"03-1234-5678", "03-1234-5678"},
    {"10:30に", "10時30分に"},
    {"１２：００", "12時"},
    {"2026/2/14", "2026年2月14日"},
    {"¥1,500です", "1,500円です"},
    {"\\1500", "1500円"},
    {"$100", "100ドル"},
    {"※注意", "コメジルシ 注意"},
    {"→次へ♪", "ミギヤジルシ 次へオンプ"},
    {"→を押す", "ミギヤジルシを押す"},
    {"①と㈱", "マルイチとカブシキガイシャ"},
    {"25℃", "25ド"},
    {"第Ⅱ章", "第2章"},
    {"10〜20人", "10から20人"},
    // Latin words in katakana, which Open JTalk would spell.
    {"abc@example.com", "エービーシーアットマークエグザンプルドットコム"},
    {"http://example.jp/a?b=1",
     "エイチティーティーピーコロンスラッシュスラッシュエグザンプルドットジェーピースラッシュエー"
     "クエスチョンビーイコールイチ"},
    {"次の行", "次のギョー"},
    {"100km", "100キロメートル"},
    {"5m先", "5メートル先"},
    {"1/2の確率", "ニブンノイチの確率"},
    {"7/15（月）", "7月15日(月)"},
    {"4分の3", "ヨンブンノサン"},
    {"渋谷2-21-1", "渋谷ニノニジューイチノイチ"},
    {"3＋4＝7", "3タス4イコール7"},
};

TEST(EverydayText, OpenJTalkGetsNumbersAsWritten)
{
    ASSERT_GT(Espeak::Initialise(), 0) << Espeak::Error();
    KanjiReader reader(kMecabDictionary);
    ASSERT_TRUE(reader.Ready()) << reader.Error();
    Pipeline pipeline(reader, {}, &Espeak::EnglishPhonemes);
    for (const auto& c : kWrittenTexts)
        EXPECT_EQ(Describe(pipeline.ReadUtf8(c.input, EnglishWords::Read, TextTarget::Written)),
                  c.expected)
            << c.input;
}

// What Open JTalk says for the same phrases as the espeak-ng voice, with
// what the engine's stages hand it.
const Case kJTalkPronunciations[] = {
    {"１２月２０日", "ジューニガツハツカ"},
    {"2月14日", "ニガツジューヨッカ"},
    {"3本と1人", "サンボントヒトリ"},
    {"10分", "ジュップン"},
    {"10:30に", "ジュージサンジュップンニ"},
    {"2026/2/14", "ニセンニジューロクネンニガツジューヨッカ"},
    {"¥1,500です", "センゴヒャクエンデス"},
    {"\\1500", "センゴヒャクエン"},
    {"03-1234-5678", "ゼロサン、イチニーサンヨン、ゴーロクナナハチ"},
    {"〒100-0001", "ユービンバンゴーイチゼロゼロ、ゼロゼロゼロイチ"},
    {"①番", "マルイチバン"},
    {"㈱山田", "カブシキガイシャヤマダ"},
    {"25℃", "ニジューゴド"},
    {"10〜20人", "ジューカラニジューニン"},
    {"カギ括弧開き", "カギカッコヒラキ"},
    {"1/2の確率", "ニブンノイチノカクリツ"},
    {"約1/3", "ヤクサンブンノイチ"},
    {"7/15（月）", "シチガツジューゴニチゲツヨービ"},
    {"4分の3", "ヨンブンノサン"},
    {"渋谷2-21-1", "シブヤニノニジューイチノイチ"},
    {"＃", "シャープ"},
    {"3＋4＝7", "サンタスヨンイコールナナ"},
    {"3×4", "サンカケルヨン"},
};

TEST(EverydayText, OpenJTalkReadsWhatItIsGiven)
{
    auto installation = JTalkInstallation::Find();
    if (!installation)
        GTEST_SKIP() << "Open JTalk is not installed";
    KanjiReader reader(kMecabDictionary);
    Pipeline pipeline(reader, {});
    JTalkVoice voice(*installation);
    for (const auto& c : kJTalkPronunciations)
        EXPECT_EQ(
            voice.Pronounce(pipeline.ReadUtf8(c.input, EnglishWords::Read, TextTarget::Written),
                            Settings()),
            c.expected)
            << c.input << ": " << voice.Error();
    // Marks are set off from the words after them, which keeps 次 ツギ.
    const std::string mark = voice.Pronounce(
        pipeline.ReadUtf8("→次へ", EnglishWords::Read, TextTarget::Written), Settings());
    EXPECT_TRUE(mark.starts_with("ミギヤジルシ")) << mark;
    EXPECT_TRUE(mark.ends_with("ツギエ")) << mark;
}

TEST(EverydayText, RunsBetweenGoToTheLaterStagesWhole)
{
    std::vector<std::string> rest;
    const auto record = [&](std::string_view part) {
        rest.emplace_back(part);
        return std::string(part);
    };
    ReadEveryday(U"明日の※会議は3本目の後", Quantities::Read, record);
    const std::vector<std::string> expected = {"明日の", "会議はサンボンメの後"};
    EXPECT_EQ(rest, expected);
}

TEST(EverydayText, SymbolsAloneAreNamedAsInsideAText)
{
    const auto name = [](std::u32string_view c) {
        return Describe(NameSingleCharacter(c, {}).value());
    };
    EXPECT_EQ(name(U"①"), "マルイチ");
    EXPECT_EQ(name(U"㈱"), "カブシキガイシャ");
    EXPECT_EQ(name(U"※"), "コメジルシ");
    EXPECT_EQ(name(U"＼"), "エンマーク");
    EXPECT_EQ(name(U"ⅳ"), "ヨン");
}

}  // namespace
}  // namespace vclib
