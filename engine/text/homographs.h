// Words written alike and read by what stands around them (生物は冷蔵庫に
// ナマモノ, 舞台の上手 カミテ, 学校へ通って カヨッテ), which MeCab and Open JTalk
// read the one way their dictionaries know. The engine's rules come from
// data/homographs.txt; the user's, in the same format, from homographs.txt
// beside the pronunciation dictionary, and come first.
#pragma once

#include "text/dictionary.h"

#include <string>
#include <string_view>
#include <vector>

namespace vclib {

struct HomographRule
{
    std::u32string written;  // normalised for width, as the text it is matched on
    std::vector<std::u32string> before;  // alternatives; empty: any text
    std::vector<std::u32string> after;
    std::u32string reading;
};

class HomographRules
{
public:
    HomographRules() = default;

    // "written TAB before TAB after TAB reading" lines; alternatives in a
    // context are separated by |. Lines starting with # and lines without
    // a written form or a reading are skipped.
    static HomographRules Parse(std::string_view utf8);
    // A file longer than this gives no rules (files/dictionary_file.h).
    static constexpr size_t kMaxFileBytes = 1 << 20;
    // The engine's own rules.
    static const HomographRules& Builtin();
    // first's rules, then second's.
    static HomographRules Merged(const HomographRules& first, const HomographRules& second);

    const std::vector<HomographRule>& Rules() const { return rules_; }

    // Splits text[begin, end) into readings where a rule matches and the
    // runs between them; the contexts are looked for in the whole text.
    std::vector<DictionaryPiece> Split(std::u32string_view text, size_t begin, size_t end) const;

private:
    std::vector<HomographRule> rules_;
};

// homographs.txt in the folder of the dictionary file at dictionaryPath.
std::string HomographsPathBeside(const std::string& dictionaryPath);

}  // namespace vclib
