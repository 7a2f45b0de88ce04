#include "builtin_readings.h"

namespace vclib {

const PronunciationDictionary& BuiltinReadings()
{
    static const PronunciationDictionary readings({
        {"行末", "ギョーマツ"},
        {"行数", "ギョースー"},
        {"並べて", "ナラベテ"},
        {"半濁", "ハンダク"},
        {"張り付ました", "ハリツケマシタ"},
    });
    return readings;
}

}  // namespace vclib
