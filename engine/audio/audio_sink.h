// Where synthesised samples go: the sound device (pcaudiolib) or numbered
// WAV files. The player drives a sink from its worker thread, which makes
// every call but Abort; Abort comes from other threads.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vclib {

class AudioSink
{
public:
    virtual ~AudioSink() = default;

    // Prepares output of mono 16-bit samples at this rate; false, with the
    // reason in error, when there is no output.
    virtual bool Open(int sampleRate, std::string& error) = 0;
    // An utterance begins; serial identifies it.
    virtual void Begin(uint64_t serial) = 0;
    // Takes samples, blocking as long as playback needs; false once aborted.
    virtual bool Write(std::span<const int16_t> samples) = 0;
    // The utterance ends: played to its end when completed, else dropped.
    // Blocks while it plays out, unless aborted.
    virtual void End(bool completed) = 0;
    // From any thread, while the sink is open: makes a blocked Write or End
    // return soon (a Write then returns false), and the driving thread drops
    // what the output still holds. Only raises a flag and wakes that thread;
    // holds until the next Begin.
    virtual void Abort() = 0;
    virtual void Close() = 0;
};

}  // namespace vclib
