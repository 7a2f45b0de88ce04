// Opens the engine's sink on a thread of its own, so that a sound server
// that accepts a connection and never answers holds up nobody: the worker
// waits for an opening a moment at most. One still pending then is given up
// for now and looked at again at the next utterance, by when it may have
// ended; one that failed is started again.
//
// The opening thread holds the sink with its state: should it still be
// waiting when the engine stops, it closes the sink itself once it is
// answered (or never, if it never is).
#pragma once

#include "audio/audio_sink.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace vclib {

class SinkOpener
{
public:
    enum class State {
        Closed,
        Opening,  // the opening thread waits for the device
        Open,
        Failed,  // the last opening failed; Error says why
    };

    explicit SinkOpener(std::unique_ptr<AudioSink> sink);
    ~SinkOpener();  // closes the sink
    SinkOpener(const SinkOpener&) = delete;
    SinkOpener& operator=(const SinkOpener&) = delete;

    // Opens the sink at sampleRate unless it is open or opening, and waits
    // for the opening at most wait, or until stop() turns true (looked at
    // every few milliseconds). Returns where the opening stands.
    State Open(int sampleRate, std::chrono::milliseconds wait, const std::function<bool()>& stop);
    // The sink, to be used only once Open has returned Open.
    AudioSink& Sink() const;
    // Closes the sink, at once or when a pending opening ends.
    void Close();
    // Why the last opening failed.
    std::string Error() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace vclib
