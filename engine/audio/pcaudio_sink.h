// The sound device through pcaudiolib (PulseAudio or ALSA), as espeak-ng
// itself plays. Without a device, Open fails within a few milliseconds.
//
// pcaudiolib locks nothing: its ALSA back end closes and reopens the device
// in a flush, so a call from one thread while another writes corrupts it.
// Every pcaudiolib call is therefore made by the thread that drives the sink
// (the engine's worker); Abort, from any other thread, only raises a flag and
// wakes that thread, which then drops what the device holds itself.
#pragma once

#include "audio/audio_sink.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

struct audio_object;

namespace vclib {

class PcaudioSink : public AudioSink
{
public:
    ~PcaudioSink() override;
    bool Open(int sampleRate, std::string& error) override;
    void Begin(uint64_t serial) override;
    bool Write(std::span<const int16_t> samples) override;
    void End(bool completed) override;
    void Abort() override;
    void Close() override;

private:
    using Clock = std::chrono::steady_clock;

    bool WriteSlice(const int16_t* samples, size_t count);
    void PlayOut();
    void Flush();

    audio_object* device_ = nullptr;
    int sampleRate_ = 0;
    size_t slice_ = 0;  // samples per write: the longest a write can block
    // When the device will have played everything written so far, reckoned
    // as if it played from the first sample on.
    Clock::time_point playedBy_ {};
    std::atomic<bool> aborted_ {false};
    std::mutex mutex_;
    std::condition_variable wake_;
};

}  // namespace vclib
