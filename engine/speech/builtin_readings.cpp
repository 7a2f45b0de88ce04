#include "builtin_readings.h"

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
    });
    return *readings;
}

}  // namespace vclib
