#include "voices/espeak.h"

#include <espeak-ng/speak_lib.h>

#include <mutex>
#include <string_view>

namespace vclib {

namespace {

// Never destroyed: a worker left in a stuck sound device may still hold the
// lock, or come back to it, while the process exits.
std::mutex& Lock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

struct State
{
    bool tried = false;
    bool voiceTried = false;
    bool voiceReady = false;
    int sampleRate = 0;
    std::string error;
    VoiceParameters applied {-1, -1, -1};
    std::string englishName;  // the English voice's name once it was loaded
};

State& Global()
{
    static auto* state = new State;
    return *state;
}

// Buffers of 20 ms: a cancelled utterance stops within one buffer.
constexpr int kBufferMs = 20;

int OnSamples(short* wav, int count, espeak_EVENT* events)
{
    auto* sink = static_cast<const Espeak::SampleSink*>(events ? events->user_data : nullptr);
    if (!sink)
        return 0;
    if (wav && count > 0 && !(*sink)(std::span<const int16_t>(wav, static_cast<size_t>(count))))
        return 1;  // abort
    return 0;
}

void Apply(const VoiceParameters& voice)
{
    State& state = Global();
    if (state.applied == voice)
        return;
    espeak_SetParameter(espeakRATE, voice.rate, 0);
    espeak_SetParameter(espeakPITCH, voice.pitch, 0);
    espeak_SetParameter(espeakVOLUME, voice.volume, 0);
    state.applied = voice;
}

int InitialiseLocked()
{
    State& state = Global();
    if (state.tried)
        return state.sampleRate;
    state.tried = true;
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kBufferMs, nullptr, 0);
    if (rate <= 0) {
        state.error = "espeak-ng could not be initialised (is espeak-ng-data installed?)";
        return 0;
    }
    espeak_SetSynthCallback(OnSamples);
    state.sampleRate = rate;
    return rate;
}

bool IsJapanese(const espeak_VOICE* voice)
{
    return voice && voice->name && std::string_view(voice->name) == "Japanese";
}

// The Japanese voice, loaded on first use and put back should an utterance
// have left espeak-ng in another one.
bool VoiceLocked()
{
    State& state = Global();
    if (InitialiseLocked() == 0)
        return false;
    if (!state.voiceTried) {
        state.voiceTried = true;
        state.voiceReady = espeak_SetVoiceByName("ja") == EE_OK;
        if (!state.voiceReady)
            state.error = "espeak-ng has no Japanese voice \"ja\"";
    } else if (state.voiceReady && !IsJapanese(espeak_GetCurrentVoice())) {
        espeak_SetVoiceByName("ja");
        state.applied = {-1, -1, -1};
    }
    return state.voiceReady;
}

}  // namespace

int Espeak::Initialise()
{
    std::lock_guard guard(Lock());
    return InitialiseLocked();
}

bool Espeak::LoadVoice()
{
    std::lock_guard guard(Lock());
    return VoiceLocked();
}

const std::string& Espeak::Error()
{
    std::lock_guard guard(Lock());
    return Global().error;
}

bool Espeak::Synthesize(std::string_view ssml, const VoiceParameters& voice, const SampleSink& sink)
{
    std::lock_guard guard(Lock());
    if (!VoiceLocked())
        return false;
    Apply(voice);
    const std::string text(ssml);
    const espeak_ERROR result =
        espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                     espeakCHARS_UTF8 | espeakSSML | espeakPHONEMES, nullptr,
                     const_cast<void*>(static_cast<const void*>(&sink)));
    return result == EE_OK;
}

namespace {

// The current voice's phonemes for text, clause by clause, on one line.
std::string PhonemesLocked(std::string_view word)
{
    const std::string text(word);
    const void* cursor = text.c_str();
    std::string phonemes;
    while (cursor) {
        const char* clause = espeak_TextToPhonemes(&cursor, espeakCHARS_UTF8, 0);
        if (!clause)
            break;
        if (!phonemes.empty() && *clause)
            phonemes += ' ';
        phonemes += clause;
    }
    // Leading and trailing blanks would split the word.
    const size_t begin = phonemes.find_first_not_of(' ');
    if (begin == std::string::npos)
        return {};
    return phonemes.substr(begin, phonemes.find_last_not_of(' ') - begin + 1);
}

}  // namespace

std::string Espeak::Phonemes(std::string_view word)
{
    std::lock_guard guard(Lock());
    if (!VoiceLocked())
        return {};
    return PhonemesLocked(word);
}

std::string Espeak::EnglishPhonemes(std::string_view text)
{
    std::lock_guard guard(Lock());
    State& state = Global();
    if (InitialiseLocked() == 0)
        return {};
    // The Japanese voice is put back by the next synthesis (VoiceLocked), so
    // that the words of one utterance switch voices once.
    const espeak_VOICE* current = espeak_GetCurrentVoice();
    if (!current || !current->name || state.englishName != current->name) {
        if (espeak_SetVoiceByName("en") != EE_OK)
            return {};
        current = espeak_GetCurrentVoice();
        state.englishName = current && current->name ? current->name : "";
        state.applied = {-1, -1, -1};
    }
    return PhonemesLocked(text);
}

}  // namespace vclib
