// Measures of recorded speech for the tests: where its energy lies and how
// long it pauses.
#pragma once

#include <cstdint>
#include <span>

namespace vclib::test {

// The spectral centroid in hertz: the mean frequency of the magnitude
// spectrum, over Hann-windowed frames of the whole signal.
double SpectralCentroid(std::span<const int16_t> samples, int sampleRate);

// The longest run of quiet samples (|s| <= 300) with speech on both sides,
// in seconds.
double LongestInnerPause(std::span<const int16_t> samples, int sampleRate);

}  // namespace vclib::test
