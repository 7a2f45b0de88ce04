#include "audio/utterance_output.h"

#include <algorithm>

namespace vclib {

namespace {

// The sink is given this much at a time, so that a stop is seen that soon
// whatever the sink does about an abort.
constexpr int kOutputSliceMs = 20;

}  // namespace

UtteranceOutput::UtteranceOutput(AudioSink& sink, int sinkRate, std::function<bool()> stopped,
                                 size_t maxKept)
    : sink_(sink)
    , sinkRate_(sinkRate)
    , stopped_(std::move(stopped))
    , maxKept_(maxKept)
{ }

Synthesizer::Outcome UtteranceOutput::Speak(Synthesizer& voice, const Segments& segments,
                                            const Settings& settings, Resampler* resampler)
{
    if (resampler)
        resampler->Reset();
    const auto take = [&](std::span<const int16_t> samples) {
        return Take(resampler ? resampler->Convert(samples) : samples);
    };
    const auto outcome = voice.Speak(segments, settings, take, stopped_);
    if (outcome == Synthesizer::Outcome::Spoken && resampler)
        Take(resampler->Finish());
    return outcome;
}

// Keeps the samples before playing them: a stop while they play leaves the
// utterance whole for the cache. Once a stop or the sink has refused them,
// what the voice still hands is kept and no longer played.
bool UtteranceOutput::Take(std::span<const int16_t> samples)
{
    if (!tooLong_ && kept_.size() + samples.size() <= maxKept_) {
        kept_.insert(kept_.end(), samples.begin(), samples.end());
    } else {
        tooLong_ = true;
        kept_ = {};
    }
    refused_ = refused_ || !Play(samples);
    return !refused_;
}

bool UtteranceOutput::Play(std::span<const int16_t> samples)
{
    const size_t slice = static_cast<size_t>(std::max(1, sinkRate_ * kOutputSliceMs / 1000));
    for (size_t at = 0; at < samples.size(); at += slice)
        if (stopped_() || !sink_.Write(samples.subspan(at, std::min(slice, samples.size() - at))))
            return false;
    return !stopped_();
}

std::vector<int16_t> UtteranceOutput::TakeKept()
{
    return tooLong_ ? std::vector<int16_t>() : std::move(kept_);
}

}  // namespace vclib
