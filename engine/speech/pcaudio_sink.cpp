#include "pcaudio_sink.h"

#include <alsa/asoundlib.h>
#include <pcaudiolib/audio.h>

namespace vclib {

namespace {

void Quiet(const char*, int, const char*, int, const char*, ...) { }

// ALSA writes a paragraph to standard error when it finds no card; the
// engine says it in one line of its own.
struct QuietAlsa
{
    QuietAlsa() { snd_lib_error_set_handler(Quiet); }
    ~QuietAlsa() { snd_lib_error_set_handler(nullptr); }
};

}  // namespace

PcaudioSink::~PcaudioSink()
{
    Close();
}

bool PcaudioSink::Open(int sampleRate, std::string& error)
{
    const QuietAlsa quiet;
    device_ = create_audio_device_object(nullptr, "vclib", "Winno Zast speech");
    if (!device_) {
        error = "no audio device";
        return false;
    }
    const int result =
        audio_object_open(device_, AUDIO_OBJECT_FORMAT_S16LE, static_cast<uint32_t>(sampleRate), 1);
    if (result != 0) {
        const char* why = audio_object_strerror(device_, result);
        error = std::string("audio device could not be opened: ") + (why ? why : "unknown error");
        audio_object_destroy(device_);
        device_ = nullptr;
        return false;
    }
    return true;
}

void PcaudioSink::Begin(uint64_t) { }

bool PcaudioSink::Write(std::span<const int16_t> samples)
{
    return audio_object_write(device_, samples.data(), samples.size_bytes()) == 0;
}

void PcaudioSink::End(bool completed)
{
    // The device starts playing a short utterance only when it is drained.
    if (completed)
        audio_object_drain(device_);
    else
        audio_object_flush(device_);
}

void PcaudioSink::Abort()
{
    // Flushing makes a write or a drain that waits on the device return; the
    // PulseAudio and ALSA back ends lock around their streams.
    if (device_)
        audio_object_flush(device_);
}

void PcaudioSink::Close()
{
    if (!device_)
        return;
    audio_object_close(device_);
    audio_object_destroy(device_);
    device_ = nullptr;
}

}  // namespace vclib
