/*
 * Builds the result in one pass: the text itself, a pause and a description for each character
 * DescribeKanji knows, then after; with none of these, the text comes back unchanged.
 */
#include "text/described.h"

#include "text/kanji_descriptions.h"
#include "text/utf8.h"

namespace vclib {

namespace {

// The pause between the parts.
constexpr std::string_view kPause = "、";

}  // namespace

std::string DescribedText(std::string_view text, std::string_view after)
{
    std::string described(text);
    for (char32_t c : ToUtf32(text)) {
        if (const auto description = DescribeKanji(c)) {
            described += kPause;
            described += *description;
        }
    }
    if (!after.empty()) {
        described += kPause;
        described += after;
    }
    return described;
}

}  // namespace vclib
