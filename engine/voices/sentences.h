// How a line for Open JTalk is cut into the parts it is given one at a time:
// each sentence (after 。！？ and what closes them, or a line end) on its
// own, so that the first is heard while the next is synthesised, and a
// sentence longer than open_jtalk reads cut after 、 or a space. Each part
// says what pause follows it: the voice trims the silence around every
// part, and puts back a sentence's pause where a sentence ended.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vclib {

struct SpeechPart
{
    enum class Pause {
        None,  // cut at a space, or the last part
        Comma,  // cut after 、: the pause Open JTalk makes there
        Sentence,  // a sentence or a line ended
    };
    std::string text;  // one line
    Pause after = Pause::None;

    bool operator==(const SpeechPart&) const = default;
};

// The parts of text, none longer than maxBytes; empty lines and parts of
// nothing but spaces are left out.
std::vector<SpeechPart> SpeechParts(std::string_view text, size_t maxBytes);

}  // namespace vclib
