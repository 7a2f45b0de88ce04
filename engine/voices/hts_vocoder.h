// An Open JTalk voice (.htsvoice) spoken in the engine's own process by
// hts_engine, from the full-context labels of open_jtalk's text analysis.
// Open JTalk's program makes the whole utterance, with the ~0.9 s of silence
// its voice puts around it, before anything can be played; here the silence
// at both ends is cut short before the vocoder runs, so that a word's sound
// is ready in a fraction of that time; and the samples are handed on in
// blocks of a few frames as the vocoder makes them, so that the first can
// be played before the rest of the part is made. Owned by one thread at a
// time; Stop may be called from another while Synthesize runs.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct _HTS_Engine;

namespace vclib {

// How Open JTalk's options change the sound: -r, -fm and -g.
struct JTalkControls
{
    double speed = 1.0;
    double halfTones = 0.0;
    double decibels = 0.0;
};

class HtsVocoder
{
public:
    // Takes each block of samples as it is made; false ends the synthesis.
    using BlockSink = std::function<bool(std::span<const int16_t>)>;
    // How much a block holds (the last of a part may hold less).
    static constexpr int kBlockMs = 20;

    // nullptr, with the reason in error, when the voice cannot be loaded.
    static std::unique_ptr<HtsVocoder> Load(const std::string& voicePath, std::string& error);
    ~HtsVocoder();
    HtsVocoder(const HtsVocoder&) = delete;
    HtsVocoder& operator=(const HtsVocoder&) = delete;

    int SampleRate() const;

    // The samples of labels (one full-context label each, without times),
    // as open_jtalk makes them with controls; with edgeMs, the silence
    // before the first and after the last label is at most that long
    // (durations the voice gives elsewhere are kept). False when the labels
    // gave nothing, Stop was called or the sink refused a block.
    bool Synthesize(const std::vector<std::string>& labels, const JTalkControls& controls,
                    std::optional<int> edgeMs, const BlockSink& sink);
    // The same, all the samples at once.
    bool Synthesize(const std::vector<std::string>& labels, const JTalkControls& controls,
                    std::optional<int> edgeMs, std::vector<int16_t>& samples);
    // Ends a Synthesize that runs on another thread within a frame; every
    // Synthesize fails from then on, until Resume.
    void Stop();
    void Resume() { stopped_.store(false); }

private:
    HtsVocoder();
    bool StateSequence(std::vector<std::string> labels);
    std::vector<std::string> WithEdgesCut(const std::vector<std::string>& labels, int edgeMs);
    bool Vocode(const BlockSink& sink);

    std::unique_ptr<_HTS_Engine> engine_;
    std::atomic<bool> stopped_ {false};
};

}  // namespace vclib
