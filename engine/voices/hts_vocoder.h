// An Open JTalk voice (.htsvoice) spoken in the engine's own process by
// hts_engine, from the full-context labels of open_jtalk's text analysis.
// Open JTalk's program makes the whole utterance, with the ~0.9 s of silence
// its voice puts around it, before anything can be played; here the silence
// at both ends is cut short before the vocoder runs, so that a word's sound
// is ready in a fraction of that time. Owned by one thread at a time; Stop
// may be called from another while Synthesize runs.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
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
    // gave nothing or Stop was called.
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

    std::unique_ptr<_HTS_Engine> engine_;
    std::atomic<bool> stopped_ {false};
};

}  // namespace vclib
