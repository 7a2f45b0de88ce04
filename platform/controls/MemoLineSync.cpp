// How a memo's code page 932 lines follow the edits of its Qt document:
// unedited text keeps its bytes, and a line whose bytes read otherwise is
// shown as they read.
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/controls/Memo.h"
#include "platform/controls/TextPositions.h"
#include "platform/system/Cp932.h"

namespace platform {

namespace {

bool IsRawLeadByte(QChar c)
{
    const char16_t u = c.unicode();
    return u >= kRawByteBase + 0x80 && u <= kRawByteBase + 0xFF
        && IsLeadByte(static_cast<unsigned char>(u - kRawByteBase));
}

// A line's new bytes: the characters it shares with its old text at the
// start and at the end keep their old bytes (an undecodable byte or a code
// of a character that cp932 has twice stays as it was); only the changed
// middle is encoded anew, after the lone lead byte it may follow.
std::string MergeLine(const std::string& oldBytes, const QString& text)
{
    const QString oldText = FromCp932(oldBytes);
    qsizetype prefix, suffix;
    CommonEnds(oldText, text, prefix, suffix);
    std::size_t prefixBytes = 0;
    for (qsizetype i = 0; i < prefix; ++i)
        prefixBytes += std::size_t(Cp932Width(oldText[i].unicode()));
    std::size_t suffixBytes = 0;
    for (qsizetype i = oldText.size() - suffix; i < oldText.size(); ++i)
        suffixBytes += std::size_t(Cp932Width(oldText[i].unicode()));
    const QString middle = text.mid(prefix, text.size() - prefix - suffix);
    const bool afterLoneLead = prefix > 0 && IsRawLeadByte(oldText[prefix - 1]);
    const std::string middleBytes = afterLoneLead
        ? ToCp932Lossless(oldText[prefix - 1] + middle).substr(1)
        : ToCp932Lossless(middle);
    return oldBytes.substr(0, prefixBytes) + middleBytes
        + oldBytes.substr(oldBytes.size() - suffixBytes);
}

// A line's bytes for the block text `text`, and whether they read back as
// that text. They may not: a kept lone lead byte and a byte typed after it
// form a character ("81" and "A" are "、"), which the memo then shows.
std::string LineBytes(const std::string* oldBytes, const QString& text, bool& readsBack)
{
    std::string bytes = oldBytes ? MergeLine(*oldBytes, text) : ToCp932Lossless(text);
    readsBack = FromCp932(bytes) == text;
    if (!readsBack && oldBytes) {
        // Encoded whole, every character after a lone lead byte takes a code
        // that does not pair with it, where it has one.
        std::string whole = ToCp932Lossless(text);
        if (FromCp932(whole) == text) {
            readsBack = true;
            return whole;
        }
    }
    return bytes;
}

// The bytes of the blocks from `first` to `last`, which replace `oldCount`
// lines of `old` from `oldFirst`. The first block continues the first old
// line and the last block the last one (an edit inside a line, a line split
// or joined); blocks between pair with old lines only when the count stays.
// `misread` gets the index, from `first`, of every block whose bytes read
// as another text.
std::vector<std::string> EncodeBlocks(const QTextBlock& first, const QTextBlock& last,
                                      const MemoLines& old, int oldFirst, int oldCount,
                                      std::vector<int>& misread)
{
    std::vector<QString> texts;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        texts.push_back(block.text());
        if (block == last)
            break;
    }
    const int count = int(texts.size());
    std::vector<std::string> lines;
    lines.reserve(texts.size());
    for (int i = 0; i < count; ++i) {
        int oldIndex = -1;
        if (count == oldCount)
            oldIndex = oldFirst + i;
        else if (i == 0 && oldCount > 0)
            oldIndex = oldFirst;
        else if (i == count - 1 && oldCount > 0)
            oldIndex = oldFirst + oldCount - 1;
        bool readsBack = true;
        lines.push_back(
            LineBytes(oldIndex >= 0 ? &old.Line(oldIndex) : nullptr, texts[size_t(i)], readsBack));
        if (!readsBack)
            misread.push_back(i);
    }
    return lines;
}

}  // namespace

void TMemo::SyncLines(int position, int, int charsAdded)
{
    // The blocks from the one at `position` to the one at the end of the new
    // text replace as many old lines as keep the line count equal to the
    // block count; every block outside that range is as it was. Unedited
    // text encodes back to the bytes it was read from.
    const QTextDocument* doc = document();
    QTextBlock first = doc->findBlock(position);
    if (!first.isValid())
        first = doc->lastBlock();
    QTextBlock last = doc->findBlock(position + charsAdded);
    if (!last.isValid())
        last = doc->lastBlock();
    const int firstLine = first.blockNumber();
    const int newLines = last.blockNumber() - firstLine + 1;
    const int oldLines = newLines - (doc->blockCount() - lines_.LineCount());
    std::vector<int> misread;
    if (oldLines < 0 || firstLine + oldLines > lines_.LineCount()) {
        // No range the document reports looks like this: take every line.
        lines_.Replace(0, lines_.LineCount(),
                       EncodeBlocks(doc->firstBlock(), doc->lastBlock(), lines_, 0,
                                    lines_.LineCount(), misread));
    } else {
        lines_.Replace(firstLine, oldLines,
                       EncodeBlocks(first, last, lines_, firstLine, oldLines, misread));
        for (int& line : misread)
            line += firstLine;
    }
    if (!settingText_)
        misread_.insert(misread_.end(), misread.begin(), misread.end());
}

void TMemo::RereadLines()
{
    // Runs once the edit is complete (the document reports the change
    // before it is). The corrections join the edit's undo step, so that
    // undoing it returns to the text before the edit, which read back.
    if (misread_.empty() || rereading_)
        return;
    const QScopedValueRollback<bool> rereading(rereading_, true);
    std::vector<int> lines;
    lines.swap(misread_);
    QTextCursor cursor(document());
    cursor.joinPreviousEditBlock();
    for (int line : lines) {
        const QTextBlock block = document()->findBlockByNumber(line);
        if (!block.isValid())
            continue;
        // Only the part that reads otherwise is replaced: a caret after it
        // stays after it.
        const QString shown = block.text();
        const QString bytesText = FromCp932(lines_.Line(line));
        qsizetype prefix, suffix;
        CommonEnds(shown, bytesText, prefix, suffix);
        cursor.setPosition(block.position() + int(prefix));
        cursor.setPosition(block.position() + int(shown.size() - suffix), QTextCursor::KeepAnchor);
        cursor.insertText(bytesText.mid(prefix, bytesText.size() - prefix - suffix));
    }
    cursor.endEditBlock();
    misread_.clear();  // what a line's own bytes show reads back as itself
}

}  // namespace platform
