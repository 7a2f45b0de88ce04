// English words for the Japanese voice that has none, and words read by
// their context: English phonemes written as katakana, the editor's own
// English words heard as words by Open JTalk, and the homograph rules with
// the user's file beside the dictionary.
#include "support.h"
#include "files/dictionary_file.h"
#include "text/english_kana.h"
#include "text/homographs.h"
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

TEST(EnglishKana, PhonemesBecomeTheKanaOfALoanword)
{
    // espeak-ng's English mnemonics, as its voice "en" gives them.
    const Case cases[] = {
        {"Vnt'aIt@Ld", "アンタイトルド"},  // Untitled: syllabic l
        {"w'IndoU", "ウィンドー"},
        {"a#b'aUt", "アバウト"},
        {"dr'aIv", "ドライブ"},
        {"f'aIl", "ファイル"},
        {"l'Ist", "リスト"},
        {"f'Ilt3", "フィルター"},
        {"'Iz", "イズ"},
        {"r'i:d", "リード"},
        {"s'eIv", "セーブ"},
        {"tS'eIndZI2z", "チェインジズ"},  // eI before a nasal stays two vowels
        {"t'u:", "トゥー"},
        {"d'0ks", "ドックス"},  // a final stop after a short vowel doubles
        {"k@mpj'u:t3", "カンピューター"},  // m before p, and a glide
        {"s'Iti", "シティー"},
        {"Egz'aamp@L", "エグザンプル"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KanaForPhonemes(c.input), c.expected) << c.input;
}

TEST(EnglishKana, NamesWrittenTogetherAreWordsAndCapitalsAreSpelled)
{
    EXPECT_EQ(SeparatedWords("DirectoryList"), "Directory List");
    EXPECT_EQ(SeparatedWords("WFileListBox"), "W File List Box");
    EXPECT_EQ(SeparatedWords("is read  only"), "is read only");
    EXPECT_EQ(SeparatedWords("Wi-Fi don't"), "Wi-Fi don't");
    EXPECT_EQ(SpelledKana("USB"), "ユーエスビー");
    EXPECT_EQ(SpelledKana("pdf"), "ピーディーエフ");

    // Without English phonemes every word is spelled, never lost.
    EnglishKana spelling({});
    EXPECT_EQ(spelling.Words("Doc"), "ディーオーシー");
    EXPECT_EQ(spelling.Words("OK"), "オーケー");
}

// Letter names the Japanese voice says when it spells a word.
bool Spells(const std::string& reading)
{
    for (const char* letters : {"ユーエヌティー", "ダブリューアイ", "エービーオー", "ディーアール",
                                "エフアイ", "エルアイ", "ケーエム", "ジービー", "ケイエム"})
        if (reading.find(letters) != std::string::npos)
            return true;
    return false;
}

// The English the editor itself says, as espeak-ng's English voice and the
// katakana of its phonemes make it.
const Case kEditorsEnglish[] = {
    {"Untitled", "アンタイトルド"},
    {"Window", "ウィンドー"},
    {"About", "アバウト"},
    {"OK", "オーケー"},
    {"Drive", "ドライブ"},
    {"DirectoryList", "ディレクトリリスト"},
    {"FileList", "ファイルリスト"},
    {"Filter", "フィルター"},
    {"is read only", "イズリードオンリー"},
    {"Save Changes to", "セーブチェインジズトゥー"},
    {"USB", "ユーエスビー"},
    {"memo.txt", "メモ.ティーエックスティー"},
};

TEST(EnglishKana, TheEditorsEnglishIsReadAsWords)
{
    ASSERT_GT(Espeak::Initialise(), 0) << Espeak::Error();
    KanjiReader reader(kMecabDictionary);
    Pipeline pipeline(reader, {}, &Espeak::EnglishPhonemes);
    for (const auto& c : kEditorsEnglish)
        EXPECT_EQ(Describe(pipeline.ReadUtf8(c.input, EnglishWords::Read, TextTarget::Written)),
                  c.expected)
            << c.input;
    // The espeak-ng voice keeps its English voice for them.
    EXPECT_EQ(Describe(pipeline.ReadUtf8("Untitledを保存", EnglishWords::Read)),
              "[en:Untitled]ヲホゾン");
}

TEST(EnglishKana, OpenJTalkSaysWordsAndJapaneseUnits)
{
    auto installation = JTalkInstallation::Find();
    if (!installation)
        GTEST_SKIP() << "Open JTalk is not installed";
    ASSERT_GT(Espeak::Initialise(), 0) << Espeak::Error();
    KanjiReader reader(kMecabDictionary);
    Pipeline pipeline(reader, {}, &Espeak::EnglishPhonemes);
    JTalkVoice voice(*installation);
    const auto say = [&](const char* text) {
        return voice.Pronounce(pipeline.ReadUtf8(text, EnglishWords::Read, TextTarget::Written),
                               Settings());
    };
    const std::string active = say("Untitledがアクティブになりました");
    EXPECT_EQ(active, "アンタイトルドガアクティブニナリマシタ");
    EXPECT_FALSE(Spells(say("Untitledを保存しますか"))) << say("Untitledを保存しますか");
    // What Open JTalk reads right alone it still reads right: units after a
    // number, Wi-Fi, and no pause or spelling around a Latin run.
    const Case cases[] = {
        {"15km", "ジューゴキロメートル"},
        {"5kg", "ゴキログラム"},
        {"16GBの", "ジューロクギガバイトノ"},
        {"5m", "ゴメートル"},
        {"3cm", "サンセンチメートル"},
        {"10mm", "ジューミリメートル"},
        {"2MB", "ニメガバイト"},
        {"50%", "ゴジュッパーセント"},
        {"25℃", "ニジューゴド"},
        {"USBメモリ", "ユーエスビーメモリ"},
        {"Wi-Fiの設定", "ワイファイノセッテー"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(say(c.input), c.expected) << c.input;
}

TEST(Homographs, RulesPickTheReadingByContext)
{
    KanjiReader reader(kMecabDictionary);
    ASSERT_TRUE(reader.Ready()) << reader.Error();
    Pipeline pipeline(reader, {});
    const Case cases[] = {
        {"心中お察しします", "シンチューオサッシシマス"},
        {"心中事件", "シンジュージケン"},  // without the context, MeCab's reading
        {"生物は冷蔵庫に", "ナマモノワレイゾーコニ"},
        {"生物学", "セイブツガク"},
        {"人気のない夜道", "ヒトケノナイヨミチ"},
        {"人気がある", "ニンキガアル"},
        {"舞台の上手から", "ブタイノカミテカラ"},
        {"歌が上手", "ウタガジョーズ"},
        {"学校へ通っている", "ガッコーエカヨッテイル"},
        {"道を通って", "ミチヲトーッテ"},
        {"今日に至るまで", "コンニチニイタルマデ"},
        {"今日は", "キョーワ"},
        {"市場で魚を買う", "イチバデサカナヲカウ"},
        {"株式市場", "カブシキシジョー"},
        {"次の一行", "ツギノイチギョー"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(pipeline.ReadUtf8(c.input, EnglishWords::Read)), c.expected) << c.input;
}

TEST(Homographs, OpenJTalkGetsTheReading)
{
    auto installation = JTalkInstallation::Find();
    if (!installation)
        GTEST_SKIP() << "Open JTalk is not installed";
    KanjiReader reader(kMecabDictionary);
    Pipeline pipeline(reader, {});
    JTalkVoice voice(*installation);
    const Case cases[] = {
        {"心中お察し", "シンチューオサッシ"},     {"生物は冷蔵庫に", "ナマモノワレーゾーコニ"},
        {"人気のない夜道", "ヒトケノナイヨミチ"}, {"舞台の上手", "ブタイノカミテ"},
        {"学校へ通って", "ガッコーエカヨッテ"},   {"今日に至る", "コンニチニイタル"},
        {"市場で魚", "イチバデサカナ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            voice.Pronounce(pipeline.ReadUtf8(c.input, EnglishWords::Read, TextTarget::Written),
                            Settings()),
            c.expected)
            << c.input << ": " << voice.Error();
}

TEST(Homographs, UserRulesBesideTheDictionaryComeFirst)
{
    const HomographRules user = HomographRules::Parse("# a comment\n"
                                                      "上手\t\tな絵\tジョーズ\r\n"
                                                      "上手\t舞台の\t\tウワテ\n"
                                                      "malformed line\n"
                                                      "行\t\t\t\n");
    ASSERT_EQ(user.Rules().size(), 2u);
    EXPECT_EQ(user.Rules()[0].after, std::vector<std::u32string>({U"な絵"}));

    KanjiReader reader(kMecabDictionary);
    Pipeline pipeline(reader, {});
    pipeline.SetHomographs(user);
    EXPECT_EQ(Describe(pipeline.ReadUtf8("舞台の上手", EnglishWords::Read)), "ブタイノウワテ");
    // The engine's rules still apply after the user's.
    EXPECT_EQ(Describe(pipeline.ReadUtf8("学校へ通って", EnglishWords::Read)),
              "ガッコーエカヨッテ");

    test::TemporaryDirectory folder;
    const std::string dictionary = folder.Path() + "/dictionary.txt";
    EXPECT_EQ(HomographsPathBeside(dictionary), folder.Path() + "/homographs.txt");
    test::WriteFile(HomographsPathBeside(dictionary), "\xEF\xBB\xBF市場\t\tで\tシジョー\n");
    const HomographRules loaded = ReadHomographsFile(HomographsPathBeside(dictionary));
    ASSERT_EQ(loaded.Rules().size(), 1u);
    EXPECT_EQ(loaded.Rules()[0].written, U"市場");
    EXPECT_TRUE(ReadHomographsFile(folder.Path() + "/missing.txt").Rules().empty());
    EXPECT_TRUE(ReadHomographsFile(folder.Path()).Rules().empty());  // a folder
}

}  // namespace
}  // namespace vclib
