// A memo's standard handling of keys and characters: which keys it wants,
// caret steps and deletion by the line's characters, and typed text.
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

#include "platform/controls/Memo.h"
#include "platform/controls/TextPositions.h"
#include "platform/system/Cp932.h"

namespace platform {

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
