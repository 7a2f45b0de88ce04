// Converts mono 16-bit samples from a voice's rate to the sink's (speexdsp's
// resampler), piece by piece as the voice gives them, so that the first
// samples go on at once; Finish gives what the filter still holds.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct SpeexResamplerState_;

namespace vclib {

class Resampler
{
public:
    Resampler(int fromRate, int toRate);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    // The converted samples of input, aligned with it (the filter's delay
    // is not added before the first sample).
    std::span<const int16_t> Convert(std::span<const int16_t> input);
    // The last samples, which the filter held back for its delay.
    std::span<const int16_t> Finish();
    // Ready for the next utterance (making a converter computes its filter,
    // a millisecond or two: the engine keeps one for each rate).
    void Reset();

private:
    SpeexResamplerState_* state_ = nullptr;
    int fromRate_;
    int toRate_;
    std::vector<int16_t> output_;
};

}  // namespace vclib
