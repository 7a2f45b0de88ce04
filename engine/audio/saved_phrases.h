// The samples of what the engine says first in a run (the program's
// greeting), kept across runs in a small file in the user's cache folder, so
// that the next start plays them at once instead of after their synthesis.
// Only the first utterance is kept: the program's own words, never what the
// user typed. The file is a cache and nothing more: one that is missing,
// truncated, damaged, too long or of another format is ignored and replaced,
// and nothing but samples is taken from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vclib {

struct SavedPhrase
{
    std::string key;  // the voice's identity and the utterance cache's key
    std::vector<int16_t> samples;

    bool operator==(const SavedPhrase&) const = default;
};

class SavedPhrases
{
public:
    // The most phrases the file holds (one for each voice and settings the
    // program was started with lately), and the longest file read.
    static constexpr size_t kMaxPhrases = 4;
    static constexpr size_t kMaxFileBytes = 2 << 20;

    // maxSamples: the longest phrase kept, in samples.
    SavedPhrases(std::string path, size_t maxSamples);

    // The file's phrases, the most recently saved first; none when the file
    // is not one this class wrote whole.
    std::vector<SavedPhrase> Load() const;
    // Puts phrase first in the file, before the others it holds (up to
    // kMaxPhrases); false when it could not be written (the old file then
    // stays as it was).
    bool Save(const SavedPhrase& phrase) const;

    // The file's content for phrases, and the phrases of a content; Decode
    // gives none for anything Encode did not make.
    std::string Encode(const std::vector<SavedPhrase>& phrases) const;
    std::vector<SavedPhrase> Decode(std::string_view bytes) const;

    // $XDG_CACHE_HOME/vclib/phrases, else ~/.cache/vclib/phrases.
    static std::string DefaultPath();

private:
    std::string path_;
    size_t maxSamples_;
};

}  // namespace vclib
