/*
 * Flattens an utterance's segments into a single string, setting English and spelled runs apart
 * with spaces.
 */
#include "voices/synthesizer.h"

namespace vclib {

std::string JoinedText(const Segments& segments)
{
    std::string text;
    for (const auto& segment : segments) {
        switch (segment.kind) {
        case Segment::Kind::Japanese:
            text += segment.text;
            break;
        case Segment::Kind::English:
        case Segment::Kind::Spelled:
            // The run before may have left its own trailing space; the check keeps two runs from
            // being parted by two.
            if (!text.empty() && text.back() != ' ')
                text += ' ';
            text += segment.text;
            text += ' ';
            break;
        case Segment::Kind::Phonemes:
            break;
        }
    }
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

}  // namespace vclib
