#include "voices/hts_vocoder.h"

#include <HTS_engine.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace vclib {

namespace {

// The phoneme a full-context label is for: "p1^p2-p3+p4=p5/A:...".
std::string_view Phoneme(std::string_view label)
{
    const size_t minus = label.find('-');
    const size_t plus = label.find('+', minus);
    if (minus == std::string_view::npos || plus == std::string_view::npos)
        return {};
    return label.substr(minus + 1, plus - minus - 1);
}

// hts_engine tells what it finds wrong in a voice file on standard error, at
// length: a file that is not a voice at all (no [DATA] section after its
// header) is not given to it.
bool LooksLikeAVoice(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string head(64 << 10, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(file.gcount()));
    return head.starts_with("[GLOBAL]") && head.find("\n[DATA]") != std::string::npos;
}

std::vector<char*> Lines(std::vector<std::string>& labels)
{
    std::vector<char*> lines;
    for (auto& label : labels)
        lines.push_back(label.data());
    return lines;
}

}  // namespace

HtsVocoder::HtsVocoder()
    : engine_(std::make_unique<HTS_Engine>())
{
    HTS_Engine_initialize(engine_.get());
}

HtsVocoder::~HtsVocoder()
{
    HTS_Engine_clear(engine_.get());
}

std::unique_ptr<HtsVocoder> HtsVocoder::Load(const std::string& voicePath, std::string& error)
{
    std::unique_ptr<HtsVocoder> vocoder(new HtsVocoder);
    std::string path = voicePath;
    char* voices[] = {path.data()};
    if (!LooksLikeAVoice(voicePath) || !HTS_Engine_load(vocoder->engine_.get(), voices, 1)
        || HTS_Engine_get_fperiod(vocoder->engine_.get()) == 0) {
        error = "the voice " + voicePath + " could not be loaded";
        return nullptr;
    }
    return vocoder;
}

int HtsVocoder::SampleRate() const
{
    return static_cast<int>(HTS_Engine_get_sampling_frequency(engine_.get()));
}

void HtsVocoder::Stop()
{
    stopped_.store(true);
    // hts_engine looks at its flag before each frame.
    HTS_Engine_set_stop_flag(engine_.get(), TRUE);
}

bool HtsVocoder::StateSequence(std::vector<std::string> labels)
{
    auto lines = Lines(labels);
    return HTS_Engine_generate_state_sequence_from_strings(engine_.get(), lines.data(),
                                                           lines.size());
}

// The labels with times: each as long as the voice makes it at the current
// speed, but the silences at both ends edgeMs at most.
std::vector<std::string> HtsVocoder::WithEdgesCut(const std::vector<std::string>& labels,
                                                  int edgeMs)
{
    HTS_Engine* engine = engine_.get();
    const size_t states = HTS_Engine_get_nstate(engine);
    const double rate = static_cast<double>(HTS_Engine_get_sampling_frequency(engine));
    const double framePeriod = static_cast<double>(HTS_Engine_get_fperiod(engine));
    const size_t edgeFrames =
        std::max<size_t>(states, static_cast<size_t>(edgeMs * rate / framePeriod / 1000));
    std::vector<std::string> timed;
    size_t frame = 0;
    char times[64];
    for (size_t i = 0; i < labels.size(); ++i) {
        size_t frames = 0;
        for (size_t state = 0; state < states; ++state)
            frames += HTS_Engine_get_state_duration(engine, i * states + state);
        if ((i == 0 || i + 1 == labels.size()) && Phoneme(labels[i]) == "sil")
            frames = std::min(frames, edgeFrames);
        // In hts_engine's unit of 100 ns.
        const auto at = [&](size_t f) { return std::llround(f * framePeriod * 1e7 / rate); };
        std::snprintf(times, sizeof times, "%lld %lld ", at(frame), at(frame + frames));
        timed.push_back(times + labels[i]);
        frame += frames;
    }
    return timed;
}

bool HtsVocoder::Synthesize(const std::vector<std::string>& labels, const JTalkControls& controls,
                            std::optional<int> edgeMs, std::vector<int16_t>& samples)
{
    samples.clear();
    HTS_Engine* engine = engine_.get();
    HTS_Engine_set_speed(engine, controls.speed);
    HTS_Engine_add_half_tone(engine, controls.halfTones);
    HTS_Engine_set_volume(engine, controls.decibels);
    HTS_Engine_set_phoneme_alignment_flag(engine, FALSE);
    bool made = !labels.empty() && !stopped_ && StateSequence(labels);
    if (made && edgeMs) {
        const auto timed = WithEdgesCut(labels, *edgeMs);
        HTS_Engine_refresh(engine);
        HTS_Engine_set_phoneme_alignment_flag(engine, TRUE);
        made = !stopped_ && StateSequence(timed);
    }
    made = made && !stopped_ && HTS_Engine_generate_parameter_sequence(engine) && !stopped_
        && HTS_Engine_generate_sample_sequence(engine) && !stopped_;
    if (made) {
        // As open_jtalk writes its WAV files.
        samples.resize(HTS_Engine_get_nsamples(engine));
        for (size_t i = 0; i < samples.size(); ++i) {
            const double x = HTS_Engine_get_generated_speech(engine, i);
            samples[i] = x > 32767.0 ? 32767 : x < -32768.0 ? -32768 : static_cast<int16_t>(x);
        }
    }
    HTS_Engine_refresh(engine);
    return made && !samples.empty();
}

}  // namespace vclib
