#include "sound_measures.h"

#include <cmath>
#include <complex>
#include <cstdlib>
#include <numbers>
#include <utility>
#include <vector>

namespace vclib::test {

namespace {

constexpr size_t kFrame = 1024;
constexpr int kQuiet = 300;

void Fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2 * std::numbers::pi / static_cast<double>(length);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += length) {
            std::complex<double> w = 1;
            for (size_t j = 0; j < length / 2; ++j) {
                const auto u = a[i + j], v = a[i + j + length / 2] * w;
                a[i + j] = u + v;
                a[i + j + length / 2] = u - v;
                w *= step;
            }
        }
    }
}

}  // namespace

double SpectralCentroid(std::span<const int16_t> samples, int sampleRate)
{
    double weighted = 0, total = 0;
    std::vector<std::complex<double>> frame(kFrame);
    for (size_t start = 0; start + kFrame <= samples.size(); start += kFrame / 2) {
        for (size_t i = 0; i < kFrame; ++i) {
            const double hann =
                0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / (kFrame - 1));
            frame[i] = samples[start + i] * hann;
        }
        Fft(frame);
        for (size_t k = 1; k < kFrame / 2; ++k) {
            const double magnitude = std::abs(frame[k]);
            weighted += magnitude * static_cast<double>(k) * sampleRate / kFrame;
            total += magnitude;
        }
    }
    return total > 0 ? weighted / total : 0;
}

double LongestInnerPause(std::span<const int16_t> samples, int sampleRate)
{
    size_t longest = 0, run = 0;
    bool spoken = false;
    for (const int16_t sample : samples) {
        if (std::abs(static_cast<int>(sample)) <= kQuiet) {
            ++run;
            continue;
        }
        if (spoken && run > longest)
            longest = run;
        spoken = true;
        run = 0;
    }
    return static_cast<double>(longest) / sampleRate;
}

}  // namespace vclib::test
