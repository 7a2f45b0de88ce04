// The memo's text as code page 932 bytes, one string per line, kept beside
// the Qt document that shows it. Lines that were never edited keep the bytes
// they were set with. Positions are byte offsets with every line break
// counted as CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/Strings.h"

namespace platform {

// Bytes that every line break counts for in offsets and lengths: CR LF.
constexpr int kLineBreakBytes = 2;

class MemoLines : public TStrings
{
public:
    MemoLines();

    // The lines as the editor counts them: an empty last line is not one.
    int Count() const override;
    // Line i cut to 255 bytes (a short string); "" past the end.
    std::string Get(int i) const override;

    // Every line, an empty last one included; at least 1.
    int LineCount() const { return int(lines_.size()); }
    // The whole line; "" past the end.
    const std::string& Line(int i) const
    {
        return i >= 0 && i < LineCount() ? lines_[std::size_t(i)] : empty_;
    }
    // Bytes of the whole line; 0 past the end.
    int LineLength(int i) const { return int(Line(i).size()); }
    // Offset of line i's first byte: the lines before it with their CR LF.
    int LineStart(int i) const;
    // The line holding byte offset `offset` (an offset inside a CR LF counts
    // for the line it ends) and the offset's column in it.
    void LineOfOffset(int offset, int& line, int& column) const;

    // Bytes of the whole text, line breaks as CR LF.
    int TextLength() const { return bytesWithBreaks_ - kLineBreakBytes; }
    std::string Text() const;
    // The bytes from `start` to `end` (offsets as above).
    std::string Range(int start, int end) const;

    // Replaces lines [first, first + count) with `replacement`.
    void Replace(int first, int count, std::vector<std::string> replacement);

    // A text's lines: CR LF, a lone CR or a lone LF ends a line; the text
    // ends at its first NUL byte.
    static std::vector<std::string> Split(std::string_view text);

private:
    static inline const std::string empty_;
    std::vector<std::string> lines_;
    // Every line's bytes plus a CR LF for each (the last line has none).
    int bytesWithBreaks_ = kLineBreakBytes;
};

}  // namespace platform
