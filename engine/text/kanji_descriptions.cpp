#include "text/kanji_descriptions.h"

#include <algorithm>

namespace vclib {

namespace {

// Sorted by code point: looked up in place, nothing to load.
constexpr KanjiDescription kTable[] = {
#include "kanji_descriptions.inc"
};

}  // namespace

std::span<const KanjiDescription> KanjiDescriptions()
{
    return {kTable, std::size(kTable)};
}

std::optional<std::string_view> DescribeKanji(char32_t c, bool written)
{
    const auto* end = std::end(kTable);
    const auto* at =
        std::lower_bound(std::begin(kTable), end, c,
                         [](const KanjiDescription& e, char32_t k) { return e.kanji < k; });
    if (at == end || at->kanji != c)
        return std::nullopt;
    return written ? at->written : at->description;
}

}  // namespace vclib
