/*
 * Keeps the voice in a function-local static, built on first use, so SetVoice works even during
 * static initialisation.
 */
#include "platform/forms/Voice.h"

#include <utility>

namespace platform {
namespace {

Voice& CurrentVoice()
{
    static Voice voice;
    return voice;
}

}  // namespace

Voice SetVoice(Voice voice)
{
    return std::exchange(CurrentVoice(), std::move(voice));
}

void Say(const std::string& text)
{
    if (CurrentVoice())
        CurrentVoice()(text);
}

}  // namespace platform
