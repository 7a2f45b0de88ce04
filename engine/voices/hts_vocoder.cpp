#include "voices/hts_vocoder.h"

#include <HTS_engine.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>

// hts_engine's own vocoder, the excitation and the MLSA filter that
// HTS_GStreamSet_create runs over every frame of a part in turn: exported by
// libHTSEngine.so.1 but declared only in the library's private header, with
// these parameters in version 1.10. Its state is opaque here (VocoderState).
extern "C" {
void HTS_Vocoder_initialize(void* vocoder, size_t order, size_t stage, HTS_Boolean useLogGain,
                            size_t rate, size_t framePeriod);
void HTS_Vocoder_synthesize(void* vocoder, size_t order, double lf0, double* spectrum,
                            size_t lowPassLength, double* lowPass, double alpha, double beta,
                            double volume, double* samples, HTS_Audio* audio);
void HTS_Vocoder_clear(void* vocoder);
}

static_assert(std::string_view(HTS_COPYRIGHT).find("Version 1.10 ") != std::string_view::npos,
              "the vocoder's functions and the size of its state are those of hts_engine 1.10");

namespace vclib {

namespace {

// The vocoder of one part. Its state's layout is the library's own: version
// 1.10's HTS_GStreamSet_create keeps it on its stack between 0x70 and the
// stack guard at 0x178 of its frame (objdump -d libHTSEngine.so.1), so it
// takes at most 264 bytes. Four times that is reserved here, aligned as
// malloc aligns.
class VocoderState
{
public:
    VocoderState(size_t order, const HTS_Condition& condition)
        : order_(order)
        , condition_(condition)
    {
        HTS_Vocoder_initialize(state_, order, condition.stage, condition.use_log_gain,
                               condition.sampling_frequency, condition.fperiod);
    }
    ~VocoderState() { HTS_Vocoder_clear(state_); }
    VocoderState(const VocoderState&) = delete;
    VocoderState& operator=(const VocoderState&) = delete;

    // One frame's fperiod samples from its parameters, as
    // HTS_GStreamSet_create makes them.
    void Frame(double lf0, std::vector<double>& spectrum, std::vector<double>& lowPass,
               double* samples)
    {
        HTS_Vocoder_synthesize(state_, order_, lf0, spectrum.data(), lowPass.size(),
                               lowPass.empty() ? nullptr : lowPass.data(), condition_.alpha,
                               condition_.beta, condition_.volume, samples, nullptr);
    }

private:
    alignas(std::max_align_t) unsigned char state_[1024];
    const size_t order_;
    const HTS_Condition& condition_;
};

// A frame's vector of a stream's generated parameters, where
// HTS_GStreamSet_create takes it: a stream with voiced and unvoiced frames
// (log F0) has vectors for its voiced frames only, the others have none.
class StreamReader
{
public:
    explicit StreamReader(const HTS_PStream& stream)
        : stream_(stream)
    { }
    void Next(size_t frame, std::vector<double>& vector)
    {
        if (stream_.msd_flag && !stream_.msd_flag[frame]) {
            vector.assign(stream_.vector_length, HTS_NODATA);
        } else {
            const double* parameters = stream_.par[next_++];
            vector.assign(parameters, parameters + stream_.vector_length);
        }
    }

private:
    const HTS_PStream& stream_;
    size_t next_ = 0;
};

// As open_jtalk writes its WAV files.
int16_t Sample(double x)
{
    return x > 32767.0 ? 32767 : x < -32768.0 ? -32768 : static_cast<int16_t>(x);
}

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
    // Vocode looks at it before each frame.
    stopped_.store(true);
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

// The samples of the parameters generated, frame by frame, each block to
// the sink as soon as it is full. What HTS_GStreamSet_create refuses is
// refused too: streams other than the spectrum, log F0 (one value) and
// perhaps a low-pass filter (an odd number of taps).
bool HtsVocoder::Vocode(const BlockSink& sink)
{
    const HTS_PStreamSet& streams = engine_->pss;
    const HTS_Condition& condition = engine_->condition;
    const size_t frames = streams.total_frame;
    if ((streams.nstream != 2 && streams.nstream != 3) || streams.pstream[1].vector_length != 1
        || (streams.nstream == 3 && streams.pstream[2].vector_length % 2 == 0) || frames == 0
        || condition.fperiod == 0)
        return false;
    const size_t period = condition.fperiod;
    const size_t blockFrames =
        std::max<size_t>(1, kBlockMs * condition.sampling_frequency / 1000 / period);
    VocoderState vocoder(streams.pstream[0].vector_length - 1, condition);
    StreamReader spectra(streams.pstream[0]), pitches(streams.pstream[1]);
    std::optional<StreamReader> lowPasses;
    if (streams.nstream == 3)
        lowPasses.emplace(streams.pstream[2]);
    std::vector<double> spectrum, lf0, lowPass, made(period);
    std::vector<int16_t> block;
    block.reserve(blockFrames * period);
    for (size_t frame = 0; frame < frames; ++frame) {
        if (stopped_)
            return false;
        spectra.Next(frame, spectrum);
        pitches.Next(frame, lf0);
        if (lowPasses)
            lowPasses->Next(frame, lowPass);
        vocoder.Frame(lf0[0], spectrum, lowPass, made.data());
        std::transform(made.begin(), made.end(), std::back_inserter(block), Sample);
        if (block.size() >= blockFrames * period || frame + 1 == frames) {
            if (!sink(block))
                return false;
            block.clear();
        }
    }
    return !stopped_;
}

bool HtsVocoder::Synthesize(const std::vector<std::string>& labels, const JTalkControls& controls,
                            std::optional<int> edgeMs, std::vector<int16_t>& samples)
{
    samples.clear();
    const bool made = Synthesize(labels, controls, edgeMs, [&](std::span<const int16_t> block) {
        samples.insert(samples.end(), block.begin(), block.end());
        return true;
    });
    return made && !samples.empty();
}

bool HtsVocoder::Synthesize(const std::vector<std::string>& labels, const JTalkControls& controls,
                            std::optional<int> edgeMs, const BlockSink& sink)
{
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
    made = made && !stopped_ && HTS_Engine_generate_parameter_sequence(engine) && Vocode(sink);
    HTS_Engine_refresh(engine);
    return made;
}

}  // namespace vclib
