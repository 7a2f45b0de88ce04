/*
 * Walks and cuts byte strings of code page 932. A trail byte can have a lead byte's value, so
 * character boundaries are found by going forward from a known start.
 */
#include "platform/system/Dbcs.h"

#include "platform/system/Cp932.h"

namespace platform {

const char* AnsiNext(const char* p)
{
    if (*p == '\0')
        return p;
    // A lead byte right before the terminator counts as one byte, so the step never passes the
    // end.
    if (IsLeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0')
        return p + 2;
    return p + 1;
}

const char* AnsiPrev(const char* start, const char* p)
{
    if (p <= start)
        return start;
    const char* previous = start;
    for (const char* q = start; q < p;) {
        previous = q;
        q += IsLeadByte(static_cast<unsigned char>(*q)) && q + 1 < p ? 2 : 1;
    }
    return previous;
}

std::size_t WholeCharsIn(std::string_view s)
{
    std::size_t whole = 0;
    while (whole < s.size()) {
        // A lead byte cut off at the end is left out: 82 A0 82 gives 2.
        const std::size_t width = IsLeadByte(static_cast<unsigned char>(s[whole])) ? 2 : 1;
        if (whole + width > s.size())
            break;
        whole += width;
    }
    return whole;
}

char* lstrcpyn(char* dest, const char* src, int count)
{
    if (count <= 0)
        return dest;
    int i = 0;
    for (; i < count - 1 && src[i] != '\0'; ++i)
        dest[i] = src[i];
    dest[i] = '\0';
    return dest;
}

}  // namespace platform
