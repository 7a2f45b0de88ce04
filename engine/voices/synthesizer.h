// What every synthesiser offers the engine's worker: the utterance, read by
// the text stages for it, becomes samples in a callback, and can be stopped
// between buffers. One class per synthesiser (espeak-ng, Open JTalk); the
// worker, the sink, the key interruption and the queue serve them all.
#pragma once

#include "text/segments.h"
#include "voices/settings.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace vclib {

class Synthesizer
{
public:
    enum class Outcome {
        Spoken,  // every sample was handed to the sink (which may have refused the last)
        Stopped,  // by the sink or the stop check, before the end
        Failed,  // nothing was written to the sink: another voice may say it
    };
    // Takes each buffer of samples (mono, 16 bit, at the voice's rate); false
    // stops the synthesis. A buffer may hold a whole sentence: the engine
    // gives it to the sound device in short slices. Once it has returned
    // false, the voice may still hand it the rest of a short utterance, which
    // it keeps for the utterance cache without playing it.
    using SampleSink = std::function<bool(std::span<const int16_t>)>;
    // The longest utterance the engine keeps for its utterance cache, and
    // so the longest a voice finishes for the sink after a stop.
    static constexpr int kKeptSeconds = 3;
    // True once the utterance has been cancelled.
    using StopCheck = std::function<bool()>;

    virtual ~Synthesizer() = default;

    virtual TextTarget Target() const = 0;
    // The rate of the samples Speak gives.
    virtual int SampleRate() const = 0;
    virtual Outcome Speak(const Segments& segments, const Settings& settings,
                          const SampleSink& sink, const StopCheck& stopped) = 0;
    // What the voice says for segments, as katakana on one line (Latin runs
    // as the English voice reads them); empty when it cannot tell.
    virtual std::string Pronounce(const Segments& segments, const Settings& settings) = 0;
};

// The Japanese and Latin runs of segments as one line (spelled runs letter by
// letter, phonemes left out).
std::string JoinedText(const Segments& segments);

}  // namespace vclib
