/*
 * Holds quiet samples back in pending_ until a later loud one shows that they were a pause inside
 * the speech. Add takes a part's blocks in order, and Finish must follow the last one, since it
 * also resets the state for the next part.
 */
#include "voices/silence_trimmer.h"

#include <algorithm>
#include <cstdlib>

namespace vclib {

namespace {

bool Loud(int16_t sample)
{
    return std::abs(static_cast<int>(sample)) > SilenceTrimmer::kSilence;
}

}  // namespace

// At 48000 Hz the margin is 48000 * 10 / 1000 = 480 samples.
SilenceTrimmer::SilenceTrimmer(int sampleRate)
    : margin_(static_cast<size_t>(std::max(0, sampleRate * kMarginMs / 1000)))
{ }

std::vector<int16_t> SilenceTrimmer::Add(std::span<const int16_t> block)
{
    // What pending_ holds is all quiet: only the new block can end the
    // silence.
    size_t quiet = pending_.size();
    pending_.insert(pending_.end(), block.begin(), block.end());
    if (!speaking_) {
        const auto first =
            std::find_if(pending_.begin() + static_cast<ptrdiff_t>(quiet), pending_.end(), Loud);
        const size_t at = static_cast<size_t>(first - pending_.begin());
        const bool found = first != pending_.end();
        // With a margin of 480 and the first loud sample at 1000, 520 samples are dropped. When
        // none is loud, at is the size of pending_, so just its newest margin stays.
        const size_t keep = std::min(at, margin_);
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<ptrdiff_t>(at - keep));
        if (!found)
            return {};
        speaking_ = true;
        quiet = keep;
    }
    // base() of the reverse iterator is one past the last loud sample, or the start of the
    // searched range when there is none.
    const auto last =
        std::find_if(pending_.rbegin(), pending_.rend() - static_cast<ptrdiff_t>(quiet), Loud)
            .base();
    if (last == pending_.begin() + static_cast<ptrdiff_t>(quiet))
        return {};
    std::vector<int16_t> heard(pending_.begin(), last);
    pending_.erase(pending_.begin(), last);
    return heard;
}

std::vector<int16_t> SilenceTrimmer::Finish()
{
    std::vector<int16_t> after;
    if (speaking_)
        after.assign(pending_.begin(),
                     pending_.begin() + static_cast<ptrdiff_t>(std::min(margin_, pending_.size())));
    speaking_ = false;
    pending_.clear();
    return after;
}

}  // namespace vclib
