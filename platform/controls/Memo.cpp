// TMemo: its text and bytes, positions, selection, clipboard, the checked
// insertion path and its look.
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

}  // namespace platform
