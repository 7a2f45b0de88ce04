// The samples of recent short utterances (a character with its name or
// description, a number, a key or a control's name), by what the voice was
// given and how it speaks, so that text heard again a moment ago (the caret
// moved back over it, the program's own frequent phrases) plays at once
// instead of after its synthesis. Used by the engine's worker alone.
#pragma once

#include "text/segments.h"
#include "voices/settings.h"

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vclib {

class UtteranceCache
{
public:
    // Keeps at most maxBytes of samples, none of an utterance longer than
    // maxSamples; the least recently heard go first.
    UtteranceCache(size_t maxBytes, size_t maxSamples);

    // What identifies an utterance's sound: the voice that speaks it, the
    // settings that change its sound, the sink's rate and what the text
    // stages made of it (so that a new dictionary entry is heard at once).
    static std::string Key(std::string_view voice, const Settings& settings, int sampleRate,
                           const Segments& segments);

    // The samples kept for key, valid until the next Add or Clear; nullptr
    // when there are none. Marks them as heard.
    const std::vector<int16_t>* Find(const std::string& key);
    // Keeps samples for key unless they are too long for it.
    void Add(const std::string& key, std::vector<int16_t> samples);
    void Clear();

    size_t Bytes() const { return bytes_; }
    size_t MaxSamples() const { return maxSamples_; }

private:
    struct Entry
    {
        std::string key;
        std::vector<int16_t> samples;
    };
    using Entries = std::list<Entry>;

    size_t maxBytes_;
    size_t maxSamples_;
    size_t bytes_ = 0;
    Entries entries_;  // the most recently heard first
    std::unordered_map<std::string, Entries::iterator> byKey_;
};

}  // namespace vclib
