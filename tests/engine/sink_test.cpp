// The real sound sink, PcaudioSink, on ALSA's null device, driven by the
// engine's worker while other threads interrupt it: the back end whose
// device is closed and reopened in a flush.
#include "audio/pcaudio_sink.h"
#include "audio/wav_sink.h"
#include "host/engine.h"
#include "null_device.h"
#include "support.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace vclib {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using test::kMecabDictionary;

// The real sink, noting when it last gave a call back to the worker.
class ObservedSink : public AudioSink
{
public:
    struct Utterance
    {
        uint64_t serial = 0;
        size_t samples = 0;
        bool ended = false;
        bool completed = false;
        Clock::time_point first {};
        Clock::time_point stopped {};  // when its last call returned
        // Each write the sink took: when it returned, and how much sound.
        std::vector<std::pair<Clock::time_point, size_t>> taken;

        // The sound, in seconds, that the sink took in writes returning
        // after `when`.
        double SecondsTakenAfter(Clock::time_point when, int sampleRate) const
        {
            size_t samples = 0;
            for (const auto& [returned, count] : taken)
                if (returned > when)
                    samples += count;
            return static_cast<double>(samples) / sampleRate;
        }
    };

    bool Open(int sampleRate, std::string& error) override
    {
        sampleRate_ = sampleRate;
        return sink_.Open(sampleRate, error);
    }
    void Begin(uint64_t serial) override
    {
        sink_.Begin(serial);
        std::lock_guard lock(mutex_);
        utterances_.push_back({});
        utterances_.back().serial = serial;
    }
    bool Write(std::span<const int16_t> samples) override
    {
        {
            std::lock_guard lock(mutex_);
            if (utterances_.back().samples == 0)
                utterances_.back().first = Clock::now();
        }
        const bool taken = sink_.Write(samples);
        std::lock_guard lock(mutex_);
        utterances_.back().stopped = Clock::now();
        if (taken) {
            utterances_.back().samples += samples.size();
            utterances_.back().taken.emplace_back(utterances_.back().stopped, samples.size());
        }
        return taken;
    }
    void End(bool completed) override
    {
        sink_.End(completed);
        std::lock_guard lock(mutex_);
        utterances_.back().ended = true;
        utterances_.back().completed = completed;
        utterances_.back().stopped = Clock::now();
    }
    void Abort() override { sink_.Abort(); }
    void Close() override { sink_.Close(); }

    std::vector<Utterance> Utterances() const
    {
        std::lock_guard lock(mutex_);
        return utterances_;
    }
    int SampleRate() const { return sampleRate_; }

private:
    PcaudioSink sink_;
    int sampleRate_ = 0;
    mutable std::mutex mutex_;
    std::vector<Utterance> utterances_;
};

class NullDevice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto sink = std::make_unique<ObservedSink>();
        sink_ = sink.get();
        engine_ = std::make_unique<Engine>(std::move(sink), Settings(), PronunciationDictionary(),
                                           kMecabDictionary);
        ASSERT_TRUE(engine_->WaitIdle(5s));
        ASSERT_FALSE(engine_->Silent()) << "ALSA's null device did not open";
    }
    void TearDown() override { EXPECT_TRUE(engine_->Shutdown(Engine::kUnloadGrace)); }

    void WaitStarted(uint64_t serial)
    {
        const auto deadline = Clock::now() + 5s;
        while (Clock::now() < deadline) {
            const auto all = sink_->Utterances();
            if (!all.empty() && all.back().serial == serial && all.back().samples > 0)
                return;
            std::this_thread::sleep_for(1ms);
        }
        FAIL() << "utterance " << serial << " never started";
    }

    test::AlsaNullDevice device_;
    ObservedSink* sink_ = nullptr;
    std::unique_ptr<Engine> engine_;
};

TEST_F(NullDevice, AnUtterancePlaysForAsLongAsItLasts)
{
    const uint64_t serial = engine_->Speak(test::Cp932("全文読み上げます"));
    ASSERT_TRUE(engine_->WaitIdle(10s));
    const auto all = sink_->Utterances();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].serial, serial);
    EXPECT_TRUE(all[0].completed);
    const auto lasts =
        std::chrono::duration<double>(static_cast<double>(all[0].samples) / sink_->SampleRate());
    EXPECT_GT(lasts, 0.5s);
    // The device is not drained: the sink waits the utterance out itself.
    EXPECT_GT(all[0].stopped - all[0].first, lasts * 0.9);
}

// Interrupted while synthesising and while playing out, the sink takes no
// more than 20 ms of sound once the interruption has returned: the one
// buffer that was being written then, or was about to be, at most. Counted
// in sound from the moment Interrupt returns, not from before the call, so
// that a test thread descheduled on a busy machine cannot fail it; the time
// from the key to silence is measured by the engine's benchmark.
TEST_F(NullDevice, AnInterruptionSilencesWithinTwentyMilliseconds)
{
    for (const auto after : {2ms, 300ms}) {
        const uint64_t serial = engine_->Speak(test::LongText());
        WaitStarted(serial);
        std::this_thread::sleep_for(after);
        engine_->Interrupt();
        const auto key = Clock::now();
        ASSERT_TRUE(engine_->WaitIdle(10s));
        const auto last = sink_->Utterances().back();
        EXPECT_EQ(last.serial, serial);
        // Six seconds of speech, cut off.
        EXPECT_FALSE(last.completed) << "after " << after.count() << " ms";
        EXPECT_LE(last.SecondsTakenAfter(key, sink_->SampleRate()), 0.020)
            << "after " << after.count() << " ms";
    }
    // And the next utterance plays.
    const uint64_t next = engine_->Speak(test::Cp932("次の行"));
    ASSERT_TRUE(engine_->WaitIdle(10s));
    EXPECT_EQ(sink_->Utterances().back().serial, next);
    EXPECT_TRUE(sink_->Utterances().back().completed);
}

// What crashed inside alsa-lib when the interruption flushed the device from
// the caller's thread.
TEST_F(NullDevice, SpeakAndInterruptFromAnotherThreadTwoHundredTimes)
{
    for (int i = 0; i < 200; ++i) {
        engine_->Speak(test::Cp932(i % 2 ? "全文読み上げます" : "あ"));
        std::this_thread::sleep_for(std::chrono::milliseconds(i % 7));
        engine_->Interrupt();
    }
    const uint64_t last = engine_->Speak(test::Cp932("読み上げ終了"));
    ASSERT_TRUE(engine_->WaitIdle(10s));
    EXPECT_EQ(sink_->Utterances().back().serial, last);
    EXPECT_TRUE(sink_->Utterances().back().completed);
}

// A PulseAudio server that accepts every connection and never answers.
class SilentSoundServer
{
public:
    SilentSoundServer()
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const std::string path = folder_.Path() + "/native";
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(listener_, 16), 0);
        address_ = "unix:" + path;
        thread_ = std::thread([this] {
            while (!stop_) {
                pollfd ready {listener_, POLLIN, 0};
                if (poll(&ready, 1, 10) > 0) {
                    const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                    std::lock_guard lock(mutex_);
                    if (client >= 0)
                        clients_.push_back(client);
                }
            }
        });
    }
    ~SilentSoundServer()
    {
        stop_ = true;
        thread_.join();
        for (const int client : clients_)
            close(client);
        close(listener_);
    }
    const std::string& Address() const { return address_; }
    size_t Connections() const
    {
        std::lock_guard lock(mutex_);
        return clients_.size();
    }
    // The connections whose client still waits for an answer.
    size_t Waiting() const
    {
        std::lock_guard lock(mutex_);
        size_t waiting = 0;
        for (const int client : clients_) {
            char byte;
            waiting += recv(client, &byte, 1, MSG_PEEK | MSG_DONTWAIT) != 0;
        }
        return waiting;
    }

private:
    test::TemporaryDirectory folder_;
    std::string address_;
    int listener_ = -1;
    std::atomic<bool> stop_ {false};
    mutable std::mutex mutex_;
    std::vector<int> clients_;
    std::thread thread_;
};

// The engine answers while the sound server has not: the greeting is given
// up for now, the next utterance tries again, and standard error says so
// once. What shows that nothing waited for the server is that it still
// holds the connection unanswered when the engine is idle again.
TEST(UnansweringSoundServer, IsGivenUpForNowAndTriedAgainAtTheNextUtterance)
{
    SilentSoundServer server;
    // Set before any engine's thread may read it, and unset however the
    // test ends.
    setenv("PULSE_SERVER", server.Address().c_str(), 1);
    const std::unique_ptr<const char, void (*)(const char*)> unset(
        "PULSE_SERVER", [](const char* name) { unsetenv(name); });
    testing::internal::CaptureStderr();
    {
        Engine engine(std::make_unique<PcaudioSink>(), Settings(), PronunciationDictionary(),
                      kMecabDictionary);
        EXPECT_NE(engine.Speak(test::Cp932("ウィノザスト")), 0u);
        ASSERT_TRUE(engine.WaitIdle(30s));
        EXPECT_FALSE(engine.Silent());
        EXPECT_NE(engine.Speak(test::Cp932("全文読み上げます")), 0u);
        ASSERT_TRUE(engine.WaitIdle(30s));
        EXPECT_GE(server.Connections(), 1u);
        EXPECT_EQ(server.Waiting(), server.Connections());
        EXPECT_TRUE(engine.Shutdown(Engine::kUnloadGrace));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "vclib: the audio device does not answer; trying again at the next utterance\n");
}

// The file holds each slice as soon as it is given, as a device plays it
// (the start-up benchmark watches the file for the first samples), and its
// header gives their length once the utterance ends.
TEST(WavSink, WritesEachSliceThroughAsItIsGiven)
{
    test::TemporaryDirectory folder;
    WavSink sink(folder.Path());
    std::string error;
    ASSERT_TRUE(sink.Open(48000, error)) << error;
    sink.Begin(1);
    const std::string path = folder.Path() + "/0001.wav";
    const std::vector<int16_t> slice(100, 1000);
    for (size_t slices = 1; slices <= 3; ++slices) {
        ASSERT_TRUE(sink.Write(slice));
        EXPECT_EQ(test::ReadFile(path).size(), 44 + slices * slice.size() * 2);
    }
    sink.End(true);
    const std::string wav = test::ReadFile(path);
    ASSERT_EQ(wav.size(), 44u + 600);
    uint32_t dataBytes = 0;
    std::memcpy(&dataBytes, wav.data() + 40, sizeof dataBytes);
    EXPECT_EQ(dataBytes, 600u);
    sink.Close();
}

}  // namespace
}  // namespace vclib
