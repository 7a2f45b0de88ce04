// Readings of whole texts: MeCab through the pipeline, with the system's own
// phrases as the table, and espeak-ng's phonemes for what the pipeline
// hands it.
#include "support.h"
#include "text/kanji_reader.h"
#include "text/pipeline.h"
#include "text/ssml.h"
#include "voices/espeak.h"

#include <gtest/gtest.h>

namespace vclib {
namespace {

using test::kMecabDictionary;

using Case = test::ReadingCase;

// Every double-quoted Japanese text the editor speaks, as its code page 932
// bytes, and the reading the engine makes of it (Describe's form). Words
// with palatal r stay kana here: the fix needs espeak-ng, tested below.
const Case kPhrases[] = {
    {R"(%s に書き込めません)", R"(%[spell:s] ニカキコメマセン)"},
    {R"(VCLIB.DLLが見つからないので音声は出ません。)",
     R"([spell:VCLIB].[spell:DLL]ガミツカラナイノデオンセイワデマセン。)"},
    {R"(VCLIB.DLLのロードに失敗)", R"([spell:VCLIB].[spell:DLL]ノロードニシッパイ)"},
    {R"(Window情報(&J))", R"([en:Window]ジョーホー(&[spell:J]))"},
    {R"(あります)", R"(アリマス)"},
    {R"(がアクティブになりました)", R"(ガアクティブニナリマシタ)"},
    {R"(このソフトは喋るエディターです)", R"(コノソフトワシャベルエディターデス)"},
    {R"(すべてを選択しました)", R"(スベテヲセンタクシマシタ)"},
    {R"(なかてん)", R"(ナカテン)"},
    {R"(よろしく)", R"(ヨロシク)"},
    {R"(を保存しますか)", R"(ヲホゾンシマスカ)"},
    {R"(アスタ)", R"(アスタ)"},
    {R"(アットマーク)", R"(アットマーク)"},
    {R"(アップバー)", R"(アップバー)"},
    {R"(アンダーバー)", R"(アンダーバー)"},
    {R"(イコール)", R"(イコール)"},
    {R"(ウィノザスト)", R"(ウィノザスト)"},
    {R"(ウィノザスト　バージョン１．０1)", R"(ウィノザスト バージョンイチテンゼロイチ)"},
    {R"(ウィノザストを閉じます)", R"(ウィノザストヲトジマス)"},
    {R"(ウインドウの切り替え)", R"(ウインドウノキリカエ)"},
    {R"(ウインドー(&W))", R"(ウインドー(&[spell:W]))"},
    {R"(ウインドーの数)", R"(ウインドーノカズ)"},
    {R"(ウインドーリスト)", R"(ウインドーリスト)"},
    {R"(ウインドー切り替えダイアログ)", R"(ウインドーキリカエダイアログ)"},
    {R"(エラー)", R"(エラー)"},
    {R"(カギ括弧閉じ)", R"(カギカッコトジ)"},
    {R"(カギ括弧開き)", R"(カギカッコヒラキ)"},
    {R"(カンマ)", R"(カンマ)"},
    {R"(クエスチョン)", R"(クエスチョン)"},
    {R"(クリアしました)", R"(クリアシマシタ)"},
    {R"(クリップボードから張り付ました)", R"(クリップボードカラハリツケマシタ)"},
    {R"(クリップボードへカットしました)", R"(クリップボードエカットシマシタ)"},
    {R"(クリップボードへコピーしました)", R"(クリップボードエコピーシマシタ)"},
    {R"(コピー(&C))", R"(コピー(&[spell:C]))"},
    {R"(コロン)", R"(コロン)"},
    {R"(コーテーション)", R"(コーテーション)"},
    {R"(ショウナリ)", R"(ショウナリ)"},
    {R"(スラッシュ)", R"(スラッシュ)"},
    {R"(セミコロン)", R"(セミコロン)"},
    {R"(タブ)", R"(タブ)"},
    {R"(ダイナリ)", R"(ダイナリ)"},
    {R"(テキストが32Kをこえています)", R"(テキストガサンジューニ[spell:K]ヲコエテイマス)"},
    {R"(テキストが３２Ｋをこえています)", R"(テキストガサンジューニ[spell:K]ヲコエテイマス)"},
    {R"(テキストファイル(*.txt)|*.txt|Doc File(*.doc)|*.doc)",
     R"(テキストファイル(*.[en:txt])|*.[en:txt]|[en:Doc File](*.[en:doc])|*.[en:doc])"},
    {R"(トップ)", R"(トップ)"},
    {R"(ナミ)", R"(ナミ)"},
    {R"(バージョン情報)", R"(バージョンジョーホー)"},
    {R"(ビックリ)", R"(ビックリ)"},
    {R"(ピリオド)", R"(ピリオド)"},
    {R"(ファイラーダイアログ 起動)", R"(ファイラーダイアログ キドー)"},
    {R"(ファイラーダイアログ終了)", R"(ファイラーダイアログシューリョー)"},
    {R"(ファイル(&F))", R"(ファイル(&[spell:F]))"},
    {R"(ファイルに名前を付けます)", R"(ファイルニナマエヲツケマス)"},
    {R"(ファイルの先頭)", R"(ファイルノセントー)"},
    {R"(ファイルの終わり)", R"(ファイルノオワリ)"},
    {R"(ファイルを閉じます)", R"(ファイルヲトジマス)"},
    {R"(ファイルを開きます)", R"(ファイルヲヒラキマス)"},
    {R"(フォント)", R"(フォント)"},
    {R"(フォントの設定を行います)", R"(フォントノセッテイヲオコナイマス)"},
    {R"(プラス)", R"(プラス)"},
    {R"(ボタン)", R"(ボタン)"},
    {R"(マイナス)", R"(マイナス)"},
    {R"(ヤマ)", R"(ヤマ)"},
    {R"(ラスト)", R"(ラスト)"},
    {R"(リターン)", R"(リターン)"},
    {R"(並べて表示)", R"(ナラベテヒョージ)"},
    {R"(並べて表示(&T))", R"(ナラベテヒョージ(&[spell:T]))"},
    {R"(中括弧開き)", R"(チューカッコヒラキ)"},
    {R"(中止)", R"(チューシ)"},
    {R"(促音)", R"(ソクオン)"},
    {R"(保存しました)", R"(ホゾンシマシタ)"},
    {R"(保存しませんでした)", R"(ホゾンシマセンデシタ)"},
    {R"(保存する(&S))", R"(ホゾンスル(&[spell:S]))"},
    {R"(全てを選択(&A))", R"(スベテヲセンタク(&[spell:A]))"},
    {R"(全文読み上げ)", R"(ゼンブンヨミアゲ)"},
    {R"(全文読み上げます)", R"(ゼンブンヨミアゲマス)"},
    {R"(全部で)", R"(ゼンブデ)"},
    {R"(切り取り(&t))", R"(キリトリ(&[spell:t]))"},
    {R"(削除(&l))", R"(サクジョ(&[spell:l]))"},
    {R"(前の行)", R"(マエノギョー)"},
    {R"(半濁)", R"(ハンダク)"},
    {R"(印刷(&P))", R"(インサツ(&[spell:P]))"},
    {R"(印刷の設定(&t))", R"(インサツノセッテイ(&[spell:t]))"},
    {R"(句点)", R"(クテン)"},
    {R"(名前を付けて保存(&A))", R"(ナマエヲツケテホゾン(&[spell:A]))"},
    {R"(左端)", R"(ヒダリハシ)"},
    {R"(引用符)", R"(インヨーフ)"},
    {R"(張り付け(&P))", R"(ハリツケ(&[spell:P]))"},
    {R"(括弧)", R"(カッコ)"},
    {R"(新規作成)", R"(シンキサクセイ)"},
    {R"(新規作成(&N))", R"(シンキサクセイ(&[spell:N]))"},
    {R"(最初の項目です)", R"(サイショノコーモクデス)"},
    {R"(最後の項目です)", R"(サイゴノコーモクデス)"},
    {R"(次の行)", R"(ツギノギョー)"},
    {R"(濁点)", R"(ダクテン)"},
    {R"(現在 ウインドーは開いていません)", R"(ゲンザイ ウインドーワヒライテイマセン)"},
    {R"(現在 開いているウインドーの数は)", R"(ゲンザイ ヒライテイルウインドーノカズワ)"},
    {R"(現在のウインドーの名前)", R"(ゲンザイノウインドーノナマエ)"},
    {R"(現在のｶｰｿﾙ位置)", R"(ゲンザイノカーソルイチ)"},
    {R"(終了(&x))", R"(シューリョー(&[spell:x]))"},
    {R"(編集(&E))", R"(ヘンシュー(&[spell:E]))"},
    {R"(縦線)", R"(タテセン)"},
    {R"(繰り上がり)", R"(クリアガリ)"},
    {R"(背景色の設定)", R"(ハイケイショクノセッテイ)"},
    {R"(背景色の設定を行います)", R"(ハイケイショクノセッテイヲオコナイマス)"},
    {R"(行数)", R"(ギョースー)"},
    {R"(行末)", R"(ギョーマツ)"},
    {R"(行頭)", R"(ギョートー)"},
    {R"(視力障害者用エディタ 「Ｗinno Ｚast」)",
     R"(シリョクショーガイシャヨーエディタ 「[en:Winno Zast]」)"},
    {R"(視覚障害者用の喋るエディターです。)",
     R"(シカクショーガイシャヨーノシャベルエディターデス。)"},
    {R"(角括弧閉じ)", R"(カクカッコトジ)"},
    {R"(角括弧開き)", R"(カクカッコヒラキ)"},
    {R"(設定(&O))", R"(セッテイ(&[spell:O]))"},
    {R"(設定終了)", R"(セッテイシューリョー)"},
    {R"(読み上げ(&S))", R"(ヨミアゲ(&[spell:S]))"},
    {R"(読み上げ終了)", R"(ヨミアゲシューリョー)"},
    {R"(読み込みました)", R"(ヨミコミマシタ)"},
    {R"(読点)", R"(トーテン)"},
    {R"(選択されていません)", R"(センタクサレテイマセン)"},
    {R"(重ねて表示)", R"(カサネテヒョージ)"},
    {R"(重ねて表示(&C))", R"(カサネテヒョージ(&[spell:C]))"},
    {R"(長音)", R"(チョーオン)"},
    {R"(閉じ)", R"(トジ)"},
    {R"(閉じる(&C))", R"(トジル(&[spell:C]))"},
    {R"(開きます)", R"(ヒラキマス)"},
    {R"(開く(&O))", R"(ヒラク(&[spell:O]))"},
    {R"(音声の設定)", R"(オンセイノセッテイ)"},
    {R"(音声を使用します)", R"(オンセイヲシヨーシマス)"},
    {R"(音声を使用しません)", R"(オンセイヲシヨーシマセン)"},
    {R"(音声出力)", R"(オンセイシュツリョク)"},
    {R"(音声辞書の編集)", R"(オンセイジショノヘンシュー)"},
    {R"(項目数は)", R"(コーモクスーワ)"},
    {R"(ＭＳ ゴシック)", R"([spell:MS] ゴシック)"},
    {R"(ｷｬﾝｾﾙ)", R"(キャンセル)"},
    {R"(ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt)", R"(テキストファイル(*.[en:txt])|*.[en:txt])"},
    {R"(ﾃﾞｨﾚｸﾄﾘﾘｽﾄ)", R"(ディレクトリリスト)"},
    {R"(ﾄﾞﾗｲﾌﾞﾘｽﾄ)", R"(ドライブリスト)"},
    {R"(ﾌｧｲﾙﾒｲ)", R"(ファイルメイ)"},
    {R"(ﾌｧｲﾙﾘｽﾄ)", R"(ファイルリスト)"},
    {R"(ﾌｨﾙﾀｰﾘｽﾄ)", R"(フィルターリスト)"},
};

// Runs the whole table through a single reader and pipeline. Each phrase is turned into code page
// 932 bytes first, because that is the form the editor hands over, so the decoding is tested along
// with the reading. "コピー(&C)" has to come out as "コピー(&[spell:C])": the kana stay plain, and the
// lone Latin letter becomes a segment of its own.
TEST(Readings, SystemPhrasesReadCorrectly)
{
    KanjiReader reader(kMecabDictionary);
    // Stops here if the dictionary cannot be loaded; otherwise every phrase with kanji would fail
    // and bury the one error that explains it.
    ASSERT_TRUE(reader.Ready()) << reader.Error();
    // The empty second argument leaves the pipeline without a phonemizer, so シュツリョク stays kana in
    // the result instead of becoming a phoneme segment.
    Pipeline pipeline(reader, {});
    // EXPECT rather than ASSERT, so that one run reports every phrase that reads wrongly, each
    // with its input.
    for (const auto& phrase : kPhrases)
        EXPECT_EQ(Describe(pipeline.ReadCp932(test::Cp932(phrase.input), EnglishWords::Read)),
                  phrase.expected)
            << phrase.input;
}

// Calls the reader directly, without the pipeline around it, so the results are bare strings with
// no segment marks and Latin letters come back untouched. Numbers are turned into words on the
// way: "10000行" gives イチマン and then ギョー, and the point in "第3.5版" is read テン. The empty string
// must give an empty string.
TEST(Readings, MecabGivesPronunciationsAndPassesTheUnknown)
{
    KanjiReader reader(kMecabDictionary);
    ASSERT_TRUE(reader.Ready()) << reader.Error();
    const Case cases[] = {
        {"全文読み上げます", "ゼンブンヨミアゲマス"},
        {"現在開いているウインドーの数は", "ゲンザイヒライテイルウインドーノカズワ"},
        {"クリップボードへ", "クリップボードエ"},
        {"3人", "サンニン"},  // the counter keeps its reading after a number
        {"10000行", "イチマンギョー"},
        {"第3.5版", "ダイサンテンゴハン"},
        {"この行は", "コノギョーワ"},  // 行 is a line, not クダリ
        {"ウィノザスト", "ウィノザスト"},  // unknown katakana
        {"Window情報", "Windowジョーホー"},  // Latin passes for the next stage
        {"a  b", "a  b"},  // blanks MeCab skips are kept
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reader.Read(c.input), c.expected) << c.input;
}

// A dictionary that cannot be opened must not stop speech: the reader is still constructed,
// reports the failure through Ready and Error, and goes on accepting text.
TEST(Readings, WithoutMecabTheTextStillPassesWithItsNumbers)
{
    KanjiReader reader("/nonexistent-mecab-dictionary");
    EXPECT_FALSE(reader.Ready());
    EXPECT_FALSE(reader.Error().empty());
    // Number reading does not depend on MeCab, so 3 becomes サン while the kanji and the kana around
    // it pass through as written. With no analysis the counter つ has no influence on the number.
    EXPECT_EQ(reader.Read("全部で3つ"), "全部でサンつ");
}

// Checks that the user's entries win over MeCab and leave other words alone. MeCab reads 行末 as
// ギョーマツ in the phrase table, but the entry makes it ユクスエ; 行頭 has no entry and keeps MeCab's ギョートー.
TEST(Readings, UserDictionaryComesBeforeMecab)
{
    KanjiReader reader(kMecabDictionary);
    Pipeline pipeline(reader, {});
    // The entry is written with full-width letters and the text below has half-width ones, so the
    // match has to ignore width. Setting the dictionary after construction must also be enough for
    // the next reading to use it.
    pipeline.SetDictionary(
        PronunciationDictionary({{"ＷＺ", "ウィノザスト"}, {"行末", "ユクスエ"}}));
    EXPECT_EQ(Describe(pipeline.ReadUtf8("WZの行末と行頭", EnglishWords::Read)),
              "ウィノザストノユクスエトギョートー");
}

// The choice between reading and spelling is made on each call, so one pipeline gives both results
// for the same text. In either mode the two words and the blank between them stay one segment.
TEST(Readings, EnglishWordsCanBeSpelled)
{
    KanjiReader reader(kMecabDictionary);
    Pipeline pipeline(reader, {});
    EXPECT_EQ(Describe(pipeline.ReadUtf8("Doc File", EnglishWords::Spell)), "[spell:Doc File]");
    EXPECT_EQ(Describe(pipeline.ReadUtf8("Doc File", EnglishWords::Read)), "[en:Doc File]");
}

// espeak-ng's own reading of a word: with the pipeline's phonemizer.
std::string Phonemes(std::string_view text)
{
    // Needs espeak-ng to be initialised already; both tests that come here assert that first.
    return Espeak::Phonemes(text);
}

// Uses the fix itself as the detector: if FixPalatalR would change the phonemes, they still hold a
// wrong vowel. This relies on the fix leaving correct phonemes as they are, so a pipeline result
// that has been through it once must come back equal.
bool HasStrayVowel(const std::string& phonemes)
{
    return FixPalatalR(phonemes) != phonemes;
}

// First shows that the fault exists in espeak-ng's raw output, then that the pipeline's output is
// free of it. The words all contain リョ in their reading, such as 視力 (シリョク) and 旅行 (リョコー).
TEST(Readings, PalatalRIsSpokenWithTheRightVowel)
{
    ASSERT_GT(Espeak::Initialise(), 0) << Espeak::Error();
    // espeak-ng alone gets these wrong; otherwise the fix is not needed.
    EXPECT_TRUE(HasStrayVowel(Phonemes("シリョク")));
    EXPECT_TRUE(HasStrayVowel(Phonemes("リュウ")));

    KanjiReader reader(kMecabDictionary);
    // With a phonemizer given, the pipeline can hand over phonemes instead of kana for the words
    // that need the fix.
    Pipeline pipeline(reader, &Espeak::Phonemes);
    for (const char* text : {"視力", "終了しました", "旅行", "料理", "音声出力"}) {
        const Segments segments = pipeline.ReadUtf8(text, EnglishWords::Read);
        // Records that a phoneme segment was seen at all. Without it, a pipeline that returned
        // plain kana would skip both checks in the loop and pass.
        bool phonemes = false;
        for (const auto& segment : segments) {
            if (segment.kind != Segment::Kind::Phonemes)
                continue;
            phonemes = true;
            EXPECT_FALSE(HasStrayVowel(segment.text)) << text << ": " << segment.text;
            // The absence of a stray vowel is not enough, since phonemes that had lost the
            // consonant would pass that check too; the palatal r itself must be there.
            EXPECT_NE(segment.text.find("r`_j"), std::string::npos) << text << ": " << segment.text;
        }
        EXPECT_TRUE(phonemes) << text << " -> " << Describe(segments);
    }
}

// Guards the hand-over to espeak-ng: whatever the pipeline leaves as Japanese text must be
// something its Japanese voice can read without changing language.
TEST(Readings, NoKanjiReachesEspeakAsChineseLetters)
{
    ASSERT_GT(Espeak::Initialise(), 0) << Espeak::Error();
    // espeak-ng's Japanese voice switches to English for a kanji it cannot
    // read ("Chinese letter").
    const auto switchesToEnglish = [](const std::string& phonemes) {
        // Either sign is enough: the mark espeak-ng puts in its phonemes on a switch to English,
        // or the sound of the word "Chinese" itself.
        return phonemes.find("(en)") != std::string::npos
            || phonemes.find("tS'aIni:z") != std::string::npos;
    };
    // Proves that the detector works on raw kanji. If espeak-ng stopped switching, or wrote it
    // differently, the checks below would pass without testing anything.
    ASSERT_TRUE(switchesToEnglish(Phonemes("全文読み上げます"))) << Phonemes("全文読み上げます");

    KanjiReader reader(kMecabDictionary);
    Pipeline pipeline(reader, &Espeak::Phonemes);
    // The last text is a single kanji, which has no neighbouring words to help its reading.
    for (const char* text : {"全文読み上げます", "ウィノザストを閉じます",
                             "現在 開いているウインドーの数は", "フォントの設定を行います", "字"}) {
        for (const auto& segment : pipeline.ReadCp932(test::Cp932(text), EnglishWords::Read)) {
            // Other kinds are skipped: English segments are meant to be English, and phoneme
            // segments are no longer text to be read.
            if (segment.kind == Segment::Kind::Japanese) {
                EXPECT_FALSE(switchesToEnglish(Phonemes(segment.text)))
                    << text << ": " << Phonemes(segment.text);
            }
        }
    }
}

}  // namespace
}  // namespace vclib
