// The synthesiser interface through both voices, espeak-ng and Open JTalk,
// on the engine's worker with a sink that plays in real time; and Open
// JTalk's fallback to espeak-ng when its program crashes, hangs or is
// missing. The Open JTalk cases are skipped where it is not installed.
#include "audio/saved_phrases.h"
#include "audio/wav_sink.h"
#include "host/engine.h"
#include "recording_sink.h"
#include "support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace vclib {
namespace {

using namespace std::chrono_literals;
using test::RecordingSink;

using test::kMecabDictionary;

struct Voiced
{
    RecordingSink* sink;
    std::unique_ptr<Engine> engine;
};

Voiced Start(VoiceChoice voice, std::optional<JTalkInstallation> jtalk,
             const std::string& savedPhrases = {}, Settings settings = {})
{
    settings.voice = voice;
    auto sink = std::make_unique<RecordingSink>(true);
    Voiced voiced {sink.get(), nullptr};
    voiced.engine = std::make_unique<Engine>(std::move(sink), settings, PronunciationDictionary(),
                                             kMecabDictionary, std::move(jtalk), savedPhrases);
    return voiced;
}

RecordingSink::Utterance Find(const RecordingSink& sink, uint64_t serial)
{
    for (const auto& u : sink.Utterances())
        if (u.serial == serial)
            return u;
    ADD_FAILURE() << "utterance " << serial << " never played";
    return {};
}

class BothVoices : public ::testing::TestWithParam<VoiceChoice>
{
protected:
    void SetUp() override
    {
        if (GetParam() == VoiceChoice::JTalk && !JTalkInstallation::Find())
            GTEST_SKIP() << "Open JTalk is not installed";
        voiced_ = Start(GetParam(), JTalkInstallation::Find());
        ASSERT_TRUE(voiced_.engine->WaitIdle(5s));
        ASSERT_FALSE(voiced_.engine->Silent());
    }
    void TearDown() override
    {
        if (voiced_.engine)
            voiced_.engine->Shutdown(0ms);
    }
    Voiced voiced_;
};

TEST_P(BothVoices, AnUtteranceGivesSamples)
{
    testing::internal::CaptureStderr();
    const uint64_t serial = voiced_.engine->Speak(test::Cp932("全文読み上げます"));
    ASSERT_TRUE(voiced_.engine->WaitIdle(10s));
    const auto played = Find(*voiced_.sink, serial);
    EXPECT_TRUE(played.completed);
    const double seconds = static_cast<double>(played.samples) / voiced_.sink->SampleRate();
    EXPECT_GT(seconds, 0.6);
    EXPECT_LT(seconds, 2.5);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no fallback";
}

TEST_P(BothVoices, AnInterruptionStopsItAndTheNextUtterancePlays)
{
    std::string text;
    for (int i = 0; i < 4; ++i)
        text += "現在開いているウインドーの数は三つです。";
    const uint64_t first = voiced_.engine->Speak(test::Cp932(text));
    ASSERT_TRUE(voiced_.sink->WaitUntil(
        [&](const auto& all) { return !all.empty() && all.back().samples > 0; }, 10s));
    std::this_thread::sleep_for(200ms);
    voiced_.engine->Interrupt();
    // Counted in sound, not time: once the interruption has returned, the
    // sink takes at most the one slice that was on its way to it.
    const size_t heardBeforeTheKey = Find(*voiced_.sink, first).samples;
    const uint64_t next = voiced_.engine->Speak(test::Cp932("次の行"));
    ASSERT_TRUE(voiced_.engine->WaitIdle(10s));
    const auto stopped = Find(*voiced_.sink, first);
    EXPECT_FALSE(stopped.completed);
    EXPECT_LE(stopped.samples - heardBeforeTheKey,
              static_cast<size_t>(voiced_.sink->SampleRate()) / 50);
    EXPECT_TRUE(Find(*voiced_.sink, next).completed);
    EXPECT_GT(Find(*voiced_.sink, next).samples, 0u);
}

INSTANTIATE_TEST_SUITE_P(Voices, BothVoices,
                         testing::Values(VoiceChoice::Espeak, VoiceChoice::JTalk),
                         [](const auto& info) {
                             return info.param == VoiceChoice::JTalk ? "JTalk" : "Espeak";
                         });

// An Open JTalk whose program is a script of the test's.
class BrokenJTalk : public ::testing::Test
{
protected:
    JTalkInstallation WithProgram(const std::string& script)
    {
        const std::string program = folder_.Path() + "/open_jtalk";
        test::WriteFile(program, "#!/bin/sh\n" + script + "\n");
        chmod(program.c_str(), 0755);
        test::WriteFile(Voice(), "[GLOBAL]\nSAMPLING_FREQUENCY:48000\nFRAME_PERIOD:240\n");
        return {program, folder_.Path(), Voice()};
    }
    std::string Voice() const { return folder_.Path() + "/voice.htsvoice"; }
    test::TemporaryDirectory folder_;
};

// A crashing or missing program: each utterance is spoken by espeak-ng, and
// standard error says so once.
TEST_F(BrokenJTalk, ACrashOrAMissingProgramFallsBackToEspeakAndSaysSoOnce)
{
    const JTalkInstallation crashing = WithProgram("kill -SEGV $$");
    const JTalkInstallation missing {folder_.Path() + "/none/open_jtalk", "", Voice()};
    for (const auto& installation : {crashing, missing}) {
        testing::internal::CaptureStderr();
        Voiced voiced = Start(VoiceChoice::Installed, installation);
        const uint64_t a = voiced.engine->Speak(test::Cp932("次の行"));
        const uint64_t b = voiced.engine->Speak(test::Cp932("全文読み上げます"));
        ASSERT_TRUE(voiced.engine->WaitIdle(10s));
        voiced.engine->Shutdown(0ms);
        for (const uint64_t serial : {a, b}) {
            EXPECT_TRUE(Find(*voiced.sink, serial).completed) << installation.program;
            EXPECT_GT(Find(*voiced.sink, serial).samples, 5000u) << installation.program;
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("espeak-ng speaks instead"), std::string::npos) << err;
    }
}

// Open JTalk whose program notes each text it is given before it analyses
// it. A process killed before it was given text (a warm one no longer
// needed) notes nothing.
class CountingJTalk : public BrokenJTalk
{
protected:
    static constexpr int kRate = 48000;

    void SetUp() override
    {
        real_ = JTalkInstallation::Find();
        if (!real_)
            GTEST_SKIP() << "Open JTalk is not installed";
    }
    JTalkInstallation Installation()
    {
        JTalkInstallation counting =
            WithProgram("read line || exit 1\necho \"$line\" >> " + folder_.Path()
                        + "/texts\necho \"$line\" | exec " + real_->program + " \"$@\"");
        counting.dictionary = real_->dictionary;
        counting.voice = real_->voice;
        return counting;
    }
    // How many times the program was given text.
    size_t Runs() const
    {
        const std::string texts = test::ReadFile(folder_.Path() + "/texts");
        return static_cast<size_t>(std::count(texts.begin(), texts.end(), '\n'));
    }
    std::optional<JTalkInstallation> real_;
};

// A short utterance heard again is played from the cache, whole, even when
// the first time was cut off while it played; other settings, or a long
// utterance, are synthesised again.
TEST_F(CountingJTalk, ARepeatedShortUtteranceIsPlayedFromTheCache)
{
    Voiced voiced = Start(VoiceChoice::JTalk, Installation());
    const std::string kana = test::Cp932("あいうえおかきくけこ");
    const uint64_t first = voiced.engine->Speak(kana);
    ASSERT_TRUE(voiced.sink->WaitUntil(
        [&](const auto& all) { return !all.empty() && all.back().samples > 0; }, 10s));
    voiced.engine->Interrupt();
    ASSERT_TRUE(voiced.engine->WaitIdle(10s));
    EXPECT_FALSE(Find(*voiced.sink, first).completed);
    const uint64_t again = voiced.engine->Speak(kana);
    ASSERT_TRUE(voiced.engine->WaitIdle(10s));
    EXPECT_EQ(Runs(), 1u);
    EXPECT_TRUE(Find(*voiced.sink, again).completed);
    EXPECT_EQ(voiced.sink->SampleRate(), kRate);
    const size_t whole = Find(*voiced.sink, again).samples;
    EXPECT_GT(whole, Find(*voiced.sink, first).samples);
    EXPECT_GT(whole, kRate * 8u / 10);

    Settings faster;
    faster.voice = VoiceChoice::JTalk;
    faster.rate = 250;
    voiced.engine->SetSettings(faster);
    voiced.engine->Speak(kana);
    ASSERT_TRUE(voiced.engine->WaitIdle(10s));
    EXPECT_EQ(Runs(), 2u) << "other settings";

    // Three sentences and their pauses: too long to keep.
    const std::string three =
        test::Cp932("今日は良い天気ですね。明日も晴れるでしょう。公園を散歩しましょう。");
    for (int i = 0; i < 2; ++i)
        voiced.engine->Speak(three);
    ASSERT_TRUE(voiced.engine->WaitIdle(60s));
    EXPECT_EQ(Runs(), 2u + 2 * 3u);
    voiced.engine->Shutdown(0ms);
}

// The first utterance of a run is saved: the next run with the same voice
// and settings plays it without synthesis; other settings, or a damaged
// file, synthesise it again (and the file is written afresh).
TEST_F(CountingJTalk, TheFirstUtteranceIsPlayedFromTheLastRunsSamples)
{
    const JTalkInstallation installation = Installation();
    const std::string phrases = folder_.Path() + "/cache/phrases";
    const std::string greeting = test::Cp932("ウィノザスト");
    const auto run = [&](Settings settings) {
        Voiced voiced = Start(VoiceChoice::JTalk, installation, phrases, settings);
        const uint64_t first = voiced.engine->Speak(greeting);
        voiced.engine->Speak(test::Cp932("次の行"));
        EXPECT_TRUE(voiced.engine->WaitIdle(20s));
        voiced.engine->Shutdown(0ms);
        EXPECT_TRUE(Find(*voiced.sink, first).completed);
        return Find(*voiced.sink, first).samples;
    };
    const size_t made = run({});
    EXPECT_EQ(Runs(), 2u);
    EXPECT_EQ(SavedPhrases(phrases, kRate * 3).Load().size(), 1u) << "the first utterance alone";
    EXPECT_EQ(run({}), made);
    EXPECT_EQ(Runs(), 3u) << "the greeting came from the file";

    Settings higher;
    higher.pitch = 70;
    run(higher);
    EXPECT_EQ(Runs(), 5u) << "other settings";
    EXPECT_EQ(SavedPhrases(phrases, kRate * 3).Load().size(), 2u);

    const std::string file = test::ReadFile(phrases);
    for (const std::string& damaged : {file.substr(0, file.size() / 2), file + "?"}) {
        test::WriteFile(phrases, damaged);
        const size_t before = Runs();
        EXPECT_EQ(run({}), made);
        EXPECT_EQ(Runs(), before + 2) << "a damaged file is not read";
        EXPECT_EQ(SavedPhrases(phrases, kRate * 3).Load().size(), 1u);
    }
}

// espeak-ng's samples are converted to the rate of the sink, which opens at
// Open JTalk's voice's rate: they last as long as at espeak-ng's own.
TEST_F(CountingJTalk, AVoiceOfAnotherRateIsConvertedToTheSinksRate)
{
    double seconds[2] = {};
    for (const bool jtalkInstalled : {false, true}) {
        Voiced voiced =
            Start(VoiceChoice::Espeak,
                  jtalkInstalled ? std::optional<JTalkInstallation>(Installation()) : std::nullopt);
        const uint64_t serial = voiced.engine->Speak(test::Cp932("全文読み上げます"));
        ASSERT_TRUE(voiced.engine->WaitIdle(10s));
        EXPECT_EQ(voiced.sink->SampleRate(), jtalkInstalled ? kRate : 22050);
        seconds[jtalkInstalled] =
            static_cast<double>(Find(*voiced.sink, serial).samples) / voiced.sink->SampleRate();
        voiced.engine->Shutdown(0ms);
    }
    EXPECT_GT(seconds[0], 0.5);
    EXPECT_NEAR(seconds[1], seconds[0], 0.005);
}

// A program that never answers is killed by the interruption: nothing hangs.
TEST_F(BrokenJTalk, AProgramThatHangsIsKilledByTheInterruption)
{
    // The program notes that it was given the text before it hangs, so that
    // the interruption comes while it is synthesising, not while the text
    // still waits in the queue.
    const std::string given = folder_.Path() + "/given";
    Voiced voiced = Start(VoiceChoice::JTalk,
                          WithProgram("read line || exit 1\ntouch " + given + "\nexec sleep 60"));
    voiced.engine->Speak(test::Cp932("次の行"));
    for (int i = 0; i < 1000 && access(given.c_str(), F_OK) != 0; ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(access(given.c_str(), F_OK), 0) << "the program was never given the text";
    voiced.engine->Interrupt();
    EXPECT_TRUE(voiced.engine->WaitIdle(10s)) << "the hanging program was not killed";
    for (const auto& u : voiced.sink->Utterances())
        EXPECT_EQ(u.samples, 0u) << "utterance " << u.serial;
    voiced.engine->Shutdown(0ms);
}

}  // namespace
}  // namespace vclib
