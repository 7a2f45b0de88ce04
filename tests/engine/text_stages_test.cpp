// The engine's text stages one by one, as tables of input and expected
// output.
#include "support.h"
#include "files/dictionary_file.h"
#include "files/settings_file.h"
#include "text/character_names.h"
#include "text/cp932.h"
#include "text/dictionary.h"
#include "text/latin.h"
#include "text/numbers.h"
#include "text/palatal_r.h"
#include "text/ssml.h"
#include "text/utf8.h"
#include "text/width.h"
#include "voices/settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace vclib {
namespace {

struct StageCase
{
    std::string input;
    std::string expected;
};

TEST(Cp932Decoding, DecodesTextAndSkipsBytesThatDoNotDecode)
{
    const StageCase cases[] = {
        {test::Cp932("全文読み上げます"), "全文読み上げます"},
        {"\xB1\xB2", "ｱｲ"},  // half-width katakana bytes
        {"A\x80"
         "B",
         "AB"},  // 0x80 is not a character
        {"\xA0\xFD\xFE\xFF"
         "C",
         "C"},  // nor are 0xA0 and 0xFD to 0xFF
        {"\x82", ""},  // a lead byte at the end
        {"\x81 x", " x"},  // a lead byte without a valid trail byte
        {"\x87\x40", "①"},  // NEC row 13, which SHIFT_JIS lacks
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    Cp932Decoder decoder;
    for (const auto& c : cases)
        EXPECT_EQ(decoder.ToUtf8(c.input), c.expected) << "input bytes: " << c.input.size();
}

TEST(Cp932Decoding, SurvivesEveryByteSequenceOfTwo)
{
    Cp932Decoder decoder;
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            const char bytes[] = {static_cast<char>(a), static_cast<char>(b)};
            const std::string utf8 = decoder.ToUtf8(std::string_view(bytes, 2));
            ASSERT_LE(utf8.size(), 6u);
            ASSERT_EQ(ToUtf8(ToUtf32(utf8)), utf8) << "not valid UTF-8 for " << a << "," << b;
        }
}

TEST(WidthNormalisation, GivesOneFormPerCharacter)
{
    const StageCase cases[] = {
        {"ＡＢＣｘｙｚ１２３", "ABCxyz123"},
        {"！？（）＠", "!?()@"},
        {"現在のｶｰｿﾙ位置", "現在のカーソル位置"},
        {"ﾃﾞｨﾚｸﾄﾘ", "ディレクトリ"},
        {"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ", "パピプペポ"},
        {"ﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞ", "バビブベボ"},
        {"ｳﾞ", "ヴ"},
        {"ｱﾞ", "ア゛"},  // a mark that joins nothing stays a mark
        {"ﾞ", "゛"},
        {"｡｢｣､･", "。「」、・"},
        {"ウィノザスト　バージョン", "ウィノザスト バージョン"},
        {"漢字とかなはそのまま", "漢字とかなはそのまま"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToUtf8(NormaliseWidth(ToUtf32(c.input))), c.expected) << c.input;
}

TEST(Numbers, AreReadInJapanese)
{
    const StageCase cases[] = {
        {"0", "ゼロ"},
        {"7", "ナナ"},
        {"10", "ジュー"},
        {"11", "ジューイチ"},
        {"24", "ニジューヨン"},
        {"100", "ヒャク"},
        {"300", "サンビャク"},
        {"600", "ロッピャク"},
        {"800", "ハッピャク"},
        {"999", "キューヒャクキュージューキュー"},
        {"1000", "セン"},
        {"3000", "サンゼン"},
        {"8000", "ハッセン"},
        {"10000", "イチマン"},
        {"10001", "イチマンイチ"},
        {"12345", "イチマンニセンサンビャクヨンジューゴ"},
        {"10000000", "イッセンマン"},
        {"100000000", "イチオク"},
        {"200010000", "ニオクイチマン"},
        {"999999999999",
         "キューセンキューヒャクキュージューキューオクキューセンキューヒャクキュージューキューマン"
         "キューセンキューヒャクキュージューキュー"},
        {"1234567890123", "イチニサンヨンゴロクナナハチキューゼロイチニサン"},  // over 12 digits
        {"007", "ゼロゼロナナ"},
        {"3.14", "サンテンイチヨン"},
        {"0.5", "ゼロテンゴ"},
        {"1,000", "セン"},
        {"1,234,567", "ヒャクニジューサンマンヨンセンゴヒャクロクジューナナ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadNumber(c.input), c.expected) << c.input;
}

TEST(Numbers, AreFoundWithDecimalsAndThousandsSeparators)
{
    const std::string text = "3.14と1,000と12,34と1.と9";
    std::vector<std::string> found;
    for (const auto& span : FindNumbers(text))
        found.push_back(text.substr(span.begin, span.end - span.begin));
    const std::vector<std::string> expected = {"3.14", "1,000", "12", "34", "1", "9"};
    EXPECT_EQ(found, expected);
}

TEST(PronunciationDictionary, LongestWrittenFormWins)
{
    const PronunciationDictionary dictionary(
        {{"行", "ぎょう"}, {"行末", "ぎょうまつ"}, {"末", "すえ"}});
    const auto pieces = dictionary.Split(U"行末の行と末");
    std::vector<std::pair<bool, std::string>> got;
    for (const auto& piece : pieces)
        got.emplace_back(piece.isReading, ToUtf8(piece.text));
    const std::vector<std::pair<bool, std::string>> expected = {
        {true, "ぎょうまつ"}, {false, "の"}, {true, "ぎょう"}, {false, "と"}, {true, "すえ"}};
    EXPECT_EQ(got, expected);
}

TEST(PronunciationDictionary, MatchesWrittenFormsWhateverTheirWidth)
{
    const PronunciationDictionary dictionary({{"ＰＣ", "ピーシー"}, {"ｶｰｿﾙ", "かーそる"}});
    const auto pieces = dictionary.Split(NormaliseWidth(U"PCとカーソル"));
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(ToUtf8(pieces[0].text), "ピーシー");
    EXPECT_EQ(ToUtf8(pieces[2].text), "かーそる");
}

TEST(PronunciationDictionary, UserEntriesOverrideTheEnginesOwn)
{
    const PronunciationDictionary base({{"行末", "ギョーマツ"}, {"半濁", "ハンダク"}});
    const PronunciationDictionary user({{"行末", "ゆくすえ"}, {"新語", "しんご"}});
    const auto merged = PronunciationDictionary::Merged(base, user);
    const std::vector<DictionaryEntry> expected = {
        {"半濁", "ハンダク"}, {"行末", "ゆくすえ"}, {"新語", "しんご"}};
    EXPECT_EQ(merged.Entries(), expected);
}

TEST(PronunciationDictionary, FileIsReadLeniently)
{
    test::TemporaryDirectory dir;
    const std::string path = dir.Path() + "/dictionary.txt";
    test::WriteFile(path,
                    "\xEF\xBB\xBF"
                    "窓\tまど\r\n"
                    "no tab here\n"
                    "\tempty written form\n"
                    "empty reading\t\n"
                    "\n"
                    "扉\tとびら");
    const std::vector<DictionaryEntry> expected = {{"窓", "まど"}, {"扉", "とびら"}};
    EXPECT_EQ(ReadDictionaryFile(path).Entries(), expected);
    EXPECT_TRUE(ReadDictionaryFile(dir.Path() + "/missing.txt").Entries().empty());
}

TEST(PronunciationDictionary, SavesWhatItLoads)
{
    test::TemporaryDirectory dir;
    const std::string path = dir.Path() + "/sub/dictionary.txt";
    const PronunciationDictionary dictionary({{"窓", "まど"}, {"ＰＣ", "ピーシー"}});
    ASSERT_TRUE(WriteDictionaryFile(dictionary, path));
    EXPECT_EQ(test::ReadFile(path), "窓\tまど\nＰＣ\tピーシー\n");
    EXPECT_EQ(ReadDictionaryFile(path).Entries(), dictionary.Entries());
    EXPECT_FALSE(WriteDictionaryFile(dictionary, "/proc/no-such-place/dictionary.txt"));
}

TEST(PronunciationDictionary, AWrittenFormBeginningWithUFEFFSurvivesSaveAndLoad)
{
    test::TemporaryDirectory dir;
    const std::string path = dir.Path() + "/dictionary.txt";
    const PronunciationDictionary dictionary({{"\uFEFF窓", "まど"}, {"\uFEFF扉", "とびら"}});
    ASSERT_TRUE(WriteDictionaryFile(dictionary, path));
    EXPECT_EQ(ReadDictionaryFile(path).Entries(), dictionary.Entries());
}

// Many forms sharing a first character: each still found, the longest first
// and the later of two entries of one form winning.
TEST(PronunciationDictionary, AHundredThousandEntriesSharingAFirstCharacter)
{
    test::TemporaryDirectory dir;
    const std::string path = dir.Path() + "/dictionary.txt";
    std::string content;
    for (int i = 0; i < 100000; ++i)
        content += "窓" + std::to_string(i) + "\tまど" + std::to_string(i) + "\n";
    content += "窓\tそう\n窓\tまど\n";
    test::WriteFile(path, content);
    const auto dictionary = ReadDictionaryFile(path);
    ASSERT_EQ(dictionary.Entries().size(), 100002u);
    std::vector<std::pair<bool, std::string>> got;
    for (const auto& piece : dictionary.Split(U"窓99999と窓1と窓x"))
        got.emplace_back(piece.isReading, ToUtf8(piece.text));
    const std::vector<std::pair<bool, std::string>> expected = {{true, "まど99999"}, {false, "と"},
                                                                {true, "まど1"},     {false, "と"},
                                                                {true, "まど"},      {false, "x"}};
    EXPECT_EQ(got, expected);
}

// A FIFO or a device where the files should be is not opened, so the load
// neither hangs on it nor reads without end.
TEST(EngineFiles, OnlyRegularFilesAreRead)
{
    test::TemporaryDirectory dir;
    const std::string fifo = dir.Path() + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero"), dir.Path()}) {
        EXPECT_TRUE(ReadDictionaryFile(path).Entries().empty()) << path;
        EXPECT_EQ(ReadSettingsFile(path), Settings()) << path;
    }
    // A link to a regular file is read.
    test::WriteFile(dir.Path() + "/real.ini", "rate=200\n");
    ASSERT_EQ(symlink("real.ini", (dir.Path() + "/link.ini").c_str()), 0);
    EXPECT_EQ(ReadSettingsFile(dir.Path() + "/link.ini").rate, 200);
}

// Files longer than the engine's files ever are: settings of 1 MB and more
// read as none; a dictionary past its limit is empty and says why.
TEST(EngineFiles, RunawayFilesAreNotRead)
{
    test::TemporaryDirectory dir;
    const std::string settings = dir.Path() + "/vclib.ini";
    test::WriteFile(settings, "rate=200\n" + std::string(1 << 20, '\n'));
    EXPECT_EQ(ReadSettingsFile(settings), Settings());

    const std::string dictionary = dir.Path() + "/dictionary.txt";
    test::WriteFile(dictionary,
                    "窓\tまど\n" + std::string(PronunciationDictionary::kMaxFileBytes, '\n'));
    platform::ReadFailure failure;
    EXPECT_TRUE(ReadDictionaryFile(dictionary, &failure).Entries().empty());
    EXPECT_EQ(failure, platform::ReadFailure::TooLarge);
    test::WriteFile(dictionary, "窓\tまど\n");
    EXPECT_EQ(ReadDictionaryFile(dictionary, &failure).Entries().size(), 1u);
    EXPECT_EQ(failure, platform::ReadFailure::None);
}

// The dialogs write the settings and the dictionary as the editor writes
// its files: through a link, which stays a link, keeping the file's mode.
TEST(EngineFiles, ALinkStaysALinkAndAPrivateFileStaysPrivate)
{
    test::TemporaryDirectory dir;
    for (const char* name : {"vclib.ini", "dictionary.txt"}) {
        SCOPED_TRACE(name);
        const std::string real = dir.Path() + "/real-" + name, link = dir.Path() + "/" + name;
        test::WriteFile(real, "");
        ASSERT_EQ(chmod(real.c_str(), 0600), 0);
        ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
        if (std::string(name) == "vclib.ini") {
            Settings settings;
            settings.rate = 200;
            ASSERT_TRUE(WriteSettingsFile(settings, link));
            EXPECT_EQ(ReadSettingsFile(real).rate, 200);
        } else {
            test::WriteFile(dir.Path() + "/words.txt", "窓\tまど\n");
            ASSERT_TRUE(WriteDictionaryFile(ReadDictionaryFile(dir.Path() + "/words.txt"), link));
            EXPECT_EQ(ReadDictionaryFile(real).Entries().size(), 1u);
        }
        struct stat st;
        ASSERT_EQ(lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        ASSERT_EQ(stat(real.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
}

TEST(Settings, BadOrMissingValuesGiveDefaults)
{
    test::TemporaryDirectory dir;
    const std::string path = dir.Path() + "/vclib.ini";
    EXPECT_EQ(ReadSettingsFile(path), Settings());

    test::WriteFile(path,
                    "[voice]\nrate=300\npitch=abc\nvolume=999\ninterrupt_on_key=0\nenglish=spell\n"
                    "describe_kanji=0\n");
    Settings expected;
    expected.rate = 300;
    expected.interruptOnKey = false;
    expected.describeKanji = false;
    expected.english = EnglishWords::Spell;
    EXPECT_EQ(ReadSettingsFile(path), expected);

    test::WriteFile(path,
                    "rate = 79\npitch= 100 \nvolume=12x\nenglish=loud\ninterrupt_on_key=maybe\n");
    expected = Settings();
    expected.pitch = 100;
    EXPECT_EQ(ReadSettingsFile(path), expected);
}

TEST(Settings, SaveCreatesTheFolderAndRoundTrips)
{
    test::TemporaryDirectory dir;
    const std::string path = dir.Path() + "/vclib/vclib.ini";
    Settings settings;
    settings.rate = 210;
    settings.pitch = 40;
    settings.volume = 150;
    settings.interruptOnKey = false;
    settings.english = EnglishWords::Spell;
    ASSERT_TRUE(WriteSettingsFile(settings, path));
    EXPECT_EQ(ReadSettingsFile(path), settings);
}

TEST(Settings, FilesLiveInTheConfigFolder)
{
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string restore = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(SettingsPath(), "/tmp/cfg/vclib/vclib.ini");
    EXPECT_EQ(DictionaryPath(), "/tmp/cfg/vclib/dictionary.txt");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(SettingsPath(), "/home/someone/.config/vclib/vclib.ini");
    if (saved)
        setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
}

TEST(LatinRuns, GoToTheEnglishVoice)
{
    const StageCase cases[] = {
        {"テキストWindowジョーホー", "テキスト[en:Window]ジョーホー"},
        {"Doc File(*.", "[en:Doc File](*."},
        {"サンジューニKヲ", "サンジューニ[spell:K]ヲ"},
        {"VCLIB.DLLガ", "[spell:VCLIB].[spell:DLL]ガ"},
        {"WINDOWS", "[en:WINDOWS]"},
        {"don't stop", "[en:don't stop]"},
        {"ア - イ", "ア - イ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(SplitLatin(c.input, EnglishWords::Read)), c.expected) << c.input;
    EXPECT_EQ(Describe(SplitLatin("Doc File", EnglishWords::Spell)), "[spell:Doc File]");
}

TEST(PalatalR, StrayVowelIsRemoved)
{
    const StageCase cases[] = {
        {"s\\,ir`_ja'oku", "s\\,ir`_j'oku"},  // 視力 as espeak-ng says it
        {"s\\u:r`_j'ao:", "s\\u:r`_j'o:"},  // 終了
        {"r`_ja'uu", "r`_j'uu"},  // リュウ
        {"r`_ja'aku", "r`_j'aku"},  // リャク
        {"s\\,ir`_j,okus\\,o:", "s\\,ir`_j,okus\\,o:"},  // already right
        {"r`_jak", "r`_jak"},  // no vowel after the a
        {"ar`ig'ato:", "ar`ig'ato:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FixPalatalR(c.input), c.expected) << c.input;
}

TEST(PalatalR, OnlyWordsWithPalatalRBecomePhonemes)
{
    std::vector<std::string> asked;
    const Phonemizer phonemize = [&](std::string_view word) {
        asked.emplace_back(word);
        return std::string("r`_ja'o");
    };
    const Segments in = {{Segment::Kind::Japanese, "ゲンザイ、シリョクケンサ。ア"},
                         {Segment::Kind::English, "Ryo"}};
    EXPECT_EQ(Describe(FixPalatalRWords(in, phonemize)), "ゲンザイ、[[r`_j'o]]。ア[en:Ryo]");
    EXPECT_EQ(asked, std::vector<std::string> {"シリョクケンサ"});
}

TEST(CharacterNames, OneCharacterIsNeverSkipped)
{
    const auto readKanji = [](std::string_view kanji) {
        return kanji == "字" ? std::string("ジ") : std::string();
    };
    const StageCase cases[] = {
        {" ", "スペース"},
        {"　", "ゼンカクスペース"},
        {"a", "[spell:a]"},
        {"Ｚ", "[spell:Z]"},
        {"5", "ゴ"},
        {"５", "ゴ"},
        {"(", "カッコ"},
        {"}", "チューカッコトジ"},
        {"#", "シャープ"},
        {"\\", "エンマーク"},
        {"、", "トーテン"},
        {"｡", "クテン"},
        {"ｰ", "チョーオン"},
        {"\n", "カイギョー"},
        {"\x01", "コントロール[spell:A]"},
        {"\x1A", "コントロール[spell:Z]"},
        {"\x1C", "セイギョモジ"},
        {"ｱ", "ア"},
        {"あ", "ア"},
        {"は", "ハ"},  // the sound, not the particle
        {"ァ", "チーサイア"},
        {"っ", "ソクオン"},
        {"字", "ジ"},
        {"丼", "カンジ"},  // a kanji with no reading is still said to be one
        {"α", "[spell:α]"},
        {"☃", "キゴー"},
    };
    for (const auto& c : cases) {
        const auto named = NameSingleCharacter(ToUtf32(c.input), readKanji);
        ASSERT_TRUE(named.has_value()) << c.input;
        EXPECT_EQ(Describe(*named), c.expected) << c.input;
    }
    EXPECT_FALSE(NameSingleCharacter(U"ab", readKanji).has_value());
    EXPECT_FALSE(NameSingleCharacter(U"", readKanji).has_value());
}

TEST(Ssml, EscapesMarkupAndSwitchesVoices)
{
    const Segments segments = {{Segment::Kind::Japanese, "ア<イ>&\"'[[ウ"},
                               {Segment::Kind::English, "Window"},
                               {Segment::Kind::Spelled, "K"},
                               {Segment::Kind::Phonemes, "s\\,ir`_j'oku"},
                               {Segment::Kind::Japanese, "\t"}};
    EXPECT_EQ(RenderSsml(segments),
              "ア&lt;イ&gt;&amp;&quot;&apos;[ [ウ"
              "<voice xml:lang='en'>Window</voice>"
              "<voice xml:lang='en'><say-as interpret-as='characters'>K</say-as></voice>"
              "[[s\\,ir`_j'oku]]  ");
    EXPECT_EQ(RenderSsml({{Segment::Kind::Japanese, "  \r\n"}}), "");
    EXPECT_EQ(RenderSsml({}), "");
}

}  // namespace
}  // namespace vclib
