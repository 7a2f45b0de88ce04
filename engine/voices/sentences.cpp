#include "voices/sentences.h"

#include <algorithm>

namespace vclib {

namespace {

// Where the first sentence of a line ends (after 。！？ and what closes it),
// or the line's size when it is one sentence.
size_t SentenceEnd(std::string_view line)
{
    size_t end = std::string_view::npos;
    for (const std::string_view mark : {"。", "！", "？"})
        if (const size_t found = line.find(mark); found != std::string_view::npos)
            end = std::min(end, found + mark.size());
    if (end == std::string_view::npos)
        return line.size();
    for (const std::string_view closing : {"」", "』", "）"})
        while (line.substr(end).starts_with(closing))
            end += closing.size();
    // Spaces after it go with it.
    while (end < line.size() && line[end] == ' ')
        ++end;
    return end;
}

bool Blank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// Cuts a sentence longer than maxBytes after 、 or a space where there is
// one in its second half, else at a character's boundary.
void AddSentence(std::string_view sentence, size_t maxBytes, std::vector<SpeechPart>& parts)
{
    while (sentence.size() > maxBytes) {
        size_t cut = maxBytes;
        while (cut > 0 && (static_cast<unsigned char>(sentence[cut]) & 0xC0) == 0x80)
            --cut;
        if (cut == 0)
            cut = maxBytes;  // no character starts in reach: not UTF-8
        SpeechPart::Pause pause = SpeechPart::Pause::None;
        for (const std::string_view mark : {"、", " "}) {
            if (cut < mark.size())
                continue;
            const size_t found = sentence.rfind(mark, cut - mark.size());
            if (found != std::string_view::npos && found > maxBytes / 2) {
                cut = found + mark.size();
                pause = mark == " " ? SpeechPart::Pause::None : SpeechPart::Pause::Comma;
                break;
            }
        }
        if (!Blank(sentence.substr(0, cut)))
            parts.push_back({std::string(sentence.substr(0, cut)), pause});
        sentence.remove_prefix(cut);
    }
    if (!Blank(sentence))
        parts.push_back({std::string(sentence), SpeechPart::Pause::Sentence});
}

}  // namespace

std::vector<SpeechPart> SpeechParts(std::string_view text, size_t maxBytes)
{
    std::vector<SpeechPart> parts;
    while (!text.empty()) {
        const size_t lineEnd = std::min(text.find_first_of("\r\n"), text.size());
        std::string_view line = text.substr(0, lineEnd);
        text.remove_prefix(std::min(text.size(), lineEnd + 1));
        while (!line.empty()) {
            const std::string_view sentence = line.substr(0, SentenceEnd(line));
            line.remove_prefix(sentence.size());
            AddSentence(sentence, maxBytes, parts);
        }
    }
    if (!parts.empty())
        parts.back().after = SpeechPart::Pause::None;
    return parts;
}

}  // namespace vclib
