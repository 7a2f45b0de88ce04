#include "audio/pcaudio_sink.h"

#include <alsa/asoundlib.h>
#include <pcaudiolib/audio.h>

#include <algorithm>
#include <vector>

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

// Each write gives the device this much: a write that waits for room in a
// full buffer returns within it, so an abort is seen that soon.
constexpr int kDeviceSliceMs = 5;

// A sound server may hold back a stream until its buffer is full (PulseAudio
// buffers two seconds by default): the end of an utterance is followed by
// silence until this much is buffered ahead, so that it plays, and the
// silence is dropped once the utterance has been heard.
constexpr auto kPadAhead = std::chrono::milliseconds(2500);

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
    sampleRate_ = sampleRate;
    slice_ = static_cast<size_t>(std::max(1, sampleRate * kDeviceSliceMs / 1000));
    return true;
}

void PcaudioSink::Begin(uint64_t)
{
    aborted_.store(false, std::memory_order_release);
    playedBy_ = Clock::now();
}

bool PcaudioSink::WriteSlice(const int16_t* samples, size_t count)
{
    const auto now = Clock::now();
    if (audio_object_write(device_, samples, count * sizeof(int16_t)) != 0)
        return false;
    playedBy_ = std::max(playedBy_, now)
        + std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(static_cast<double>(count) / sampleRate_));
    return true;
}

bool PcaudioSink::Write(std::span<const int16_t> samples)
{
    for (size_t at = 0; at < samples.size(); at += slice_) {
        if (aborted_.load(std::memory_order_acquire))
            return false;
        if (!WriteSlice(samples.data() + at, std::min(slice_, samples.size() - at)))
            return false;
    }
    return !aborted_.load(std::memory_order_acquire);
}

// Waits until the utterance has been heard, without a drain, which could
// not be cut short: silence goes after it as long as the device takes it,
// and every wait ends at once on an abort.
void PcaudioSink::PlayOut()
{
    const auto heard = playedBy_;
    const std::vector<int16_t> silence(slice_, 0);
    std::unique_lock lock(mutex_);
    while (!aborted_.load(std::memory_order_acquire) && Clock::now() < heard) {
        if (playedBy_ - Clock::now() < kPadAhead) {
            lock.unlock();
            const bool written = WriteSlice(silence.data(), silence.size());
            lock.lock();
            if (!written)
                return;
        } else {
            wake_.wait_until(
                lock, std::min(heard, Clock::now() + std::chrono::milliseconds(kDeviceSliceMs)),
                [&] { return aborted_.load(std::memory_order_acquire); });
        }
    }
}

void PcaudioSink::Flush()
{
    audio_object_flush(device_);
}

void PcaudioSink::End(bool completed)
{
    if (!device_)
        return;
    if (completed)
        PlayOut();
    // Drops what the device still holds: the silence after a completed
    // utterance, or the rest of one cut off.
    Flush();
}

void PcaudioSink::Abort()
{
    {
        std::lock_guard lock(mutex_);
        aborted_.store(true, std::memory_order_release);
    }
    wake_.notify_all();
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
