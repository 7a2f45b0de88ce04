// The engine's audio units: how Open JTalk's text is cut into parts and the
// pauses between them, the voice's format read from its file, the rate
// conversion, the utterance cache and the phrases saved across runs.
#include "audio/resampler.h"
#include "audio/saved_phrases.h"
#include "audio/utterance_cache.h"
#include "support.h"
#include "voices/sentences.h"
#include "voices/voice_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace vclib {
namespace {

using Pause = SpeechPart::Pause;

// The last part has no pause because nothing follows it. A closing bracket and the space behind it
// stay with the sentence they end, while line ends are dropped. Blank lines, several line ends in
// a row and an empty text give no empty parts.
TEST(SpeechParts, SentencesAndLineEndsArePartsFollowedByASentencePause)
{
    const struct
    {
        const char* text;
        std::vector<SpeechPart> parts;
    } cases[] = {
        {"あ", {{"あ", Pause::None}}},
        {"読みます。次です", {{"読みます。", Pause::Sentence}, {"次です", Pause::None}}},
        {"本当？「はい。」 では！",
         {{"本当？", Pause::Sentence}, {"「はい。」 ", Pause::Sentence}, {"では！", Pause::None}}},
        {"一行目\r\n二行目\n\n三行目",
         {{"一行目", Pause::Sentence}, {"二行目", Pause::Sentence}, {"三行目", Pause::None}}},
        // 、 inside a sentence is left to Open JTalk: no part ends there.
        {"はい、そうです。", {{"はい、そうです。", Pause::None}}},
        {"  \n。", {{"。", Pause::None}}},
        {"", {}},
    };
    // The limit of 1000 bytes is far above these texts, so the cuts come from sentence marks and
    // line ends and not from length.
    for (const auto& c : cases)
        EXPECT_EQ(SpeechParts(c.text, 1000), c.parts) << c.text;
}

TEST(SpeechParts, ALongSentenceIsCutAfterACommaOrASpaceNeverInsideACharacter)
{
    std::string comma;
    for (int i = 0; i < 8; ++i)
        comma += "あいうえお、";  // 18 bytes each
    // The text is 8 times 18, or 144 bytes. Commas end at multiples of 18, so the longest part
    // within 60 bytes is 54, and at least three parts are needed.
    auto parts = SpeechParts(comma, 60);
    ASSERT_GE(parts.size(), 3u);
    // The last part is left out, since no comma pause is due after the end. Writing i + 1 on the
    // left also avoids subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        EXPECT_TRUE(parts[i].text.ends_with("、")) << parts[i].text;
        EXPECT_EQ(parts[i].after, Pause::Comma);
        EXPECT_LE(parts[i].text.size(), 60u);
    }
    std::string joined;
    for (const auto& part : parts)
        joined += part.text;
    // Joined again, the parts must give the text byte for byte: a cut neither drops nor repeats
    // anything.
    EXPECT_EQ(joined, comma);

    const std::string spaced = "abc defgh ijklmnop";
    // The last space within 12 bytes is the tenth, so the first part is "abc defgh " and the other
    // 8 bytes form the second. Unlike a comma, a space brings no pause.
    parts = SpeechParts(spaced, 12);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0], (SpeechPart {"abc defgh ", Pause::None}));

    const std::string kana = "あいうえおかきくけこ";  // no mark: cut between characters
    // Each kana takes 3 bytes in UTF-8, so a limit of 10 does not fall on a boundary; a cut there
    // would leave a size that 3 does not divide.
    parts = SpeechParts(kana, 10);
    for (const auto& part : parts)
        EXPECT_EQ(part.text.size() % 3, 0u) << part.text;

    // Bytes that are not UTF-8 (continuation bytes only) end, cut at the
    // length: there is no character boundary to look for.
    const std::string broken(10, '\x80');
    parts = SpeechParts(broken, 4);
    // Ten bytes at a limit of 4 make 4, 4 and 2.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].text, broken.substr(0, 4));
}

// Both numbers must stand inside [GLOBAL] and be usable. CR LF line ends are accepted, but a frame
// period placed under [STREAM], a rate of "48k", a rate of 0 or a missing section header gives no
// format at all, and so does a file that does not exist.
TEST(VoiceFormat, IsReadFromTheVoicesGlobalSection)
{
    test::TemporaryDirectory folder;
    const std::string path = folder.Path() + "/voice.htsvoice";
    const struct
    {
        const char* content;
        std::optional<VoiceFormat> format;
    } cases[] = {
        {"[GLOBAL]\nHTS_VOICE_VERSION:1.0\nSAMPLING_FREQUENCY:48000\nFRAME_PERIOD:240\n"
         "[STREAM]\n",
         VoiceFormat {48000, 240}},
        {"[GLOBAL]\r\nSAMPLING_FREQUENCY:16000\r\nFRAME_PERIOD:80\r\n", VoiceFormat {16000, 80}},
        {"[GLOBAL]\nSAMPLING_FREQUENCY:48000\n[STREAM]\nFRAME_PERIOD:240\n", std::nullopt},
        {"[GLOBAL]\nSAMPLING_FREQUENCY:48k\nFRAME_PERIOD:240\n", std::nullopt},
        {"[GLOBAL]\nSAMPLING_FREQUENCY:0\nFRAME_PERIOD:240\n", std::nullopt},
        {"SAMPLING_FREQUENCY:48000\nFRAME_PERIOD:240\n", std::nullopt},
    };
    for (const auto& c : cases) {
        test::WriteFile(path, c.content);
        EXPECT_EQ(ReadVoiceFormat(path), c.format) << c.content;
    }
    EXPECT_EQ(ReadVoiceFormat(folder.Path() + "/none.htsvoice"), std::nullopt);
}

// The rising zero crossings of a signal, where they fall, in seconds.
std::vector<double> Crossings(std::span<const int16_t> samples, int rate)
{
    std::vector<double> at;
    // Starts at 1 because each step looks one sample back, so a tone that begins at zero counts no
    // crossing at its very start.
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1] < 0 && samples[i] >= 0)
            at.push_back(static_cast<double>(i) / rate);
    return at;
}

// A 440 Hz tone converted in pieces keeps its length, its pitch and its
// place in time, both ways.
TEST(Resampler, KeepsLengthPitchAndTiming)
{
    for (const auto& [from, to] : {std::pair {22050, 48000}, std::pair {48000, 22050}}) {
        // Half a second at 440 Hz holds 220 periods, enough for a small error in the ratio to add
        // up and show in the late crossings.
        std::vector<int16_t> tone(static_cast<size_t>(from) / 2);  // half a second
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = static_cast<int16_t>(
                10000 * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / from));
        // One converter takes all the pieces of a direction, so what it carries from one piece to
        // the next is part of the test. A new one for each piece would not show faults at the
        // joins.
        Resampler resampler(from, to);
        std::vector<int16_t> out;
        // 48000 Hz gives 24000 samples, which is 54 pieces of 441 and one of 186; the minimum
        // keeps that last piece inside the tone.
        for (size_t at = 0; at < tone.size(); at += 441) {
            const auto piece =
                std::span<const int16_t>(tone).subspan(at, std::min<size_t>(441, tone.size() - at));
            const auto converted = resampler.Convert(piece);
            out.insert(out.end(), converted.begin(), converted.end());
        }
        // The samples that come only at the end belong to the tone too, so they are added before
        // the length is measured.
        const auto tail = resampler.Finish();
        out.insert(out.end(), tail.begin(), tail.end());
        // The margin is 2 ms of sound: 96 samples around 24000 at 48000 Hz.
        EXPECT_NEAR(static_cast<double>(out.size()), to / 2.0, to * 0.002) << from << " to " << to;
        const auto before = Crossings(tone, from), after = Crossings(out, to);
        // Has to be fatal, because the loop indexes both lists with the size of the first.
        ASSERT_EQ(after.size(), before.size()) << from << " to " << to;
        // 0.2 ms is less than a tenth of the 2.27 ms period, so a tone shifted by a whole period
        // cannot pass.
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_NEAR(after[i], before[i], 0.0002) << "crossing " << i;
    }
}

TEST(UtteranceCache, KeepsRecentShortUtterancesWithinItsBudget)
{
    Settings settings;
    const Segments a {{Segment::Kind::Japanese, "あ"}}, b {{Segment::Kind::Japanese, "い"}};
    const std::string keyA = UtteranceCache::Key("voice", settings, 48000, a);
    EXPECT_EQ(keyA, UtteranceCache::Key("voice", settings, 48000, a));
    // Anything that changes the sound changes the key.
    Settings faster = settings;
    faster.rate += 10;
    // Each key differs from keyA in one input: voice, rate setting, sample rate, text, and last
    // the kind of segment with the text unchanged.
    for (const auto& other :
         {UtteranceCache::Key("other", settings, 48000, a),
          UtteranceCache::Key("voice", faster, 48000, a),
          UtteranceCache::Key("voice", settings, 22050, a),
          UtteranceCache::Key("voice", settings, 48000, b),
          UtteranceCache::Key("voice", settings, 48000, {{Segment::Kind::Spelled, "あ"}})})
        EXPECT_NE(other, keyA);

    UtteranceCache cache(3000, 600);  // 1,500 samples in all, 600 each
    cache.Add("one", std::vector<int16_t>(500, 1));
    cache.Add("two", std::vector<int16_t>(500, 2));
    cache.Add("long", std::vector<int16_t>(601, 3));
    EXPECT_EQ(cache.Find("long"), nullptr) << "too long to keep";
    // This lookup is a step of the test as well as a check. Without it "one" would be the oldest
    // entry and would be dropped in place of "two".
    ASSERT_NE(cache.Find("one"), nullptr);  // now the most recent
    // 500 + 500 + 600 samples would pass the 1,500 allowed, so "two" goes, and 1,100 samples
    // remain, which is 2,200 bytes.
    cache.Add("three", std::vector<int16_t>(600, 4));
    EXPECT_EQ(cache.Find("two"), nullptr) << "the least recently heard went";
    ASSERT_NE(cache.Find("one"), nullptr);
    EXPECT_EQ(cache.Find("one")->front(), 1);
    ASSERT_NE(cache.Find("three"), nullptr);
    EXPECT_EQ(cache.Bytes(), 2200u);
    // Adding under a key already held replaces its samples and their share of the budget: 100 +
    // 600 samples are 1,400 bytes.
    cache.Add("one", std::vector<int16_t>(100, 5));
    EXPECT_EQ(cache.Find("one")->size(), 100u);
    EXPECT_EQ(cache.Bytes(), 1400u);
}

TEST(SavedPhrases, AreKeptNewestFirstAndAtMostAFew)
{
    test::TemporaryDirectory folder;
    // The folders in this path do not exist yet, so the first Save has to create them. The second
    // argument is the largest number of samples a phrase may have.
    const SavedPhrases saved(folder.Path() + "/cache/vclib/phrases", 1000);
    EXPECT_TRUE(saved.Load().empty()) << "no file yet";
    // The key contains a control character and the samples include both ends of the 16-bit range,
    // so the round trip shows that neither is altered.
    const SavedPhrase greeting {"voice\x1egreeting", {1, -2, 32767, -32768}};
    ASSERT_TRUE(saved.Save(greeting));
    EXPECT_EQ(saved.Load(), std::vector<SavedPhrase> {greeting});

    // A model of the file: each phrase saved goes to the front, and the resize below then drops
    // the oldest ones, as Save must.
    std::vector<SavedPhrase> expected;
    for (int i = 0; i < 6; ++i) {
        const SavedPhrase phrase {"key " + std::to_string(i), std::vector<int16_t>(10, int16_t(i))};
        ASSERT_TRUE(saved.Save(phrase));
        expected.insert(expected.begin(), phrase);
    }
    expected.resize(SavedPhrases::kMaxPhrases);
    EXPECT_EQ(saved.Load(), expected);
    // Saved again, a phrase moves to the front with its new samples.
    const SavedPhrase again {"key 2", {7, 7}};
    ASSERT_TRUE(saved.Save(again));
    const auto loaded = saved.Load();
    ASSERT_EQ(loaded.size(), SavedPhrases::kMaxPhrases);
    EXPECT_EQ(loaded[0], again);
    // The earlier copy of the phrase must be gone; it may not stay behind as a second entry with
    // the old samples.
    EXPECT_EQ(
        std::count_if(loaded.begin(), loaded.end(), [](const auto& p) { return p.key == "key 2"; }),
        1);

    // One sample over the limit is refused, and so is a phrase without samples.
    EXPECT_FALSE(saved.Save({"too long", std::vector<int16_t>(1001, 1)}));
    EXPECT_FALSE(saved.Save({"empty", {}}));
    EXPECT_EQ(saved.Load()[0], again) << "what failed changed nothing";
}

// Anything but a whole file of its own is no phrase at all: cut short,
// altered, padded, another format, a hostile length.
TEST(SavedPhrases, AFileThatIsNotWholeOrNotTheirsGivesNone)
{
    test::TemporaryDirectory folder;
    const std::string path = folder.Path() + "/phrases";
    const SavedPhrases saved(path, 100);
    const std::string good = saved.Encode({{"a", {1, 2, 3}}, {"b", {4}}});
    // Shows that the untouched bytes decode, so that the refusals below come from the change made
    // to them.
    ASSERT_EQ(saved.Decode(good).size(), 2u);
    std::vector<std::string> bad;
    // Every shorter length is tried, from no bytes at all to one byte missing.
    for (size_t size = 0; size < good.size(); ++size)
        bad.push_back(good.substr(0, size));
    // Flips a single bit in each byte in turn, so a change must be noticed wherever it falls, in
    // the samples as well as in the lengths and keys.
    for (size_t at = 0; at < good.size(); ++at) {
        std::string flipped = good;
        flipped[at] ^= 0x10;
        bad.push_back(flipped);
    }
    bad.push_back(good + "x");
    bad.push_back("[GLOBAL]\nSAMPLING_FREQUENCY:48000\n");
    // One byte over the largest file size that is accepted.
    bad.push_back(std::string(SavedPhrases::kMaxFileBytes + 1, 'x'));
    // Well formed, but with more samples than a phrase may hold.
    bad.push_back(SavedPhrases(path, 1000).Encode({{"a", std::vector<int16_t>(101, 1)}}));
    for (const auto& bytes : bad)
        EXPECT_TRUE(saved.Decode(bytes).empty()) << bytes.size() << " bytes";

    test::WriteFile(path, good.substr(0, good.size() - 3));
    EXPECT_TRUE(saved.Load().empty());
    // Save has to start afresh when the present file cannot be read; the Load that follows then
    // finds the new phrase alone.
    ASSERT_TRUE(saved.Save({"c", {5}})) << "a damaged file is replaced";
    EXPECT_EQ(saved.Load(), (std::vector<SavedPhrase> {{"c", {5}}}));
    // The file must go first, as a directory cannot be created under a name that a file still
    // holds.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_TRUE(saved.Load().empty()) << "a folder";
}

}  // namespace
}  // namespace vclib
