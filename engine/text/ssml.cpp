/*
 * Turns a list of text segments into one string, in two forms. RenderSsml writes markup for the
 * synthesiser, passing all text but phonemes through Escaped and using OnlySpace to tell whether
 * Japanese text holds something to say. Describe walks the same segments but writes their text
 * raw. Both keep the segments in order and share no state.
 */
#include "text/ssml.h"

namespace vclib {

namespace {

// Text outside tags: markup characters escaped, and no "[[" that espeak-ng
// would take for the start of phonemes.
std::string Escaped(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes are handled singly, and UTF-8 bytes from 0x80 up must come through whole. The
        // unsigned cast below sees to it: where char is signed they would be negative, and each
        // would turn into a space.
        const char c = text[i];
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '[':
            out += '[';
            // Looking one ahead splits longer runs too: "[[[" becomes "[ [ [".
            if (i + 1 < text.size() && text[i + 1] == '[')
                out += ' ';
            break;
        default:
            // Control codes mean nothing to the synthesiser; a space keeps
            // the words apart.
            out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    return out;
}

bool OnlySpace(std::string_view text)
{
    // Empty text counts as space, since nothing is found in it either.
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

std::string RenderSsml(const Segments& segments)
{
    std::string out;
    bool anything = false;
    for (const auto& segment : segments) {
        switch (segment.kind) {
        case Segment::Kind::Japanese:
            out += Escaped(segment.text);
            // Blank Japanese text is still written, as it may part two words, but does not alone
            // make an utterance.
            anything = anything || !OnlySpace(segment.text);
            break;
        case Segment::Kind::English:
            out += "<voice xml:lang='en'>" + Escaped(segment.text) + "</voice>";
            anything = true;
            break;
        case Segment::Kind::Spelled:
            out += "<voice xml:lang='en'><say-as interpret-as='characters'>" + Escaped(segment.text)
                + "</say-as></voice>";
            anything = true;
            break;
        case Segment::Kind::Phonemes:
            // Mnemonics never hold "]]"; a space keeps them from the next word.
            out += "[[" + segment.text + "]] ";
            anything = true;
            break;
        }
    }
    // Segments of nothing but spaces give an empty string, not the spaces gathered in out.
    return anything ? out : std::string();
}

std::string Describe(const Segments& segments)
{
    std::string out;
    for (const auto& segment : segments) {
        switch (segment.kind) {
        case Segment::Kind::Japanese:
            out += segment.text;
            break;
        case Segment::Kind::English:
            out += "[en:" + segment.text + "]";
            break;
        case Segment::Kind::Spelled:
            out += "[spell:" + segment.text + "]";
            break;
        case Segment::Kind::Phonemes:
            out += "[[" + segment.text + "]]";
            break;
        }
    }
    return out;
}

}  // namespace vclib
