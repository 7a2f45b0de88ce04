#include "dictionary.h"

#include "files.h"
#include "utf8.h"
#include "width.h"

#include <algorithm>
#include <fstream>

namespace vclib {

PronunciationDictionary::PronunciationDictionary(std::vector<DictionaryEntry> entries)
    : entries_(std::move(entries))
{
    Index();
}

void PronunciationDictionary::Index()
{
    byFirst_.clear();
    for (const auto& entry : entries_) {
        Form form {NormaliseWidth(ToUtf32(entry.written)), NormaliseWidth(ToUtf32(entry.reading))};
        if (form.written.empty())
            continue;
        auto& forms = byFirst_[form.written.front()];
        // A later entry of the same written form replaces the earlier one.
        std::erase_if(forms, [&](const Form& f) { return f.written == form.written; });
        forms.push_back(std::move(form));
    }
    for (auto& [first, forms] : byFirst_)
        std::stable_sort(forms.begin(), forms.end(), [](const Form& a, const Form& b) {
            return a.written.size() > b.written.size();
        });
}

PronunciationDictionary PronunciationDictionary::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<DictionaryEntry> entries;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (first && line.starts_with("\xEF\xBB\xBF"))
            line.erase(0, 3);
        first = false;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0 || tab + 1 >= line.size())
            continue;
        entries.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return PronunciationDictionary(std::move(entries));
}

bool PronunciationDictionary::Save(const std::string& path) const
{
    std::string content;
    for (const auto& entry : entries_)
        content += entry.written + '\t' + entry.reading + '\n';
    return WriteFileAtomically(path, content);
}

PronunciationDictionary PronunciationDictionary::Merged(const PronunciationDictionary& base,
                                                        const PronunciationDictionary& overrides)
{
    std::vector<DictionaryEntry> entries;
    for (const auto& entry : base.entries_) {
        const bool overridden =
            std::any_of(overrides.entries_.begin(), overrides.entries_.end(),
                        [&](const DictionaryEntry& o) { return o.written == entry.written; });
        if (!overridden)
            entries.push_back(entry);
    }
    entries.insert(entries.end(), overrides.entries_.begin(), overrides.entries_.end());
    return PronunciationDictionary(std::move(entries));
}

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
        const Form* match = nullptr;
        if (auto found = byFirst_.find(text[i]); found != byFirst_.end()) {
            for (const auto& form : found->second) {
                if (text.substr(i).starts_with(form.written)) {
                    match = &form;
                    break;
                }
            }
        }
        if (match) {
            pieces.push_back({true, match->reading});
            i += match->written.size();
        } else {
            appendFree(text[i]);
            ++i;
        }
    }
    return pieces;
}

}  // namespace vclib
