// espeak-ng with its Japanese voice, synthesising into a callback on the
// calling thread (synchronous mode). espeak-ng keeps global state and cannot
// be initialised again after it was terminated in the same process, so there
// is one synthesiser per process; every call is serialised by its lock.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace vclib {

struct VoiceParameters
{
    int rate;
    int pitch;
    int volume;
    bool operator==(const VoiceParameters&) const = default;
};

class Espeak
{
public:
    // Initialises espeak-ng on first use. Returns the sample rate, or 0 when
    // espeak-ng is not available (Error() says why). espeak-ng sets the
    // process's LC_CTYPE here: call it from the thread that owns the locale.
    static int Initialise();
    // Loads the Japanese voice (the slow part, a few milliseconds of reading
    // data files) on first use; false when there is none.
    static bool LoadVoice();
    static const std::string& Error();

    // Receives each buffer of samples (mono, 16 bit); returning false stops
    // the synthesis.
    using SampleSink = std::function<bool(std::span<const int16_t>)>;

    // text is SSML (UTF-8) with inline phonemes. Returns false when espeak-ng
    // refused the text.
    static bool Synthesize(std::string_view ssml, const VoiceParameters& voice,
                           const SampleSink& sink);

    // espeak-ng's phoneme mnemonics for a Japanese word (UTF-8).
    static std::string Phonemes(std::string_view word);
    // Its English voice's phoneme mnemonics for English text ("w'IndoU" for
    // Window); empty when there is no English voice.
    static std::string EnglishPhonemes(std::string_view text);
};

}  // namespace vclib
