// The built vclib.dll as a program loads it: through dlopen, and through the
// editor's own LoadSpeechEngine. Every case runs in a process of its own
// (espeak-ng is initialised once per process); this binary links no engine
// code of its own.
#include "sound_measures.h"
#include "support.h"

#include "editor/PlatformSetup.h"
#include "editor/speech/Speech.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vclib {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The library waits up to 4 s at its unload for the last utterance to be
// heard; an unload with nothing to hear takes clearly less, even on a busy
// machine.
constexpr auto kLessThanTheUnloadGrace = 3s;

const std::string kEngineDir = VCLIB_TEST_ENGINE_DIR;
const std::string kEngine = kEngineDir + "/vclib.dll";

void SetEnv(const char* name, const std::string& value)
{
    setenv(name, value.c_str(), 1);
}

// Under the leak checker, the engine's third-party libraries stay mapped
// after the engine is unloaded: the caches they keep for their own lifetime
// (ALSA's configuration, espeak-ng's tables) stay reachable, and what is left
// over is the engine's own.
void KeepThirdPartyLibrariesMapped()
{
#if defined(__SANITIZE_ADDRESS__)
    for (const char* library : {"libespeak-ng.so.1", "libasound.so.2", "libpcaudio.so.0",
                                "libmecab.so.2", "libgomp.so.1"})
        if (!dlopen(library, RTLD_NOW | RTLD_NODELETE))
            ADD_FAILURE() << dlerror();
#endif
}

// A process with folders for the engine's settings and cache, and no sound
// device whatever the machine has.
class Library : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KeepThirdPartyLibrariesMapped();
        SetEnv("XDG_CONFIG_HOME", config_.Path());
        SetEnv("XDG_CACHE_HOME", config_.Path() + "/cache");
        unsetenv("VCLIB_WAV_DIR");
        SetEnv("PULSE_SERVER", "unix:/nonexistent/pulse");
        test::WriteFile(config_.Path() + "/asound.conf", "");
        SetEnv("ALSA_CONFIG_PATH", config_.Path() + "/asound.conf");
    }

    void Load()
    {
        handle_ = dlopen(kEngine.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        speak_ = reinterpret_cast<void (*)(const char*)>(dlsym(handle_, "SPEAK"));
        ASSERT_NE(speak_, nullptr);
    }
    std::chrono::milliseconds Unload()
    {
        const auto start = Clock::now();
        dlclose(handle_);
        handle_ = nullptr;
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    }

    test::TemporaryDirectory config_;
    void* handle_ = nullptr;
    void (*speak_)(const char*) = nullptr;
};

TEST_F(Library, ExportsItsEntryPointsAndNothingElse)
{
    Load();
    for (const char* name :
         {"SPEAK", "SPEAKDESCRIBED", "ONSEIDICTDIALOG", "ONSEISETTEIDIALOG", "YOMI"})
        EXPECT_NE(dlsym(handle_, name), nullptr) << name;
    // The engine's own units stay hidden.
    for (const char* name :
         {"_ZN5vclib10ReadNumberB5cxx11ESt17basic_string_viewIcSt11char_traitsIcEE",
          "_ZN5vclib6Engine9InterruptEv",
          "_ZN5vclib6Engine5SpeakESt17basic_string_viewIcSt11char_traitsIcEE"})
        EXPECT_EQ(dlsym(handle_, name), nullptr) << name;
    Unload();
}

// The reading for braille, in code page 932: 日本語です, は read as ワ, and a
// buffer too small to hold it.
TEST_F(Library, ReadsATextWithWhereEachCharacterStarts)
{
    Load();
    using Yomi = int (*)(const char*, char*, int, int*);
    const auto yomi = reinterpret_cast<Yomi>(dlsym(handle_, "YOMI"));
    ASSERT_NE(yomi, nullptr);
    const std::string text = "\x93\xFA\x96\x7B\x8C\xEA\x82\xC5\x82\xB7";  // 日本語です
    char reading[64];
    int starts[11];
    // ニホンゴデス
    const std::string expected = "\x83\x6A\x83\x7A\x83\x93\x83\x53\x83\x66\x83\x58";
    ASSERT_EQ(yomi(text.c_str(), reading, sizeof reading, starts), int(expected.size()));
    EXPECT_EQ(std::string(reading), expected);
    EXPECT_EQ(std::vector<int>(starts, starts + 11),
              (std::vector<int> {0, 0, 2, 2, 6, 6, 8, 8, 10, 10, 12}));
    EXPECT_EQ(yomi(text.c_str(), reading, 12, starts), 12);  // no room for the null
    // こんにちは: the particle-like は at the end as ワ.
    ASSERT_GT(yomi("\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD", reading, sizeof reading, nullptr),
              0);
    EXPECT_EQ(std::string(reading), "\x83\x52\x83\x93\x83\x6A\x83\x60\x83\x8F");
    EXPECT_EQ(yomi(nullptr, reading, sizeof reading, starts), -1);
    Unload();
}

TEST_F(Library, WithoutASoundDeviceItLoadsSpeaksAndUnloadsAtOnce)
{
    testing::internal::CaptureStderr();
    Load();
    for (int i = 0; i < 100; ++i)
        speak_(test::Cp932("全文読み上げます").c_str());
    speak_("");
    const auto unloading = Unload();
    const std::string err = testing::internal::GetCapturedStderr();
    // Below the unload's grace (which a wait for sound would use up), with
    // room for a busy machine.
    EXPECT_LT(unloading, kLessThanTheUnloadGrace);
    // One line, once.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(err.starts_with("vclib: ")) << err;
    EXPECT_NE(err.find("speech is silent"), std::string::npos) << err;
}

// Sound through ALSA's null device (the back end whose device a flush closes
// and reopens): SPEAK, a short wait and a key, two hundred times, while the
// worker plays; then the unload.
TEST_F(Library, OnAlsasNullDeviceTwoHundredSpeaksEachCutByAKey)
{
    test::WriteFile(config_.Path() + "/asound.conf", "pcm.!default { type null }\n");
    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    testing::internal::CaptureStderr();
    Load();
    for (int i = 0; i < 200; ++i) {
        speak_(test::Cp932(i % 2 ? "全文読み上げます" : "次の行").c_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(1 + i % 5));
        QTest::keyClick(&window, Qt::Key_Right);
    }
    speak_(test::Cp932("ウィノザストを閉じます").c_str());
    // The goodbye's grace (4 s) and the wait for the stop, with room for a
    // busy machine: far less than the two hundred utterances would take. The
    // worker stopped rather than being left in the device: it said nothing.
    EXPECT_LT(Unload(), 8s);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A FIFO where the settings file should be, and a dictionary of 100,000
// entries sharing a first character: neither holds up the load.
TEST_F(Library, NeitherAFifoNorALargeDictionaryHoldsUpTheLoad)
{
    const std::string folder = config_.Path() + "/vclib";
    QDir().mkpath(QString::fromStdString(folder));
    ASSERT_EQ(mkfifo((folder + "/vclib.ini").c_str(), 0600), 0);
    std::string entries;
    for (int i = 0; i < 100000; ++i)
        entries += "窓" + std::to_string(i) + "\tまど\n";
    test::WriteFile(folder + "/dictionary.txt", entries);
    const auto start = Clock::now();
    Load();
    // A FIFO opened for reading would hold it for ever, and a quadratic
    // dictionary for minutes; the margin is for a busy machine.
    EXPECT_LT(Clock::now() - start, 10s);
    Unload();
}

struct Wav
{
    int sampleRate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<int16_t> samples;
    double Seconds() const
    {
        return sampleRate ? static_cast<double>(samples.size()) / sampleRate : 0;
    }
    double Rms() const
    {
        double sum = 0;
        for (int16_t s : samples)
            sum += static_cast<double>(s) * s;
        return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
    }
};

uint32_t Le(const std::string& bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

Wav ReadWav(const std::string& path)
{
    const std::string bytes = test::ReadFile(path);
    Wav wav;
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0
        || bytes.compare(8, 8, "WAVEfmt ") != 0 || bytes.compare(36, 4, "data") != 0) {
        ADD_FAILURE() << path << " is not a canonical WAV file";
        return wav;
    }
    EXPECT_EQ(Le(bytes, 4, 4), bytes.size() - 8) << path;
    EXPECT_EQ(Le(bytes, 40, 4), bytes.size() - 44) << path;
    wav.channels = static_cast<int>(Le(bytes, 22, 2));
    wav.sampleRate = static_cast<int>(Le(bytes, 24, 4));
    wav.bits = static_cast<int>(Le(bytes, 34, 2));
    wav.samples.resize((bytes.size() - 44) / 2);
    std::memcpy(wav.samples.data(), bytes.data() + 44, wav.samples.size() * 2);
    return wav;
}

const char* const kJTalkDictionary = "/var/lib/mecab/dic/open-jtalk/naist-jdic";
const char* const kJTalkVoice =
    "/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice";

bool JTalkInstalled()
{
    return access("/usr/bin/open_jtalk", X_OK) == 0
        && access((std::string(kJTalkDictionary) + "/sys.dic").c_str(), R_OK) == 0
        && access(kJTalkVoice, R_OK) == 0;
}

// What open_jtalk itself makes of a text with the engine's default settings,
// at its voice's own rate.
Wav OpenJTalkWav(const std::string& text, const std::string& folder)
{
    const std::string in = folder + "/in.txt", out = folder + "/out.wav";
    test::WriteFile(in, text + "\n");
    const std::string command = std::string("/usr/bin/open_jtalk -x ") + kJTalkDictionary + " -m "
        + kJTalkVoice + " -r 1.000 -fm 0.000 -g 0.000 -ow " + out + " " + in;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return ReadWav(out);
}

// The loudness of the speech (from its first to its last sample above
// Open JTalk's silence), 10 ms at a time.
std::vector<double> Envelope(const std::vector<int16_t>& samples, int rate)
{
    const auto loud = [](int16_t s) { return std::abs(static_cast<int>(s)) > 300; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    std::vector<double> envelope;
    const auto step = static_cast<ptrdiff_t>(rate / 100);
    for (auto at = first; last - at >= step; at += step) {
        double sum = 0;
        for (auto s = at; s < at + step; ++s)
            sum += static_cast<double>(*s) * *s;
        envelope.push_back(std::sqrt(sum / static_cast<double>(step)));
    }
    return envelope;
}

// Whether samples are Open JTalk's speech of the same text (its silences
// aside): as long within 5%, and as loud at each moment (correlated).
bool SameSpeech(const std::vector<int16_t>& samples, const std::vector<int16_t>& jtalk, int rate)
{
    const auto a = Envelope(samples, rate), b = Envelope(jtalk, rate);
    if (a.empty()
        || std::abs(static_cast<double>(a.size()) - static_cast<double>(b.size()))
            > 0.05 * static_cast<double>(b.size()))
        return false;
    const size_t n = std::min(a.size(), b.size());
    double ma = 0, mb = 0;
    for (size_t i = 0; i < n; ++i)
        ma += a[i] / static_cast<double>(n), mb += b[i] / static_cast<double>(n);
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return ab / std::sqrt(aa * bb) > 0.9;
}

// The sink's rate: Open JTalk's voice's where it is installed, else
// espeak-ng's.
int EngineRate()
{
    if (!JTalkInstalled())
        return 22050;
    test::TemporaryDirectory folder;
    return OpenJTalkWav("あ", folder.Path()).sampleRate;
}

// Waits until the folder holds count WAV files numbered from first, each
// finished (its header gives its length): the utterances were spoken to
// their end, however long a busy machine took to synthesise them.
void WaitForFinishedWavs(const std::string& folder, int count, int first = 1)
{
    const auto finished = [&] {
        for (int i = first; i < first + count; ++i) {
            char name[24];
            std::snprintf(name, sizeof name, "/%04d.wav", i);
            const std::string bytes = test::ReadFile(folder + name);
            if (bytes.size() <= 44 || Le(bytes, 40, 4) != bytes.size() - 44)
                return false;
        }
        return true;
    };
    const auto deadline = Clock::now() + 60s;
    while (!finished() && Clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
}

TEST_F(Library, WavFilesOfTheEditorsGreetingReadAllAndGoodbye)
{
    test::TemporaryDirectory wavs;
    SetEnv("VCLIB_WAV_DIR", wavs.Path());
    test::WriteFile(wavs.Path() + "/0007.wav", "");  // an earlier run's
    Load();
    // The reference lengths were measured once from this engine's output;
    // a reading that loses or adds words moves them by far more than 2x.
    const struct
    {
        const char* text;
        double seconds;
    } phrases[] = {
        {"ウィノザスト", 0.70}, {"全文読み上げます", 1.19}, {"ウィノザストを閉じます", 1.33}};
    for (const auto& phrase : phrases)
        speak_(test::Cp932(phrase.text).c_str());
    // The greeting and the read-all are done; the goodbye, the last, is
    // still being made or played when the library is told to go.
    WaitForFinishedWavs(wavs.Path(), 2, 8);
    Unload();  // the goodbye finishes before the library goes
    int number = 8;
    const int rate = EngineRate();
    for (const auto& phrase : phrases) {
        char name[24];
        std::snprintf(name, sizeof name, "/%04d.wav", number++);
        const Wav wav = ReadWav(wavs.Path() + name);
        EXPECT_EQ(wav.sampleRate, rate) << phrase.text;
        EXPECT_EQ(wav.channels, 1) << phrase.text;
        EXPECT_EQ(wav.bits, 16) << phrase.text;
        EXPECT_GT(wav.Rms(), 500) << phrase.text << " is silent";
        EXPECT_GT(wav.Seconds(), phrase.seconds / 2) << phrase.text;
        EXPECT_LT(wav.Seconds(), phrase.seconds * 2) << phrase.text;
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(wavs.Path() + "/0011.wav")));
}

// With the default settings the greeting and the read-all's announcement are
// spoken by Open JTalk where it is installed: the engine's WAVs are its
// speech, the silence around it cut. Without it (a PATH where there is no
// open_jtalk), espeak-ng speaks them.
TEST_F(Library, TheDefaultVoiceIsOpenJTalkWhereInstalledElseEspeak)
{
    const char* const phrases[] = {"ウィノザスト", "全文読み上げます"};
    test::TemporaryDirectory noJTalk;
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    for (const bool withJTalk : {false, true}) {
        if (withJTalk && !JTalkInstalled())
            continue;
        SetEnv("PATH", withJTalk ? path : noJTalk.Path());
        test::TemporaryDirectory wavs;
        SetEnv("VCLIB_WAV_DIR", wavs.Path());
        Load();
        for (const char* phrase : phrases)
            speak_(test::Cp932(phrase).c_str());
        WaitForFinishedWavs(wavs.Path(), 2);
        Unload();
        for (int i = 0; i < 2; ++i) {
            const Wav wav = ReadWav(wavs.Path() + (i == 0 ? "/0001.wav" : "/0002.wav"));
            EXPECT_GT(wav.Rms(), 500) << phrases[i] << " is silent";
            EXPECT_GT(wav.Seconds(), 0.4) << phrases[i];
            if (!JTalkInstalled())
                continue;
            const Wav jtalk = OpenJTalkWav(phrases[i], wavs.Path());
            EXPECT_EQ(wav.sampleRate == jtalk.sampleRate
                          && SameSpeech(wav.samples, jtalk.samples, jtalk.sampleRate),
                      withJTalk)
                << phrases[i];
            if (withJTalk) {
                EXPECT_LT(wav.samples.size() + static_cast<size_t>(jtalk.sampleRate) / 2,
                          jtalk.samples.size())
                    << "silence cut: " << phrases[i];
            }
        }
    }
    SetEnv("PATH", path);
}

// Two sentences from the default voice sound as Open JTalk itself makes
// them at its voice's own rate (formants and hiss where they belong, not
// moved down by a wrong rate), with a sentence's pause between them.
TEST_F(Library, TwoSentencesSoundAsOpenJTalkMakesThemWithAPauseBetween)
{
    if (!JTalkInstalled())
        GTEST_SKIP() << "Open JTalk is not installed";
    const std::string text = "現在開いているウインドーの数は三つです。全文を読み上げます。";
    test::TemporaryDirectory wavs;
    SetEnv("VCLIB_WAV_DIR", wavs.Path());
    Load();
    speak_(test::Cp932(text).c_str());
    WaitForFinishedWavs(wavs.Path(), 1);
    Unload();
    const Wav wav = ReadWav(wavs.Path() + "/0001.wav");
    const Wav own = OpenJTalkWav(text, wavs.Path());
    EXPECT_EQ(wav.sampleRate, own.sampleRate);
    const double centroid = test::SpectralCentroid(wav.samples, wav.sampleRate);
    const double ownCentroid = test::SpectralCentroid(own.samples, own.sampleRate);
    EXPECT_GT(centroid, 0.8 * ownCentroid) << centroid << " Hz against " << ownCentroid;
    EXPECT_LT(centroid, ownCentroid / 0.8) << centroid << " Hz against " << ownCentroid;
    const double pause = test::LongestInnerPause(wav.samples, wav.sampleRate);
    EXPECT_GE(pause, 0.25);
    EXPECT_LE(pause, 0.5);
}

// 橋 heard alone sounds like 箸 and 端: its description makes it longer
// than the kana は.
TEST_F(Library, ALoneKanjiIsSpokenWithItsDescription)
{
    test::TemporaryDirectory wavs;
    SetEnv("VCLIB_WAV_DIR", wavs.Path());
    Load();
    speak_(test::Cp932("橋").c_str());
    speak_(test::Cp932("は").c_str());
    WaitForFinishedWavs(wavs.Path(), 2);
    Unload();
    const Wav kanji = ReadWav(wavs.Path() + "/0001.wav");
    const Wav kana = ReadWav(wavs.Path() + "/0002.wav");
    EXPECT_GT(kanji.Rms(), 500);
    EXPECT_GT(kanji.Seconds(), 2 * kana.Seconds());
}

// 漢字 said with its kanji described and its place after it: one utterance,
// longer than the word and the place said alone.
TEST_F(Library, SpeakDescribedSaysTheTextItsKanjiAndThenTheRestAsOneUtterance)
{
    test::TemporaryDirectory wavs;
    SetEnv("VCLIB_WAV_DIR", wavs.Path());
    Load();
    const auto speakDescribed =
        reinterpret_cast<void (*)(const char*, const char*)>(dlsym(handle_, "SPEAKDESCRIBED"));
    ASSERT_NE(speakDescribed, nullptr);
    speakDescribed(test::Cp932("漢字").c_str(), test::Cp932("2の38").c_str());
    speak_(test::Cp932("漢字 2の38").c_str());
    speakDescribed(nullptr, nullptr);  // nothing to say
    WaitForFinishedWavs(wavs.Path(), 2);
    Unload();
    const Wav described = ReadWav(wavs.Path() + "/0001.wav");
    const Wav plain = ReadWav(wavs.Path() + "/0002.wav");
    EXPECT_GT(described.Rms(), 500);
    EXPECT_GT(described.Seconds(), 2 * plain.Seconds());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(wavs.Path() + "/0003.wav")));
}

// Through the editor's binding: vclib.dll found in the system directory.
class Binding : public Library
{
protected:
    void SetUp() override
    {
        Library::SetUp();
        SetUpPlatform();
        SetEnv("WINNOZAST_WINDIR", empty_.Path());
        SetEnv("WINNOZAST_SYSDIR", kEngineDir);
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(empty_.Path()));
        window_.resize(200, 100);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }
    void TearDown() override
    {
        speech::UnloadSpeechEngine();
        speech::SetVoiceEnabled(false);
        QDir::setCurrent(previousDir_);
    }

    test::TemporaryDirectory empty_;
    QString previousDir_;
    QWidget window_;
};

TEST_F(Binding, AHundredSpeaksAndTheUnloadFinishWithoutADevice)
{
    ASSERT_TRUE(speech::LoadSpeechEngine());
    speech::SetVoiceEnabled(true);
    for (int i = 0; i < 100; ++i) {
        speech::Speak(test::Cp932("次の行"));
        speech::SpeakChar('a');
    }
    speech::SpeakText(test::Cp932("ウィノザストを閉じます").c_str());
    const auto start = Clock::now();
    speech::UnloadSpeechEngine();
    // Below the unload's grace (which a wait for sound would use up), with
    // room for a busy machine.
    EXPECT_LT(Clock::now() - start, kLessThanTheUnloadGrace);
    EXPECT_FALSE(speech::EngineLoaded());
    // The key watcher went with the library: keys reach no unloaded code.
    QTest::keyClick(&window_, Qt::Key_Right);
}

TEST_F(Binding, TheGoodbyeIsWrittenBeforeTheLibraryGoes)
{
    test::TemporaryDirectory wavs;
    SetEnv("VCLIB_WAV_DIR", wavs.Path());
    ASSERT_TRUE(speech::LoadSpeechEngine());
    speech::SetVoiceEnabled(true);
    speech::SpeakText(test::Cp932("ウィノザスト").c_str());
    speech::SpeakText(test::Cp932("ウィノザストを閉じます").c_str());
    speech::UnloadSpeechEngine();
    EXPECT_GT(ReadWav(wavs.Path() + "/0001.wav").Rms(), 500);
    EXPECT_GT(ReadWav(wavs.Path() + "/0002.wav").Seconds(), 0.6);
}

// Answers the engine's modal dialog once it has the focus.
void WhenDialogFocused(std::function<void(QWidget*)> answer)
{
    QTimer::singleShot(0, [answer] {
        const bool focused = QTest::qWaitFor([] {
            return QApplication::activeModalWidget() && QApplication::focusWidget()
                && QApplication::activeModalWidget()->isAncestorOf(QApplication::focusWidget());
        });
        if (focused)
            answer(QApplication::focusWidget());
        else if (QApplication::activeModalWidget())
            QApplication::activeModalWidget()->close();
    });
}

TEST_F(Binding, SettingsDialogOpensModalSavesAndGivesTheWindowBack)
{
    test::TemporaryDirectory wavs;
    SetEnv("VCLIB_WAV_DIR", wavs.Path());
    // Without interruption every utterance of the dialog is kept.
    QDir().mkpath(QString::fromStdString(config_.Path() + "/vclib"));
    test::WriteFile(config_.Path() + "/vclib/vclib.ini", "interrupt_on_key=0\n");
    ASSERT_TRUE(speech::LoadSpeechEngine());
    WhenDialogFocused([](QWidget* rate) {
        QTest::keyClick(rate, Qt::Key_Up);
        QTest::keyClick(rate, Qt::Key_Return);
    });
    speech::ShowVoiceSettingsDialog();  // voice off: the dialog still talks
    EXPECT_NE(test::ReadFile(config_.Path() + "/vclib/vclib.ini").find("rate=185"),
              std::string::npos);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
    WaitForFinishedWavs(wavs.Path(), 4);
    speech::UnloadSpeechEngine();
    // The title, the focused control, its new value, and the saving.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(wavs.Path() + "/0004.wav")));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(wavs.Path() + "/0005.wav")));
}

TEST_F(Binding, DictionaryDialogSavesTheFileTheEngineReads)
{
    ASSERT_TRUE(speech::LoadSpeechEngine());
    WhenDialogFocused([](QWidget*) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "WZ");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "winnozast");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // Add
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // OK
    });
    speech::ShowVoiceDictionaryDialog();
    EXPECT_EQ(test::ReadFile(config_.Path() + "/vclib/dictionary.txt"), "WZ\twinnozast\n");
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
}

}  // namespace
}  // namespace vclib
