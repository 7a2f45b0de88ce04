#include "text/builtin_readings.h"

namespace vclib {

const PronunciationDictionary& BuiltinReadings()
{
    // Never destroyed: a worker left in a stuck sound device may outlive the
    // process's static destructors.
    static const auto* readings = new PronunciationDictionary({
        {"行末", "ギョーマツ"},
        {"行数", "ギョースー"},
        {"並べて", "ナラベテ"},
        {"半濁", "ハンダク"},
        {"張り付ました", "ハリツケマシタ"},
        // MeCab joins 開き to the bracket as ビラキ; the engine's own names
        // for 「 ( [ { say ヒラキ. 中 alone would be ナカ.
        {"括弧開き", "カッコヒラキ"},
        {"中括弧開き", "チューカッコヒラキ"},
    });
    return *readings;
}

}  // namespace vclib
