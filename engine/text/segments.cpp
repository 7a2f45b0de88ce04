/*
 * Joins neighbouring text of one kind into a single run, and lets empty text leave no segment
 * behind.
 */
#include "text/segments.h"

namespace vclib {

void Append(Segments& segments, Segment::Kind kind, std::string_view text)
{
    if (text.empty())
        return;
    if (!segments.empty() && segments.back().kind == kind)
        segments.back().text += text;
    else
        segments.push_back({kind, std::string(text)});
}

}  // namespace vclib
