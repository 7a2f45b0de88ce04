// The sound device through pcaudiolib (PulseAudio or ALSA), as espeak-ng
// itself plays. Without a device, Open fails within a few milliseconds.
#pragma once

#include "audio_sink.h"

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
    audio_object* device_ = nullptr;
};

}  // namespace vclib
