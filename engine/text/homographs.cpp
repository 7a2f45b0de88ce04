/*
 * Turns tab-separated rule lines into rules held as UTF-32, then cuts a stretch of text into
 * readings and untouched runs by trying the rules at each position. The longest written form that
 * matches wins, and among equal lengths the earliest rule, so the order in which rule sets are
 * merged decides which one prevails. Written forms and contexts are normalised for width while
 * parsing, so the text given for splitting must be normalised too.
 */
#include "text/homographs.h"

#include "text/utf8.h"
#include "text/width.h"

#include <algorithm>

namespace vclib {

namespace {

constexpr char kBuiltin[] =
#include "homographs.inc"
    ;

// Empty fields are kept, so a line with an empty context still yields four. The results are views
// into the line's storage, which must outlive them.
std::vector<std::u32string_view> Fields(std::u32string_view line, char32_t separator)
{
    std::vector<std::u32string_view> fields;
    while (true) {
        const size_t at = line.find(separator);
        fields.push_back(line.substr(0, at));
        if (at == std::u32string_view::npos)
            return fields;
        line.remove_prefix(at + 1);
    }
}

// Empty alternatives are dropped because every text starts and ends with the empty string: one
// left by "a|" would make the context match everywhere.
std::vector<std::u32string> Alternatives(std::u32string_view field)
{
    std::vector<std::u32string> alternatives;
    for (const auto alternative : Fields(field, U'|'))
        if (!alternative.empty())
            alternatives.push_back(NormaliseWidth(alternative));
    return alternatives;
}

bool Matches(const HomographRule& rule, std::u32string_view text, size_t at)
{
    if (!text.substr(at).starts_with(rule.written))
        return false;
    const std::u32string_view before = text.substr(0, at);
    const std::u32string_view after = text.substr(at + rule.written.size());
    const auto ends = [&](const std::u32string& c) { return before.ends_with(c); };
    const auto starts = [&](const std::u32string& c) { return after.starts_with(c); };
    return (rule.before.empty() || std::any_of(rule.before.begin(), rule.before.end(), ends))
        && (rule.after.empty() || std::any_of(rule.after.begin(), rule.after.end(), starts));
}

}  // namespace

HomographRules HomographRules::Parse(std::string_view utf8)
{
    HomographRules rules;
    const std::u32string text = ToUtf32(utf8);
    for (std::u32string_view line : Fields(text, U'\n')) {
        while (line.ends_with(U'\r'))
            line.remove_suffix(1);
        // Stripped before the # test, so that a comment on the first line of a file with a byte
        // order mark is still recognised.
        if (line.starts_with(U'\uFEFF'))
            line.remove_prefix(1);
        if (line.starts_with(U'#'))
            continue;
        const auto fields = Fields(line, U'\t');
        if (fields.size() != 4 || fields[0].empty() || fields[3].empty())
            continue;
        rules.rules_.push_back({NormaliseWidth(fields[0]), Alternatives(fields[1]),
                                Alternatives(fields[2]), NormaliseWidth(fields[3])});
    }
    return rules;
}

const HomographRules& HomographRules::Builtin()
{
    // Never destroyed, like the built-in readings: a worker may outlive the
    // process's static destructors.
    static const auto* rules = new HomographRules(Parse(kBuiltin));
    return *rules;
}

HomographRules HomographRules::Merged(const HomographRules& first, const HomographRules& second)
{
    HomographRules merged = first;
    merged.rules_.insert(merged.rules_.end(), second.rules_.begin(), second.rules_.end());
    return merged;
}

// With one two-character match at 2 in a range from 0 to 5, the pieces are text 0 to 2, the
// reading, then text 4 to 5.
std::vector<DictionaryPiece> HomographRules::Split(std::u32string_view text, size_t begin,
                                                   size_t end) const
{
    std::vector<DictionaryPiece> pieces;
    size_t free = begin;  // start of the run not yet taken
    for (size_t i = begin; i < end;) {
        const HomographRule* found = nullptr;
        for (const HomographRule& rule : rules_)
            if (i + rule.written.size() <= end
                && (!found || rule.written.size() > found->written.size())
                && Matches(rule, text, i))
                found = &rule;
        if (!found) {
            ++i;
            continue;
        }
        if (i > free)
            pieces.push_back({false, std::u32string(text.substr(free, i - free))});
        pieces.push_back({true, found->reading});
        // Matches never overlap. Parse refuses empty written forms, without which this step could
        // be zero and the loop endless.
        i += found->written.size();
        free = i;
    }
    if (end > free)
        pieces.push_back({false, std::u32string(text.substr(free, end - free))});
    return pieces;
}

// "a/b.txt" gives "a/homographs.txt"; a path without a slash gives the bare file name.
std::string HomographsPathBeside(const std::string& dictionaryPath)
{
    const size_t slash = dictionaryPath.rfind('/');
    return (slash == std::string::npos ? std::string() : dictionaryPath.substr(0, slash + 1))
        + "homographs.txt";
}

}  // namespace vclib
