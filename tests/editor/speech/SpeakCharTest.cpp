// The spoken names of typed characters, as the engine receives them.
#include "tests/editor/speech/EngineFixture.h"

using testsupport::Said;

namespace {

struct CharCase
{
    // Either a single byte or a double-byte code with the lead byte in the high half: 0x82A0
    // stands for the bytes 82 A0.
    platform::TChar key;
    const char8_t* spoken;  // as the transcript writes it, unescaped
};

// An empty name, as for 8 and 27, still expects one utterance, an empty one, and not silence.
constexpr CharCase kCases[] = {
    // Every named code.
    {8, u8""},
    {9, u8"タブ"},
    {13, u8"リターン"},
    {27, u8""},
    {33, u8"ビックリ"},
    {34, u8"引用符"},
    {39, u8"コーテーション"},
    {40, u8"括弧"},
    {41, u8"閉じ"},
    {42, u8"アスタ"},
    {43, u8"プラス"},
    {44, u8"カンマ"},
    {45, u8"マイナス"},
    {46, u8"ピリオド"},
    {47, u8"スラッシュ"},
    {58, u8"コロン"},
    {59, u8"セミコロン"},
    {60, u8"ショウナリ"},
    {61, u8"イコール"},
    {62, u8"ダイナリ"},
    {63, u8"クエスチョン"},
    {64, u8"アットマーク"},
    {91, u8"角括弧開き"},
    {93, u8"角括弧閉じ"},
    {94, u8"ヤマ"},
    {95, u8"アンダーバー"},
    {96, u8"ナミ"},
    {123, u8"中括弧開き"},
    {124, u8"縦線"},
    {126, u8"アップバー"},
    {161, u8"句点"},
    {162, u8"カギ括弧開き"},
    {163, u8"カギ括弧閉じ"},
    {164, u8"読点"},
    {165, u8"なかてん"},
    {175, u8"促音"},
    {176, u8"長音"},
    {222, u8"濁点"},
    {223, u8"半濁"},
    // The default rule: the byte itself.
    {' ', u8" "},
    {'a', u8"a"},
    {'Z', u8"Z"},
    {'5', u8"5"},
    {'#', u8"#"},
    {'$', u8"$"},
    {'%', u8"%"},
    {'&', u8"&"},
    {'}', u8"}"},
    {'\\', u8"\\"},
    {10, u8"\\x0A"},
    {1, u8"\\x01"},
    {127, u8"\\x7F"},
    {166, u8"ｦ"},
    {174, u8"ｮ"},
    {177, u8"ｱ"},
    {221, u8"ﾝ"},
    {0x80, u8"\\x80"},
    // A double-byte character speaks its two bytes.
    {0x82A0, u8"あ"},
    {0x8ABF, u8"漢"},
};

void PrintTo(const CharCase& c, std::ostream* os)
{
    *os << "key " << c.key;
}

class SpeakCharTest : public EngineTest, public ::testing::WithParamInterface<CharCase>
{ };

TEST_P(SpeakCharTest, SpeaksTheNameOrTheCharacterOnce)
{
    Install(testsupport::TranscriptEnginePath(), systemDir());
    ASSERT_TRUE(LoadAndSwitchOn());
    // Drops what loading recorded, so that the check below sees only what SpeakChar caused.
    transcript_.clear();

    speech::SpeakChar(GetParam().key);

    // The expected list has one element, so a character spoken twice, or not at all, fails as well
    // as a wrong name.
    EXPECT_TRUE(Said(transcript_.utterances(), {std::u8string_view(GetParam().spoken)}));
}

// The test name holds the key in decimal, 0x82A0 becoming Code33440. Each key may therefore stand
// in the table only once, since GoogleTest refuses duplicate test names.
INSTANTIATE_TEST_SUITE_P(Table, SpeakCharTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "Code" + std::to_string(info.param.key); });

TEST_F(EngineTest, SpeakCharWithoutTheEngineOrWithVoiceOffSaysNothing)
{
    speech::SetVoiceEnabled(true);
    speech::SpeakChar('a');  // not loaded
    Install(testsupport::TranscriptEnginePath(), systemDir());
    // Loaded directly, not through LoadAndSwitchOn, which would also switch voice on.
    ASSERT_TRUE(speech::LoadSpeechEngine());
    speech::SetVoiceEnabled(false);
    speech::SpeakChar('a');
    speech::SpeakChar(8);

    // Whole lines are compared, not utterances: LOAD proves that the engine was there the second
    // time, and even the empty utterance of key 8 would show up as a further line.
    EXPECT_EQ(transcript_.lines(), (std::vector<std::string> {"LOAD"}));
}

}  // namespace
