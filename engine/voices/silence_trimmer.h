// The silence Open JTalk's voice puts around a part's speech, cut to a few
// milliseconds while the part's samples are still being made: each block
// gives what is already known to be speech (or the margin just before it),
// and the part's end gives the margin after its last loud sample. The
// blocks' samples, in any split, come out as the whole part trimmed at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vclib {

class SilenceTrimmer
{
public:
    // Samples quieter than this (about 1% of full scale) before the first
    // and after the last louder one are silence.
    static constexpr int kSilence = 300;
    // What is kept of the silence on either side of the speech.
    static constexpr int kMarginMs = 10;

    explicit SilenceTrimmer(int sampleRate);

    // The next block of the part; returns the samples that are now known to
    // be heard.
    std::vector<int16_t> Add(std::span<const int16_t> block);
    // The part has ended: the margin after its speech. Ready for the next
    // part.
    std::vector<int16_t> Finish();

private:
    const size_t margin_;
    bool speaking_ = false;  // a loud sample has come
    // Before the speech, the last margin of silence; after it, the quiet
    // samples since its last loud one.
    std::vector<int16_t> pending_;
};

}  // namespace vclib
