// Open JTalk's voice in process: from the labels of open_jtalk's analysis
// the vocoder makes open_jtalk's own samples, at every setting, and with the
// silence around them cut short it makes the same speech sooner. Skipped
// where Open JTalk is not installed.
#include "support.h"
#include "voices/hts_vocoder.h"
#include "voices/jtalk.h"
#include "voices/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vclib {
namespace {

struct Made
{
    std::vector<std::string> labels;
    std::vector<int16_t> samples;
};

// What open_jtalk makes of text with controls: its analysis' labels and its
// WAV's samples.
Made OpenJTalk(const JTalkInstallation& jtalk, const std::string& text,
               const JTalkControls& controls, const std::string& folder)
{
    test::WriteFile(folder + "/in.txt", text + "\n");
    char options[128];
    std::snprintf(options, sizeof options, " -r %.17g -fm %.17g -g %.17g", controls.speed,
                  controls.halfTones, controls.decibels);
    const std::string command = jtalk.program + " -x " + jtalk.dictionary + " -m " + jtalk.voice
        + options + " -ow " + folder + "/out.wav -ot " + folder + "/trace.txt " + folder
        + "/in.txt";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    Made made;
    made.labels = JTalkVoice::Labels(test::ReadFile(folder + "/trace.txt"));
    const std::string wav = test::ReadFile(folder + "/out.wav");
    const size_t data = wav.find("data");
    if (data != std::string::npos && data + 8 <= wav.size()) {
        made.samples.resize((wav.size() - data - 8) / 2);
        std::memcpy(made.samples.data(), wav.data() + data + 8, made.samples.size() * 2);
    }
    return made;
}

// The samples from the first to the last louder than Open JTalk's silence.
std::span<const int16_t> Loud(const std::vector<int16_t>& samples)
{
    const auto loud = [](int16_t s) { return std::abs(static_cast<int>(s)) > 300; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    return first < last ? std::span<const int16_t>(&*first, static_cast<size_t>(last - first))
                        : std::span<const int16_t>();
}

class Vocoder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        jtalk_ = JTalkInstallation::Find();
        if (!jtalk_)
            GTEST_SKIP() << "Open JTalk is not installed";
        std::string error;
        vocoder_ = HtsVocoder::Load(jtalk_->voice, error);
        ASSERT_TRUE(vocoder_) << error;
    }
    std::optional<JTalkInstallation> jtalk_;
    std::unique_ptr<HtsVocoder> vocoder_;
    test::TemporaryDirectory folder_;
};

TEST_F(Vocoder, MakesOpenJTalksOwnSamplesFromItsLabelsAtEverySetting)
{
    Settings fastHighQuiet;
    fastHighQuiet.rate = 260;
    fastHighQuiet.pitch = Settings::kMaxPitch;
    fastHighQuiet.volume = Settings::kDefaultVolume / 2;
    Settings slowLow;
    slowLow.rate = 110;
    slowLow.pitch = 10;
    for (const Settings& settings : {Settings(), fastHighQuiet, slowLow, Settings()}) {
        const JTalkControls controls = JTalkVoice::Controls(settings);
        const Made own = OpenJTalk(*jtalk_, "全文を、読み上げます。", controls, folder_.Path());
        ASSERT_GT(own.labels.size(), 10u);
        std::vector<int16_t> samples;
        ASSERT_TRUE(vocoder_->Synthesize(own.labels, controls, std::nullopt, samples));
        EXPECT_TRUE(samples == own.samples)
            << "rate " << settings.rate << " pitch " << settings.pitch << ": " << samples.size()
            << " samples against " << own.samples.size();
    }
}

// The silences at both ends (400 to 550 ms from Open JTalk) are cut to the
// edge given, and a soft onset or ending beside them stays; the speech
// between them lasts as long, the pause after 、 included.
TEST_F(Vocoder, CutsTheSilenceAroundTheSpeechAndKeepsTheSpeech)
{
    const int rate = vocoder_->SampleRate();
    for (const char* text : {"あ", "はい、そうです"}) {
        const Made own = OpenJTalk(*jtalk_, text, {}, folder_.Path());
        std::vector<int16_t> cut;
        ASSERT_TRUE(vocoder_->Synthesize(own.labels, {}, 50, cut)) << text;
        const auto speech = Loud(cut);
        const auto ownSpeech = Loud(own.samples);
        ASSERT_FALSE(speech.empty()) << text;
        EXPECT_GT(own.samples.size() - cut.size(), static_cast<size_t>(rate) / 2) << text;
        EXPECT_LE(speech.data() - cut.data(), rate / 10) << text;
        EXPECT_LE(cut.data() + cut.size() - (speech.data() + speech.size()), rate / 10) << text;
        EXPECT_NEAR(static_cast<double>(speech.size()), static_cast<double>(ownSpeech.size()),
                    rate * 0.02)
            << text;
    }
}

TEST_F(Vocoder, AStopEndsItUntilResumed)
{
    const Made own = OpenJTalk(*jtalk_, "あ", {}, folder_.Path());
    std::vector<int16_t> samples;
    vocoder_->Stop();
    EXPECT_FALSE(vocoder_->Synthesize(own.labels, {}, 50, samples));
    EXPECT_TRUE(samples.empty());
    vocoder_->Resume();
    EXPECT_TRUE(vocoder_->Synthesize(own.labels, {}, 50, samples));
    EXPECT_FALSE(vocoder_->Synthesize({}, {}, 50, samples)) << "no labels";
}

TEST(JTalkLabels, AreTakenFromTheTraceAloneWithoutTimes)
{
    const std::string trace = "[Text analysis result]\nあ,フィラー,*\n\n[Output label]\n"
                              "0 3950000 xx^xx-sil+a=sil/A:xx\n"
                              "3950000 5450000 xx^sil-a+sil=xx/A:0+1+1\n\n[Global parameter]\n";
    EXPECT_EQ(JTalkVoice::Labels(trace),
              (std::vector<std::string> {"xx^xx-sil+a=sil/A:xx", "xx^sil-a+sil=xx/A:0+1+1"}));
    for (const char* other :
         {"", "RIFF....WAVEfmt ", "[Output label]\n0 5 a b\n", "[Text analysis result]\nあ\n"})
        EXPECT_TRUE(JTalkVoice::Labels(other).empty()) << other;
}

TEST(HtsVoice, ThatCannotBeLoadedSaysWhich)
{
    test::TemporaryDirectory folder;
    const std::string path = folder.Path() + "/voice.htsvoice";
    test::WriteFile(path, "[GLOBAL]\nSAMPLING_FREQUENCY:48000\nFRAME_PERIOD:240\n");
    for (const std::string& voice : {path, folder.Path() + "/none.htsvoice"}) {
        std::string error;
        EXPECT_EQ(HtsVocoder::Load(voice, error), nullptr);
        EXPECT_NE(error.find(voice), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace vclib
