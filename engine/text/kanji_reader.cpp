/*
 * Turns Japanese text into katakana by letting MeCab cut it into words and taking a word's
 * pronunciation from its feature string. Read and Correct share Convert: Read replaces words and
 * reads numbers aloud, while Correct changes only what Corrected overrides. Convert finds the
 * number spans before MeCab runs and then moves one cursor through the text, so a number is read
 * once and as a whole however MeCab cuts its digits. Without a tagger, Read still reads numbers
 * and Correct returns the text as it came.
 */
#include "text/kanji_reader.h"

#include "text/numbers.h"

#include <mecab.h>

#include <algorithm>
#include <vector>

namespace vclib {

namespace {

// The pronunciation field of an IPA dictionary feature string, or empty when
// the word is unknown (unknown words carry only seven fields).
std::string_view Pronunciation(std::string_view feature)
{
    constexpr int kPronunciationField = 8;
    int field = 0;
    size_t start = 0;
    // Runs one step past the last character so that the final field, which no comma ends, is
    // closed too.
    for (size_t i = 0; i <= feature.size(); ++i) {
        if (i == feature.size() || feature[i] == ',') {
            if (field == kPronunciationField) {
                std::string_view value = feature.substr(start, i - start);
                return value == "*" ? std::string_view() : value;
            }
            ++field;
            start = i + 1;
        }
    }
    return {};
}

// Words whose dictionary reading is wrong for an editor: 行 as a noun is a
// line (ギョー), not クダリ or コー.
std::string_view Corrected(std::string_view surface, std::string_view feature,
                           std::string_view pronunciation)
{
    if (surface == "行" && feature.starts_with("名詞"))
        return "ギョー";
    return pronunciation;
}

}  // namespace

KanjiReader::KanjiReader(const std::string& dictionaryDir)
{
    const std::string arguments = "-d " + dictionaryDir;
    tagger_ = MeCab::createTagger(arguments.c_str());
    if (!tagger_) {
        const char* why = MeCab::getTaggerError();
        error_ = why && *why ? why : "MeCab found no dictionary in " + dictionaryDir;
    }
}

KanjiReader::~KanjiReader()
{
    // The destructor has to live here, since the header only forward-declares MeCab::Tagger.
    delete tagger_;
}

std::string KanjiReader::Read(std::string_view text)
{
    return Convert(text, true);
}

std::string KanjiReader::Correct(std::string_view text)
{
    return Convert(text, false);
}

std::string KanjiReader::Convert(std::string_view text, bool allWords)
{
    // With no spans, as for Correct, copyWithNumbers is a plain copy and overlapsNumber is false
    // for every word.
    const std::vector<NumberSpan> numbers =
        allWords ? FindNumbers(text) : std::vector<NumberSpan>();
    std::string out;
    size_t cursor = 0;  // text before this offset has been read
    size_t nextSpan = 0;  // first number span not yet read

    // Copies text[cursor, end) with every number in it read aloud.
    auto copyWithNumbers = [&](size_t end) {
        while (cursor < end) {
            while (nextSpan < numbers.size() && numbers[nextSpan].end <= cursor)
                ++nextSpan;
            if (nextSpan < numbers.size() && numbers[nextSpan].begin < end) {
                const NumberSpan span = numbers[nextSpan];
                if (span.begin > cursor)
                    out.append(text.substr(cursor, span.begin - cursor));
                if (span.begin >= cursor)
                    out += ReadNumber(text.substr(span.begin, span.end - span.begin));
                // A number may reach beyond end, so the cursor can pass it. If 3.14 is cut into 3,
                // . and 14, the first piece makes the whole span read as サンテンイチヨン and puts the
                // cursor at 4; the other pieces end at or before it and are skipped.
                cursor = std::max(cursor, span.end);
                ++nextSpan;
            } else {
                out.append(text.substr(cursor, end - cursor));
                cursor = end;
            }
        }
    };
    auto overlapsNumber = [&](size_t begin, size_t end) {
        return std::any_of(numbers.begin(), numbers.end(),
                           [&](const NumberSpan& s) { return s.begin < end && begin < s.end; });
    };

    if (!tagger_) {
        copyWithNumbers(text.size());
        return out;
    }
    const std::string input(text);
    // Word offsets are differences from input's buffer, so input must stay unchanged while the
    // nodes are walked. A null result skips the loop, and the copy after it handles the whole
    // text.
    for (const MeCab::Node* node = tagger_->parseToNode(input.c_str(), input.size()); node;
         node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
            continue;
        const size_t begin = static_cast<size_t>(node->surface - input.c_str());
        const size_t end = begin + node->length;
        if (end <= cursor)
            continue;
        // White space that MeCab skipped before the word.
        if (begin > cursor)
            copyWithNumbers(begin);
        if (overlapsNumber(std::max(begin, cursor), end)) {
            copyWithNumbers(end);
            continue;
        }
        const std::string_view surface = text.substr(begin, end - begin);
        const std::string_view feature = node->feature ? node->feature : "";
        const std::string_view pronunciation = Pronunciation(feature);
        const std::string_view reading = Corrected(surface, feature, pronunciation);
        // Equal views mean Corrected changed nothing, so Correct keeps the written form.
        if (!allWords && reading == pronunciation)
            out.append(surface);
        else
            out.append(reading.empty() ? surface : reading);
        cursor = end;
    }
    copyWithNumbers(text.size());
    return out;
}

}  // namespace vclib
