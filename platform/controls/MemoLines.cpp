#include "platform/controls/MemoLines.h"

#include <algorithm>

#include "platform/system/Strings.h"

namespace platform {

MemoLines::MemoLines()
    : lines_(1)
{ }

int MemoLines::Count() const
{
    const int all = LineCount();
    return lines_.back().empty() ? all - 1 : all;
}

std::string MemoLines::Get(int i) const
{
    return ShortString(Line(i));
}

int MemoLines::LineStart(int i) const
{
    const int end = std::clamp(i, 0, LineCount());
    int offset = 0;
    for (int line = 0; line < end; ++line)
        offset += int(lines_[std::size_t(line)].size()) + kLineBreakBytes;
    return offset;
}

void MemoLines::LineOfOffset(int offset, int& line, int& column) const
{
    offset = std::max(offset, 0);
    int start = 0;
    const int last = LineCount() - 1;
    for (line = 0; line < last; ++line) {
        const int next = start + int(lines_[std::size_t(line)].size()) + kLineBreakBytes;
        if (offset < next)
            break;
        start = next;
    }
    column = std::min(offset - start, LineLength(line));
}

std::string MemoLines::Text() const
{
    return Range(0, TextLength());
}

std::string MemoLines::Range(int start, int end) const
{
    const int length = TextLength();
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    std::string out;
    out.reserve(std::size_t(end - start));
    int lineStart = 0;
    for (const std::string& line : lines_) {
        const int bytes = int(line.size());
        const int lineEnd = lineStart + bytes + kLineBreakBytes;
        if (lineEnd > start && lineStart < end) {
            const int from = std::max(start - lineStart, 0);
            const int to = std::min(end - lineStart, bytes);
            if (to > from)
                out.append(line, std::size_t(from), std::size_t(to - from));
            // The part of the line's CR LF that lies in the range.
            const int breakEnd = std::min(end - lineStart, bytes + kLineBreakBytes);
            for (int b = std::max(start - lineStart, bytes); b < breakEnd; ++b)
                out.push_back(b == bytes ? '\r' : '\n');
        }
        if (lineEnd >= end)
            break;
        lineStart = lineEnd;
    }
    return out;
}

void MemoLines::Replace(int first, int count, std::vector<std::string> replacement)
{
    first = std::clamp(first, 0, LineCount());
    count = std::clamp(count, 0, LineCount() - first);
    const auto begin = lines_.begin() + first;
    for (auto it = begin; it != begin + count; ++it)
        bytesWithBreaks_ -= int(it->size()) + kLineBreakBytes;
    for (const std::string& line : replacement)
        bytesWithBreaks_ += int(line.size()) + kLineBreakBytes;
    lines_.erase(begin, begin + count);
    lines_.insert(lines_.begin() + first, std::make_move_iterator(replacement.begin()),
                  std::make_move_iterator(replacement.end()));
    if (lines_.empty()) {
        lines_.emplace_back();
        bytesWithBreaks_ += kLineBreakBytes;
    }
}

std::vector<std::string> MemoLines::Split(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

}  // namespace platform
