// Speaking and the engine's dialogs through the transcript engine: the
// voice switch, the 255-byte cut and unloading.
#include "tests/speech/EngineFixture.h"

using testsupport::Said;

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

TEST_F(SpeakTest, AShortStringIsCutAt255Bytes)
{
    const std::string exact(255, 'x');
    speech::Speak(exact);
    speech::Speak(std::string(300, 'y'));

    EXPECT_EQ(transcript_.utterances(), (std::vector<std::string> {exact, std::string(255, 'y')}));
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
