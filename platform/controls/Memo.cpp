#include "platform/controls/Memo.h"

#include <algorithm>
#include <climits>
#include <limits>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/controls/Clipboard.h"
#include "platform/controls/TextPositions.h"
#include "platform/system/Cp932.h"
#include "platform/system/SafeWrite.h"
#include "platform/system/TextFile.h"

namespace platform {

namespace {

// Line breaks of any kind as the document's own.
QString WithDocumentBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    return text;
}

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

int BytesOfDocumentText(const QString& text)
{
    int bytes = 0;
    for (QChar c : text)
        bytes += c == QChar('\n') ? kLineBreakBytes : Cp932Width(c.unicode());
    return bytes;
}

}  // namespace

TMemo::TMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    SetWordWrap(true);
    connect(document(), &QTextDocument::contentsChange, this, &TMemo::SyncLines);
    connect(document(), &QTextDocument::contentsChanged, this, &TMemo::RereadLines);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { emit OnChange(); });
    font_.OnChange = [this] { ApplyFont(); };
}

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

void TMemo::SetText(const std::string& text)
{
    std::vector<std::string> lines = MemoLines::Split(text);
    QString shown;
    bool firstLine = true;
    for (const std::string& line : lines) {
        if (!firstLine)
            shown += QChar('\n');
        shown += FromCp932(line);
        firstLine = false;
    }
    {
        // The lines are set from the bytes below, not read from the blocks.
        const QScopedValueRollback<bool> setting(settingText_, true);
        setPlainText(shown);
    }
    // The text's own bytes, not an encoding of what it shows.
    lines_.Replace(0, lines_.LineCount(), std::move(lines));
    moveCursor(QTextCursor::Start);
    document()->setModified(false);
}

DocumentText TMemo::LoadFromFile(const FilePath& path)
{
    // Unlimited, yet three times it (a UTF-8 file's longest) must not overflow.
    const std::size_t limit =
        maxLength_ > 0 ? std::size_t(maxLength_) : std::numeric_limits<std::size_t>::max() / 4;
    DocumentText document = ReadDocument(path, limit);
    SetText(document.text);
    return document;
}

void TMemo::SaveToFile(const FilePath& path, const TextFormat& format) const
{
    WriteFileSafely(path, EncodeDocument(Text(), format));
}

int TMemo::ByteOffsetOf(int position) const
{
    QTextBlock block = document()->findBlock(position);
    if (!block.isValid()) {
        block = document()->lastBlock();
        position = block.position() + block.length() - 1;
    }
    return lines_.LineStart(block.blockNumber())
        + BytesOfPrefix(block.text(), position - block.position());
}

int TMemo::PositionOf(int byteOffset) const
{
    int line = 0;
    int column = 0;
    lines_.LineOfOffset(byteOffset, line, column);
    const QTextBlock block = document()->findBlockByNumber(line);
    return block.position() + CharsInBytes(block.text(), column);
}

int TMemo::SelStart() const
{
    return ByteOffsetOf(textCursor().selectionStart());
}

void TMemo::SetSelStart(int bytes)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(PositionOf(bytes));
    setTextCursor(cursor);
}

int TMemo::SelLength() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return 0;
    return ByteOffsetOf(cursor.selectionEnd()) - ByteOffsetOf(cursor.selectionStart());
}

void TMemo::SetSelLength(int bytes)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    cursor.setPosition(PositionOf(ByteOffsetOf(start) + std::max(bytes, 0)),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

std::string TMemo::SelText() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return {};
    return lines_.Range(ByteOffsetOf(cursor.selectionStart()), ByteOffsetOf(cursor.selectionEnd()));
}

void TMemo::SetSelText(const std::string& text)
{
    InsertChecked(FromCp932(text.substr(0, text.find('\0'))));
}

void TMemo::ClearSelection()
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        RemoveSelected(cursor);
}

void TMemo::RemoveSelected(QTextCursor& cursor)
{
    // One edit block, which a rereading of its lines joins (RereadLines).
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void TMemo::CopyToClipboard()
{
    if (textCursor().hasSelection())
        Clipboard().SetAsText(SelText());
}

void TMemo::CutToClipboard()
{
    if (!textCursor().hasSelection())
        return;
    CopyToClipboard();
    ClearSelection();
}

void TMemo::PasteFromClipboard()
{
    PasteChecked();
}

bool TMemo::PasteChecked()
{
    const QString text = WithoutControlChars(MimeText(QApplication::clipboard()->mimeData()));
    return text.isEmpty() || InsertChecked(text);
}

bool TMemo::Fits(const QString& documentText) const
{
    const int result = lines_.TextLength() - SelLength() + BytesOfDocumentText(documentText);
    return maxLength_ <= 0 || result <= maxLength_;
}

bool TMemo::InsertChecked(const QString& text)
{
    const QString inserted = WithDocumentBreaks(text);
    if (!Fits(inserted)) {
        QApplication::beep();
        return false;
    }
    QTextCursor cursor = textCursor();
    // One edit block, which a rereading of its lines joins (RereadLines).
    cursor.beginEditBlock();
    cursor.insertText(inserted);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

void TMemo::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const std::pair<const char*, void (TMemo::*)()> commands[] = {
        {"edit-cut", &TMemo::CutToClipboard},
        {"edit-delete", &TMemo::ClearSelection},
        {"edit-paste", &TMemo::PasteFromClipboard},
    };
    for (const auto& [name, command] : commands) {
        if (QAction* action = menu->findChild<QAction*>(QLatin1String(name))) {
            action->disconnect();
            connect(action, &QAction::triggered, this, command);
        }
    }
    menu->popup(event->globalPos());
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const
{
    return MimeHasText(source);
}

void TMemo::insertFromMimeData(const QMimeData* source)
{
    const QString text = WithoutControlChars(MimeText(source));
    if (!text.isEmpty())
        InsertChecked(text);
}

QMimeData* TMemo::createMimeDataFromSelection() const
{
    return MimeFromText(SelText());
}

bool TMemo::Modified() const
{
    return document()->isModified();
}

void TMemo::SetModified(bool modified)
{
    document()->setModified(modified);
}

bool TMemo::WordWrap() const
{
    return lineWrapMode() != QPlainTextEdit::NoWrap;
}

void TMemo::SetWordWrap(bool on)
{
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // Japanese text has no spaces to break at.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void TMemo::SetColor(TColor color)
{
    color_ = color;
    ApplyColor();
}

void TMemo::ApplyColor()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, ToQColor(color_));
    setPalette(palette);
}

void TMemo::ApplyFont()
{
    setFont(font_.ToQFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, font_.QtColor());
    setPalette(palette);
}

int TMemo::TextRoom() const
{
    if (maxLength_ <= 0)
        return INT_MAX;
    return std::max(maxLength_ - (lines_.TextLength() - SelLength()), 0);
}

QRect TMemo::CaretRect() const
{
    const QRect caret = cursorRect();
    return caret.translated(viewport()->mapTo(this, QPoint(0, 0)));
}

bool TMemo::WantsKey(WORD Key, TShiftState) const
{
    if (Key >= VK_LEFT && Key <= VK_DOWN)
        return true;
    if (Key == VK_RETURN)
        return true;
    return Key == VK_TAB && wantTabs_;
}

void TMemo::StandardKeyDown(WORD Key, TShiftState Shift, const QKeyEvent& event)
{
    if ((Key == VK_LEFT || Key == VK_RIGHT) && IsCaretKey(Key, Shift) && !(Shift & ssCtrl)) {
        StepCaret(Key == VK_RIGHT, Shift & ssShift);
        return;
    }
    if (IsCaretKey(Key, Shift)) {
        QKeyEvent caret = CaretKeyEvent(event);
        QPlainTextEdit::keyPressEvent(&caret);
        return;
    }
    if (RunEditCommandKey(Key, Shift))
        return;
    if (Key == VK_DELETE)
        DeleteChar(true);
}

int TMemo::NextCharPosition(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    const int inBlock = position - block.position();
    if (inBlock >= block.length() - 1)
        return block.next().isValid() ? position + 1 : position;  // over the line break
    return block.position() + NextCharIn(block.text(), lines_.Line(block.blockNumber()), inBlock);
}

int TMemo::PreviousCharPosition(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    const int inBlock = position - block.position();
    if (inBlock <= 0)
        return std::max(position - 1, 0);  // over the line break
    return block.position()
        + PreviousCharIn(block.text(), lines_.Line(block.blockNumber()), inBlock);
}

void TMemo::StepCaret(bool forward, bool extend)
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection() && !extend) {
        // Left and Right leave a selection at its start and its end.
        cursor.setPosition(forward ? cursor.selectionEnd() : cursor.selectionStart());
    } else {
        const int from = cursor.position();
        cursor.setPosition(forward ? NextCharPosition(from) : PreviousCharPosition(from),
                           extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TMemo::DeleteChar(bool forward)
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        const int from = cursor.position();
        cursor.setPosition(forward ? NextCharPosition(from) : PreviousCharPosition(from),
                           QTextCursor::KeepAnchor);
    }
    RemoveSelected(cursor);
}

QString TMemo::CharText(TChar Key) const
{
    if (Key == VK_TAB)
        return wantTabs_ ? QStringLiteral("\t") : QString();
    if (Key == VK_RETURN)
        return QStringLiteral("\n");
    return IsPrintableChar(Key) ? FromCp932(CharBytes(Key)) : QString();
}

bool TMemo::CharFits(TChar Key) const
{
    const QString text = CharText(Key);
    return text.isEmpty() || Fits(text);
}

void TMemo::StandardKeyPress(TChar Key)
{
    if (Key == VK_BACK) {
        DeleteChar(false);
        return;
    }
    if (RunEditCommandChar(Key))
        return;
    if (const QString text = CharText(Key); !text.isEmpty())
        InsertChecked(text);
}

}  // namespace platform
