// The sampling rate and frame period an HTS voice was made at, from the
// [GLOBAL] section at the head of its .htsvoice file. A voice synthesised at
// another rate has its spectral envelope read at the wrong frequencies (it
// sounds muffled): Open JTalk is run at the voice's own format, and its
// samples are converted to the sink's rate afterwards.
#pragma once

#include <optional>
#include <string>

namespace vclib {

struct VoiceFormat
{
    int sampleRate = 0;  // samples a second
    int framePeriod = 0;  // samples a frame

    bool operator==(const VoiceFormat&) const = default;
};

// nullopt when the file cannot be read or does not give both values.
std::optional<VoiceFormat> ReadVoiceFormat(const std::string& path);

}  // namespace vclib
