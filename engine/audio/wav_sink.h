// Numbered WAV files instead of sound (VCLIB_WAV_DIR): one file per
// utterance, 0001.wav, 0002.wav, ..., numbered on from the highest number
// already in the folder, so that runs never overwrite each other.
#pragma once

#include "audio/audio_sink.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace vclib {

// Writes samples (mono, 16 bit) as one WAV file, through a temporary file;
// false when it could not be written.
bool WriteWavFile(const std::string& path, int sampleRate, std::span<const int16_t> samples);

class WavSink : public AudioSink
{
public:
    explicit WavSink(std::string directory);
    ~WavSink() override;
    bool Open(int sampleRate, std::string& error) override;
    void Begin(uint64_t serial) override;
    bool Write(std::span<const int16_t> samples) override;
    void End(bool completed) override;
    void Abort() override;
    void Close() override;

private:
    void FinishFile();

    std::string directory_;
    int sampleRate_ = 0;
    int nextNumber_ = 1;
    std::FILE* file_ = nullptr;
    uint32_t dataBytes_ = 0;
    std::atomic<bool> aborted_ {false};
};

}  // namespace vclib
