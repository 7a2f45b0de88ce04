/*
 * Turns the lines of a dictionary file into entries and back, and cuts a text at the written forms
 * it finds. The entries stay as given, for FileBytes and Merged, while Index derives from them the
 * two normalised tables that Split searches. Parse and Merged only gather a list and pass it to
 * the constructor, so the tables always match the entries.
 */
#include "text/dictionary.h"

#include "text/utf8.h"
#include "text/width.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_set>

namespace vclib {

PronunciationDictionary::PronunciationDictionary(std::vector<DictionaryEntry> entries)
    : entries_(std::move(entries))
{
    Index();
}

void PronunciationDictionary::Index()
{
    readings_.clear();
    lengthsByFirst_.clear();
    readings_.reserve(entries_.size());
    for (const auto& entry : entries_) {
        std::u32string written = NormaliseWidth(ToUtf32(entry.written));
        // An empty form has no first character to be filed under, and a match of length 0 would
        // keep Split at the same place for ever.
        if (written.empty())
            continue;
        // The length is taken before the next line moves the form away.
        lengthsByFirst_[written.front()].push_back(written.size());
        readings_.insert_or_assign(std::move(written), NormaliseWidth(ToUtf32(entry.reading)));
    }
    // Sorting puts equal lengths side by side, which std::unique needs: 2, 3, 2 becomes 3, 2.
    for (auto& [first, lengths] : lengthsByFirst_) {
        std::sort(lengths.begin(), lengths.end(), std::greater<>());
        lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    }
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

PronunciationDictionary PronunciationDictionary::Parse(std::string_view fileBytes)
{
    std::string_view rest = fileBytes;
    if (rest.starts_with(kByteOrderMark))
        rest.remove_prefix(kByteOrderMark.size());
    std::vector<DictionaryEntry> entries;
    while (!rest.empty()) {
        const size_t newline = rest.find('\n');
        std::string_view line = rest.substr(0, newline);
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        // CR LF ends a line; a CR more before it belongs to no reading (it
        // would not survive a save).
        while (line.ends_with('\r'))
            line.remove_suffix(1);
        // Only the first tab divides the line; a later one stays in the reading.
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos || tab == 0 || tab + 1 >= line.size())
            continue;
        entries.push_back({std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))});
    }
    return PronunciationDictionary(std::move(entries));
}

std::string PronunciationDictionary::FileBytes() const
{
    std::string content;
    if (!entries_.empty() && entries_.front().written.starts_with(kByteOrderMark))
        content += kByteOrderMark;
    for (const auto& entry : entries_)
        content += entry.written + '\t' + entry.reading + '\n';
    return content;
}

PronunciationDictionary PronunciationDictionary::Merged(const PronunciationDictionary& base,
                                                        const PronunciationDictionary& overrides)
{
    // The views point into overrides, which is not changed here. Forms are compared as written:
    // two that become equal only when normalised both stay, and Index lets the later one, from
    // overrides, win.
    std::unordered_set<std::string_view> overridden;
    for (const auto& entry : overrides.entries_)
        overridden.insert(entry.written);
    std::vector<DictionaryEntry> entries;
    for (const auto& entry : base.entries_)
        if (!overridden.contains(entry.written))
            entries.push_back(entry);
    entries.insert(entries.end(), overrides.entries_.begin(), overrides.entries_.end());
    return PronunciationDictionary(std::move(entries));
}

// Goes from left to right and never back: with forms AB and ABC, the text ABCD gives the reading
// of ABC, then D as free text.
std::vector<DictionaryPiece> PronunciationDictionary::Split(std::u32string_view text) const
{
    std::vector<DictionaryPiece> pieces;
    auto appendFree = [&](char32_t c) {
        if (pieces.empty() || pieces.back().isReading)
            pieces.push_back({false, {}});
        pieces.back().text.push_back(c);
    };
    size_t i = 0;
    while (i < text.size()) {
        const std::u32string* reading = nullptr;
        size_t length = 0;
        if (auto found = lengthsByFirst_.find(text[i]); found != lengthsByFirst_.end()) {
            for (const size_t candidate : found->second) {
                // substr would cut a longer candidate to the characters left, and a match would
                // then move i past the end of the text.
                if (candidate > text.size() - i)
                    continue;
                const auto form = readings_.find(std::u32string(text.substr(i, candidate)));
                if (form != readings_.end()) {
                    reading = &form->second;
                    length = candidate;
                    break;
                }
            }
        }
        if (reading) {
            pieces.push_back({true, *reading});
            i += length;
        } else {
            appendFree(text[i]);
            ++i;
        }
    }
    return pieces;
}

}  // namespace vclib
