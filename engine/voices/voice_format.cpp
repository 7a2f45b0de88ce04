#include "voices/voice_format.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace vclib {

namespace {

// The [GLOBAL] section is a few hundred bytes of text; the model data that
// follows is not read.
constexpr size_t kHeadBytes = 4096;

// The value of "KEY:value" on one line, or 0 when it is not a positive number.
int Value(std::string_view line, std::string_view key)
{
    if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != ':')
        return 0;
    line.remove_prefix(key.size() + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    const bool whole = end == line.data() + line.size();
    return error == std::errc() && whole && value > 0 ? value : 0;
}

}  // namespace

std::optional<VoiceFormat> ReadVoiceFormat(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    char head[kHeadBytes];
    const size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    std::string_view rest(head, got);
    if (!rest.starts_with("[GLOBAL]"))
        return std::nullopt;
    VoiceFormat format;
    while (!rest.empty()) {
        const size_t newline = rest.find('\n');
        if (newline == std::string_view::npos)
            break;  // cut off by the buffer: not a whole line
        std::string_view line = rest.substr(0, newline);
        rest.remove_prefix(newline + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.starts_with("[") && line != "[GLOBAL]")
            break;
        if (const int rate = Value(line, "SAMPLING_FREQUENCY"))
            format.sampleRate = rate;
        if (const int period = Value(line, "FRAME_PERIOD"))
            format.framePeriod = period;
    }
    if (format.sampleRate == 0 || format.framePeriod == 0)
        return std::nullopt;
    return format;
}

}  // namespace vclib
