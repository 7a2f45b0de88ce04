// A stand-in for the sound device: consumes samples in real time (as a
// device plays them) or at once, and records what each utterance did.
#pragma once

#include "audio/audio_sink.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace vclib::test {

class RecordingSink : public AudioSink
{
public:
    using Clock = std::chrono::steady_clock;

    struct Utterance
    {
        uint64_t serial = 0;
        size_t samples = 0;
        bool ended = false;
        bool completed = false;
        Clock::time_point firstSample {};
        Clock::time_point stopped {};  // when it stopped taking samples
    };

    explicit RecordingSink(bool realTime)
        : realTime_(realTime)
    { }

    bool Open(int sampleRate, std::string& error) override;
    void Begin(uint64_t serial) override;
    bool Write(std::span<const int16_t> samples) override;
    void End(bool completed) override;
    void Abort() override;
    void Close() override;

    std::vector<Utterance> Utterances() const;
    // Waits until the recorded utterances satisfy done.
    bool WaitUntil(const std::function<bool(const std::vector<Utterance>&)>& done,
                   std::chrono::milliseconds timeout) const;
    int SampleRate() const { return sampleRate_; }

private:
    const bool realTime_;
    int sampleRate_ = 0;
    std::atomic<bool> aborted_ {false};
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Utterance> utterances_;
};

}  // namespace vclib::test
