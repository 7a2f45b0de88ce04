// What the engine's worker hands the sink for one utterance: each voice's
// samples converted to the sink's rate, given in short slices between which
// a stop is seen, and kept, while they are short, for the utterance cache.
#pragma once

#include "audio/audio_sink.h"
#include "audio/resampler.h"
#include "voices/synthesizer.h"

#include <functional>
#include <span>
#include <vector>

namespace vclib {

class UtteranceOutput
{
public:
    // maxKept: the most samples kept for the cache; an utterance longer
    // than that keeps none.
    UtteranceOutput(AudioSink& sink, int sinkRate, std::function<bool()> stopped, size_t maxKept);

    // The voice speaks the segments into the sink, through resampler
    // (reset) when its rate is not the sink's.
    Synthesizer::Outcome Speak(Synthesizer& voice, const Segments& segments,
                               const Settings& settings, Resampler* resampler);
    // Plays samples already at the sink's rate; false once stopped.
    bool Play(std::span<const int16_t> samples);
    // All that the voices gave, at the sink's rate: empty when it was
    // longer than maxKept.
    std::vector<int16_t> TakeKept();

private:
    bool Take(std::span<const int16_t> samples);

    AudioSink& sink_;
    int sinkRate_;
    std::function<bool()> stopped_;
    size_t maxKept_;
    std::vector<int16_t> kept_;
    bool tooLong_ = false;
    bool refused_ = false;  // a stop or the sink ended the playing
};

}  // namespace vclib
