/*
 * Keeps samples in a list ordered by last use, with a map from key to list position for lookup.
 * Find moves a hit to the front, Add evicts from the back, and bytes_ follows the samples held,
 * keys not counted. List, map and bytes_ must change together.
 */
#include "audio/utterance_cache.h"

namespace vclib {

UtteranceCache::UtteranceCache(size_t maxBytes, size_t maxSamples)
    : maxBytes_(maxBytes)
    , maxSamples_(maxSamples)
{ }

std::string UtteranceCache::Key(std::string_view voice, const Settings& settings, int sampleRate,
                                const Segments& segments)
{
    // Every field ends with a byte no text holds, so that no two
    // utterances share a key.
    constexpr char kEnd = '\x1f';
    std::string key(voice);
    key += kEnd;
    for (const int value : {settings.rate, settings.pitch, settings.volume, sampleRate}) {
        key += std::to_string(value);
        key += kEnd;
    }
    for (const auto& segment : segments) {
        key += static_cast<char>('0' + static_cast<int>(segment.kind));
        key += segment.text;
        key += kEnd;
    }
    return key;
}

const std::vector<int16_t>* UtteranceCache::Find(const std::string& key)
{
    const auto found = byKey_.find(key);
    if (found == byKey_.end())
        return nullptr;
    // splice relinks the node without copying it, so the iterator in byKey_ stays valid.
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->samples;
}

void UtteranceCache::Add(const std::string& key, std::vector<int16_t> samples)
{
    const size_t bytes = samples.size() * sizeof(int16_t);
    if (samples.empty() || samples.size() > maxSamples_ || bytes > maxBytes_)
        return;
    // Taking the old entry out first keeps its bytes from forcing out others.
    if (const auto found = byKey_.find(key); found != byKey_.end()) {
        bytes_ -= found->second->samples.size() * sizeof(int16_t);
        entries_.erase(found->second);
        byKey_.erase(found);
    }
    // With a limit of 100 bytes and 80 held, adding 30 drops entries from the back until at most
    // 70 remain.
    while (!entries_.empty() && bytes_ + bytes > maxBytes_) {
        bytes_ -= entries_.back().samples.size() * sizeof(int16_t);
        byKey_.erase(entries_.back().key);
        entries_.pop_back();
    }
    entries_.push_front({key, std::move(samples)});
    byKey_[key] = entries_.begin();
    bytes_ += bytes;
}

void UtteranceCache::Clear()
{
    entries_.clear();
    byKey_.clear();
    bytes_ = 0;
}

}  // namespace vclib
