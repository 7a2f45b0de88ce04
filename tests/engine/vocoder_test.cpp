// Open JTalk's voice in process: from the labels of open_jtalk's analysis
// the vocoder makes open_jtalk's own samples, at every setting, block by
// block, and with the silence around them cut short it makes the same speech
// sooner. Skipped where Open JTalk is not installed.
#include "support.h"
#include "voices/child_process.h"
#include "voices/hts_vocoder.h"
#include "voices/jtalk.h"
#include "voices/settings.h"
#include "voices/silence_trimmer.h"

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
        std::vector<size_t> blocks;
        const auto take = [&](std::span<const int16_t> block) {
            blocks.push_back(block.size());
            samples.insert(samples.end(), block.begin(), block.end());
            return true;
        };
        ASSERT_TRUE(vocoder_->Synthesize(own.labels, controls, std::nullopt, take));
        EXPECT_TRUE(samples == own.samples)
            << "rate " << settings.rate << " pitch " << settings.pitch << ": " << samples.size()
            << " samples against " << own.samples.size();
        // Each block is handed on as soon as it is made, before the frames
        // of the next are vocoded: all of one size but the last.
        ASSERT_GT(blocks.size(), 2u);
        EXPECT_EQ(std::count(blocks.begin(), blocks.end() - 1, blocks[0]), blocks.size() - 1);
        EXPECT_LE(blocks.back(), blocks[0]);
    }
}

TEST_F(Vocoder, ABlockRefusedEndsTheSynthesisThere)
{
    const Made own = OpenJTalk(*jtalk_, "ウィノザスト", {}, folder_.Path());
    int blocks = 0;
    const auto refuse = [&](std::span<const int16_t>) { return ++blocks > 1; };
    EXPECT_FALSE(vocoder_->Synthesize(own.labels, {}, 50, refuse));
    EXPECT_EQ(blocks, 1);
    std::vector<int16_t> samples;
    EXPECT_TRUE(vocoder_->Synthesize(own.labels, {}, 50, samples)) << "the next is whole";
}

// The voice hands each block on as it is made, trimmed as the part would be
// whole. Once the last part has begun, a stop, or the sink refusing a block,
// still has the rest of a short part handed on, for the sink to keep for the
// cache; a stop before the last part ends it there.
TEST_F(Vocoder, TheVoiceHandsThePartOnInBlocksTrimmedAsAWhole)
{
    const std::string text = "ウィノザスト";
    const Made own = OpenJTalk(*jtalk_, text, {}, folder_.Path());
    std::vector<int16_t> whole;
    ASSERT_TRUE(vocoder_->Synthesize(own.labels, {}, 50, whole));
    SilenceTrimmer trimmer(vocoder_->SampleRate());
    std::vector<int16_t> trimmed = trimmer.Add(whole);
    const std::vector<int16_t> after = trimmer.Finish();
    trimmed.insert(trimmed.end(), after.begin(), after.end());
    ASSERT_LT(trimmed.size(), whole.size());

    constexpr size_t kNever = SIZE_MAX;
    struct Case
    {
        const char* name;
        std::string text;
        size_t refusedFrom, stoppedFrom;  // once that many blocks were handed
        Synthesizer::Outcome outcome;
    };
    const Case cases[] = {
        {"taken whole", text, kNever, kNever, Synthesizer::Outcome::Spoken},
        {"refused when stopped while it plays", text, 1, 2, Synthesizer::Outcome::Spoken},
        {"stopped between blocks", text, kNever, 1, Synthesizer::Outcome::Spoken},
        {"stopped before the last part", text + "。" + text, kNever, 1,
         Synthesizer::Outcome::Stopped},
    };
    JTalkVoice voice(*jtalk_);
    for (const Case& c : cases) {
        std::vector<int16_t> heard;
        size_t blocks = 0;
        const auto sink = [&](std::span<const int16_t> block) {
            heard.insert(heard.end(), block.begin(), block.end());
            return ++blocks <= c.refusedFrom;
        };
        const auto stopped = [&] { return blocks >= c.stoppedFrom; };
        const Segments segments {{Segment::Kind::Japanese, c.text}};
        EXPECT_EQ(voice.Speak(segments, Settings(), sink, stopped), c.outcome) << c.name;
        if (c.outcome == Synthesizer::Outcome::Spoken) {
            EXPECT_GT(blocks, 2u) << c.name;
            EXPECT_TRUE(heard == trimmed)
                << c.name << ": " << heard.size() << " samples against " << trimmed.size();
        } else {
            EXPECT_EQ(blocks, 1u) << c.name;
            EXPECT_FALSE(heard.empty()) << c.name;
        }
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

// What the trimmer gives of a part, whatever its blocks: from the margin
// before its first loud sample to the margin after its last, nothing of a
// silent part; each part on its own.
TEST(SilenceTrimmer, KeepsTheSpeechAndAMarginAroundItInBlocksOfAnySize)
{
    constexpr int kRate = 1000;  // a margin of 10 samples
    constexpr int16_t kQuiet = SilenceTrimmer::kSilence, kLoud = kQuiet + 1;
    struct Run
    {
        size_t length;
        int16_t value;
    };
    struct Case
    {
        const char* name;
        std::vector<Run> runs;
        size_t begin, end;  // of what is kept
    };
    const Case cases[] = {
        {"silence", {{50, 0}, {30, kQuiet}, {20, -kQuiet}}, 0, 0},
        {"speech at both ends", {{5, kLoud}, {20, 0}, {5, -kLoud}}, 0, 30},
        {"a pause inside", {{40, 0}, {5, kLoud}, {30, kQuiet}, {5, kLoud}, {40, 0}}, 30, 90},
        {"less than a margin around", {{4, 0}, {5, -kLoud}, {6, 0}}, 0, 15},
        {"one loud sample", {{20, kQuiet}, {1, -kLoud}, {20, -kQuiet}}, 10, 31},
    };
    SilenceTrimmer trimmer(kRate);
    for (const Case& c : cases) {
        std::vector<int16_t> part;
        for (const Run& run : c.runs)
            part.insert(part.end(), run.length, run.value);
        const std::vector<int16_t> expected(part.begin() + c.begin, part.begin() + c.end);
        for (size_t block : {1, 3, 7, 1000}) {
            std::vector<int16_t> kept;
            for (size_t at = 0; at < part.size(); at += block) {
                const auto heard =
                    trimmer.Add(std::span(part).subspan(at, std::min(block, part.size() - at)));
                kept.insert(kept.end(), heard.begin(), heard.end());
            }
            const auto after = trimmer.Finish();
            kept.insert(kept.end(), after.begin(), after.end());
            EXPECT_EQ(kept, expected) << c.name << ", blocks of " << block;
        }
    }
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

// The labels are taken as soon as the trace holds all of them, never a part
// of them, whatever the pipe's reads cut it into.
TEST(JTalkLabels, AreHeldOnceTheirSectionHasEnded)
{
    const std::string trace = "[Text analysis result]\nあ,フィラー,*\n\n[Output label]\n"
                              "0 3950000 xx^xx-sil+a=sil/A:xx\n"
                              "3950000 5450000 xx^sil-a+sil=xx/A:0+1+1\n\n[Global parameter]\n";
    const size_t end = trace.find("\n\n", trace.find("[Output label]")) + 2;
    for (size_t length = 0; length <= trace.size(); ++length) {
        const std::string_view part = std::string_view(trace).substr(0, length);
        EXPECT_EQ(JTalkVoice::HoldsTheLabels(part), length >= end) << length;
        if (length >= end) {
            EXPECT_EQ(JTalkVoice::Labels(part), JTalkVoice::Labels(trace)) << length;
        }
    }
}

// What a program writes once enough has come is not waited for: it is
// killed (this one would sleep for ten minutes).
TEST(ChildProcess, IsReadUntilEnoughHasCome)
{
    std::string error;
    auto process =
        ChildProcess::Start({"/bin/sh", "-c", "echo one; echo two; exec sleep 600"}, error);
    ASSERT_TRUE(process) << error;
    std::string output;
    const auto enough = [](std::string_view read) { return read.find("two\n") != read.npos; };
    EXPECT_EQ(process->ReadUntil(output, enough, [] { return false; }),
              ChildProcess::Result::Enough);
    EXPECT_EQ(output, "one\ntwo\n");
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
