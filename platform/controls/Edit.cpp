#include "platform/controls/Edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>

#include "platform/controls/Clipboard.h"
#include "platform/controls/TextPositions.h"
#include "platform/system/Cp932.h"

namespace platform {

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { emit OnChange(); });
}

std::string TEdit::Text() const
{
    return ToCp932Lossless(text());
}

void TEdit::SetText(const std::string& text)
{
    setText(FromCp932(text));
}

int TEdit::SelStartChars() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int TEdit::SelStart() const
{
    return BytesOfPrefix(text(), SelStartChars());
}

void TEdit::SetSelStart(int bytes)
{
    setCursorPosition(CharsInBytes(text(), bytes));
}

int TEdit::SelLength() const
{
    return hasSelectedText() ? int(ToCp932Lossless(selectedText()).size()) : 0;
}

void TEdit::SetSelLength(int bytes)
{
    const QString all = text();
    const int start = SelStartChars();
    const int startBytes = BytesOfPrefix(all, start);
    const int end = CharsInBytes(all, startBytes + std::max(bytes, 0));
    setSelection(start, end - start);
}

std::string TEdit::SelText() const
{
    return ToCp932Lossless(selectedText());
}

void TEdit::SelectAll()
{
    selectAll();
}

void TEdit::ClearSelection()
{
    if (hasSelectedText())
        ReplaceSelection({});
}

void TEdit::CutToClipboard()
{
    if (!hasSelectedText())
        return;
    CopyToClipboard();
    ReplaceSelection({});
}

void TEdit::CopyToClipboard()
{
    if (hasSelectedText())
        Clipboard().SetAsText(SelText());
}

void TEdit::PasteFromClipboard()
{
    InsertText(MimeText(QApplication::clipboard()->mimeData()));
}

void TEdit::InsertText(const QString& text)
{
    // One line: what follows a line break is not taken, as a single-line
    // edit control of the platform does.
    const QString taken = WithoutControlChars(text);
    const qsizetype lineEnd = taken.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    ReplaceSelection(lineEnd < 0 ? taken : taken.left(lineEnd));
}

void TEdit::ReplaceSelection(const QString& text)
{
    const int from = SelStartChars();
    ReplaceRange(from, from + int(selectedText().size()), text);
}

void TEdit::ReplaceRange(int from, int to, const QString& text)
{
    // A kept lone lead byte and a byte after it may form a character once
    // the text is changed: the edit then shows that character, as Text()
    // reads the bytes. The change is made as one replacement, one undo step.
    const QString shown = this->text();
    QString changed = shown;
    changed.replace(from, to - from, text);
    const QString read = FromCp932(ToCp932Lossless(changed));
    const int caretBytes = BytesOfPrefix(changed, from + int(text.size()));
    qsizetype prefix, suffix;
    CommonEnds(shown, read, prefix, suffix);
    if (prefix == shown.size() && prefix == read.size())
        return;
    setSelection(int(prefix), int(shown.size() - suffix - prefix));
    insert(read.mid(prefix, read.size() - prefix - suffix));
    setCursorPosition(CharsInBytes(read, caretBytes));
}

bool TEdit::WantsKey(WORD Key, TShiftState) const
{
    return Key >= VK_LEFT && Key <= VK_DOWN;
}

void TEdit::StandardKeyDown(WORD Key, TShiftState Shift, const QKeyEvent& event)
{
    // A single-line edit moves along its line for Up and Down as well.
    const bool back = Key == VK_LEFT || Key == VK_UP;
    const bool forward = Key == VK_RIGHT || Key == VK_DOWN;
    if ((back || forward) && IsCaretKey(Key, Shift) && !(Shift & ssCtrl)) {
        StepCaret(forward, Shift & ssShift);
        return;
    }
    if (IsCaretKey(Key, Shift)) {
        int qtKey = event.key();
        if (Key == VK_UP)
            qtKey = Qt::Key_Left;
        else if (Key == VK_DOWN)
            qtKey = Qt::Key_Right;
        QKeyEvent caret(QEvent::KeyPress, qtKey,
                        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
        QLineEdit::keyPressEvent(&caret);
        return;
    }
    if (RunEditCommandKey(Key, Shift))
        return;
    if (Key == VK_DELETE)
        DeleteChar(true);
}

void TEdit::StepCaret(bool forward, bool extend)
{
    if (hasSelectedText() && !extend) {
        // Left and Right leave a selection at its start and its end.
        setCursorPosition(forward ? selectionEnd() : selectionStart());
        return;
    }
    const QString all = text();
    const std::string bytes = ToCp932Lossless(all);
    const int position = cursorPosition();
    int anchor = position;
    if (hasSelectedText())
        anchor = position == selectionStart() ? selectionEnd() : selectionStart();
    const int to =
        forward ? NextCharIn(all, bytes, position) : PreviousCharIn(all, bytes, position);
    if (extend)
        setSelection(anchor, to - anchor);
    else
        setCursorPosition(to);
}

void TEdit::DeleteChar(bool forward)
{
    if (!hasSelectedText()) {
        const QString all = text();
        const std::string bytes = ToCp932Lossless(all);
        const int position = cursorPosition();
        const int to =
            forward ? NextCharIn(all, bytes, position) : PreviousCharIn(all, bytes, position);
        if (to != position)
            ReplaceRange(std::min(position, to), std::max(position, to), {});
        return;
    }
    ReplaceSelection({});
}

void TEdit::StandardKeyPress(TChar Key)
{
    switch (Key) {
    case VK_BACK:
        DeleteChar(false);
        return;
    default:
        break;
    }
    if (RunEditCommandChar(Key))
        return;
    if (IsPrintableChar(Key))
        ReplaceSelection(FromCp932(CharBytes(Key)));
}

void TEdit::dragEnterEvent(QDragEnterEvent* event)
{
    if (MimeHasText(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TEdit::dragMoveEvent(QDragMoveEvent* event)
{
    if (MimeHasText(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TEdit::dropEvent(QDropEvent* event)
{
    if (!MimeHasText(event->mimeData())) {
        event->ignore();
        return;
    }
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    InsertText(MimeText(event->mimeData()));
    event->acceptProposedAction();
    setFocus(Qt::MouseFocusReason);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QClipboard* clipboard = QApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        InsertText(MimeText(clipboard->mimeData(QClipboard::Selection)));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        paste->disconnect();
        connect(paste, &QAction::triggered, this, &TEdit::PasteFromClipboard);
    }
    menu->popup(event->globalPos());
}

}  // namespace platform
