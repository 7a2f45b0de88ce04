// Speaking and the engine's dialogs through the transcript engine: the
// voice switch, the 255-byte cut and unloading.
#include "tests/editor/speech/EngineFixture.h"

using testsupport::Said;
using testsupport::U8;

namespace {

class SpeakTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Install(testsupport::TranscriptEnginePath(), systemDir());
        ASSERT_TRUE(LoadAndSwitchOn());
        transcript_.clear();
    }
};

TEST_F(SpeakTest, EachCallIsOneUtteranceInCodePage932)
{
    speech::Speak(platform::FromUtf8(u8"ウィノザスト"));
    speech::SpeakText(platform::FromUtf8(u8"音声を使用します").c_str());
    speech::Speak("");
    speech::SpeakText("");

    EXPECT_TRUE(
        Said(transcript_.utterances(), {u8"ウィノザスト", u8"音声を使用します", u8"", u8""}));
}

// Its own line in the record; with voice off nothing, as every speak.
TEST_F(SpeakTest, SpeakDescribedIsOneCallWithBothTexts)
{
    speech::SpeakDescribed(platform::FromUtf8(u8"漢字"), platform::FromUtf8(u8"2の38"));
    speech::SpeakDescribed(platform::FromUtf8(u8"\"字\""), "");
    speech::SetVoiceEnabled(false);
    speech::SpeakDescribed("a", "b");

    EXPECT_EQ(transcript_.lines(),
              (std::vector<std::string> {
                  U8(u8"SPEAKDESCRIBED \"漢字\" \"2の38\""),
                  U8(u8"SPEAKDESCRIBED \"\\\"字\\\"\" \"\""),
              }));
    EXPECT_TRUE(Said(transcript_.utterances(), {u8"{漢字} 2の38", u8"{\"字\"}"}));
}

TEST_F(SpeakTest, AShortStringIsCutAt255Bytes)
{
    const std::string exact(255, 'x');
    speech::Speak(exact);
    speech::Speak(std::string(300, 'y'));

    EXPECT_EQ(transcript_.utterances(), (std::vector<std::string> {exact, std::string(255, 'y')}));
}

// The cut ends at the last whole character: never a lead byte without its
// trail byte, whether this cut or the text's source (a line read as a short
// string) made it.
TEST_F(SpeakTest, TheCutEndsAtTheLastWholeCharacter)
{
    std::string kanji;
    for (int i = 0; i < 200; ++i)
        kanji += platform::FromUtf8(u8"漢");
    speech::Speak(kanji);
    speech::Speak(kanji.substr(0, 255));
    speech::Speak("a" + kanji);
    speech::Speak(kanji.substr(0, 3));  // a short text keeps its lone byte

    const std::vector<std::string> said = transcript_.utterances();
    ASSERT_EQ(said.size(), 4u);
    const std::string utf8Kanji = platform::ToUtf8(kanji.substr(0, 2));
    std::string spoken127;
    for (int i = 0; i < 127; ++i)
        spoken127 += utf8Kanji;
    EXPECT_EQ(said[0], spoken127);
    EXPECT_EQ(said[1], spoken127);
    EXPECT_EQ(said[2], "a" + spoken127);
    EXPECT_EQ(said[3], utf8Kanji + "\\x8A");
}

TEST_F(SpeakTest, VoiceOffSilencesSpeakingButNotTheDialogs)
{
    speech::SetVoiceEnabled(false);
    speech::Speak("abc");
    speech::SpeakText("abc");
    speech::SpeakChar('a');
    speech::ShowVoiceDictionaryDialog();
    speech::ShowVoiceSettingsDialog();
    speech::SetVoiceEnabled(true);
    speech::Speak("on");

    EXPECT_EQ(transcript_.lines(),
              (std::vector<std::string> {"ONSEIDICTDIALOG", "ONSEISETTEIDIALOG", "SPEAK \"on\""}));
}

TEST_F(SpeakTest, AfterUnloadNothingReachesTheEngineAndASecondUnloadIsHarmless)
{
    speech::UnloadSpeechEngine();
    EXPECT_FALSE(speech::EngineLoaded());
    speech::Speak("abc");
    speech::SpeakText("abc");
    speech::ShowVoiceDictionaryDialog();
    speech::ShowVoiceSettingsDialog();
    speech::UnloadSpeechEngine();

    EXPECT_EQ(transcript_.lines(), (std::vector<std::string> {"UNLOAD"}));
    EXPECT_TRUE(speech::VoiceEnabled());
}

}  // namespace
