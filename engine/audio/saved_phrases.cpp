/*
 * Turns phrases into one checksummed block of bytes and back, and keeps that block in a file. The
 * layout is the magic line, a phrase count, for each phrase its key length, key, sample count and
 * samples, and last a 64-bit checksum of all before it; numbers are little-endian whatever the
 * machine. Save rebuilds the whole file from what Load gives, so a file that Decode refuses counts
 * as empty and is overwritten. Encode and Decode must change together.
 */
#include "audio/saved_phrases.h"

#include "files/files.h"

#include "platform/system/RegularFile.h"

#include <cstdlib>
#include <cstring>

namespace vclib {

namespace {

constexpr std::string_view kMagic = "vclib phrases 1\n";
// No key (an identity and a short utterance's text stages) is near this.
constexpr uint32_t kMaxKeyBytes = 16 << 10;

void PutU32(std::string& out, uint32_t value)
{
    // Lowest byte first: 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

void PutU64(std::string& out, uint64_t value)
{
    PutU32(out, static_cast<uint32_t>(value));
    PutU32(out, static_cast<uint32_t>(value >> 32));
}

// FNV-1a: enough to tell a file cut short or altered by accident.
uint64_t Checksum(std::string_view bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Reads little-endian values off the front of bytes; false once too short.
struct Reader
{
    std::string_view bytes;

    bool U32(uint32_t& value)
    {
        if (bytes.size() < 4)
            return false;
        value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(bytes[static_cast<size_t>(i)]);
        bytes.remove_prefix(4);
        return true;
    }
    bool Bytes(size_t size, std::string_view& out)
    {
        if (bytes.size() < size)
            return false;
        out = bytes.substr(0, size);
        bytes.remove_prefix(size);
        return true;
    }
};

}  // namespace

SavedPhrases::SavedPhrases(std::string path, size_t maxSamples)
    : path_(std::move(path))
    , maxSamples_(maxSamples)
{ }

std::string SavedPhrases::Encode(const std::vector<SavedPhrase>& phrases) const
{
    std::string out(kMagic);
    const size_t count = std::min(phrases.size(), kMaxPhrases);
    PutU32(out, static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        PutU32(out, static_cast<uint32_t>(phrases[i].key.size()));
        out += phrases[i].key;
        PutU32(out, static_cast<uint32_t>(phrases[i].samples.size()));
        for (const int16_t sample : phrases[i].samples) {
            out += static_cast<char>(static_cast<uint16_t>(sample) & 0xFF);
            out += static_cast<char>(static_cast<uint16_t>(sample) >> 8);
        }
    }
    // The checksum is computed before PutU64 appends to out, so it does not cover itself.
    PutU64(out, Checksum(out));
    return out;
}

std::vector<SavedPhrase> SavedPhrases::Decode(std::string_view bytes) const
{
    // The 12 are the 4 bytes of the count and the 8 of the checksum, the least that follows the
    // magic; the subtraction below relies on it.
    if (bytes.size() > kMaxFileBytes || bytes.size() < kMagic.size() + 12
        || bytes.substr(0, kMagic.size()) != kMagic)
        return {};
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    Reader sum {bytes.substr(body.size())};
    uint32_t low = 0, high = 0;
    if (!sum.U32(low) || !sum.U32(high) || (uint64_t(high) << 32 | low) != Checksum(body))
        return {};
    Reader in {body.substr(kMagic.size())};
    uint32_t count = 0;
    if (!in.U32(count) || count > kMaxPhrases)
        return {};
    std::vector<SavedPhrase> phrases(count);
    for (auto& phrase : phrases) {
        uint32_t keyBytes = 0, samples = 0;
        std::string_view key, data;
        // Each length is checked against its limit and the bytes left before samples are allocated
        // for it, and one bad phrase refuses the whole file.
        if (!in.U32(keyBytes) || keyBytes > kMaxKeyBytes || !in.Bytes(keyBytes, key)
            || !in.U32(samples) || samples == 0 || samples > maxSamples_
            || !in.Bytes(size_t(samples) * 2, data))
            return {};
        phrase.key = key;
        phrase.samples.resize(samples);
        // The sample -2 is stored as FE FF, joined here to 65534 and cast back to -2.
        for (size_t i = 0; i < samples; ++i)
            phrase.samples[i] =
                static_cast<int16_t>(static_cast<unsigned char>(data[2 * i])
                                     | static_cast<unsigned char>(data[2 * i + 1]) << 8);
    }
    // Bytes left over mean that the count and the content disagree.
    if (!in.bytes.empty())
        return {};
    return phrases;
}

std::vector<SavedPhrase> SavedPhrases::Load() const
{
    const auto read =
        platform::ReadRegularFile(platform::FilePath::FromNative(path_), kMaxFileBytes);
    return read.failure == platform::ReadFailure::None ? Decode(read.bytes)
                                                       : std::vector<SavedPhrase>();
}

bool SavedPhrases::Save(const SavedPhrase& phrase) const
{
    // The same limits as in Decode: a phrase beyond them would make the next Load refuse the whole
    // file, the other phrases included.
    if (phrase.samples.empty() || phrase.samples.size() > maxSamples_
        || phrase.key.size() > kMaxKeyBytes)
        return false;
    std::vector<SavedPhrase> phrases {phrase};
    // Leaving out the same key replaces its old samples. With four other phrases on file, the
    // first three stay behind the new one and the oldest drops out.
    for (auto& old : Load())
        if (old.key != phrase.key && phrases.size() < kMaxPhrases)
            phrases.push_back(std::move(old));
    std::string content = Encode(phrases);
    // Too long for the file: the phrase alone.
    if (content.size() > kMaxFileBytes)
        content = Encode({phrase});
    return content.size() <= kMaxFileBytes && WriteFileAtomically(path_, content);
}

std::string SavedPhrases::DefaultPath()
{
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // A relative path in the variable is ignored; an unset or empty HOME gives a path under the
    // current directory.
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/vclib/phrases";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.cache/vclib/phrases";
}

}  // namespace vclib
