#include "platform/forms/Voice.h"

#include <utility>

namespace platform {
namespace {

Voice& Current()
{
    static Voice voice;
    return voice;
}

}  // namespace

Voice SetVoice(Voice voice)
{
    return std::exchange(Current(), std::move(voice));
}

void Say(const std::string& text)
{
    if (Current())
        Current()(text);
}

}  // namespace platform
