/*
 * Wraps one speexdsp state whose filter memory carries over between calls, so that consecutive
 * pieces of an utterance join up. Convert and Finish share one output buffer, and the span either
 * returns holds only until the next of them. Reset belongs between one utterance's Finish and the
 * next one's first Convert.
 */
#include "audio/resampler.h"

#include <speex/speex_resampler.h>

namespace vclib {

Resampler::Resampler(int fromRate, int toRate)
    : fromRate_(fromRate)
    , toRate_(toRate)
{
    int error = 0;
    state_ = speex_resampler_init(1, static_cast<spx_uint32_t>(fromRate),
                                  static_cast<spx_uint32_t>(toRate),
                                  SPEEX_RESAMPLER_QUALITY_DESKTOP, &error);
    if (state_)
        speex_resampler_skip_zeros(state_);
}

Resampler::~Resampler()
{
    if (state_)
        speex_resampler_destroy(state_);
}

std::span<const int16_t> Resampler::Convert(std::span<const int16_t> input)
{
    output_.clear();
    if (!state_)
        return output_;
    // Room for every sample the input gives, and a few the filter adds.
    output_.resize(input.size() * static_cast<size_t>(toRate_) / static_cast<size_t>(fromRate_)
                   + 16);
    // From 22050 to 48000, 441 samples get 960 + 16 = 976 places.
    size_t written = 0;
    while (!input.empty()) {
        if (written == output_.size())
            output_.resize(output_.size() * 2);
        auto taken = static_cast<spx_uint32_t>(input.size());
        auto room = static_cast<spx_uint32_t>(output_.size() - written);
        speex_resampler_process_int(state_, 0, input.data(), &taken, output_.data() + written,
                                    &room);
        // The call has rewritten taken and room from what was offered to what it consumed and
        // produced.
        input = input.subspan(taken);
        written += room;
        if (taken == 0 && room == 0)
            break;  // cannot happen with room to write; never spins
    }
    output_.resize(written);
    return output_;
}

void Resampler::Reset()
{
    if (!state_)
        return;
    speex_resampler_reset_mem(state_);
    // Clearing the memory also undoes the earlier skip; without this the filter's delay would lead
    // the next utterance.
    speex_resampler_skip_zeros(state_);
}

std::span<const int16_t> Resampler::Finish()
{
    if (!state_)
        return {};
    const std::vector<int16_t> silence(
        static_cast<size_t>(speex_resampler_get_input_latency(state_)), 0);
    return Convert(silence);
}

}  // namespace vclib
