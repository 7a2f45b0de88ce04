// The clipboard and undo commands that the edit and the memo take from the
// keyboard alike: Shift+Delete cuts, Ctrl+Insert copies, Shift+Insert
// pastes, and the characters Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z.
#pragma once

#include "platform/forms/Keys.h"

namespace platform {

// The control codes of the edit commands, which edit controls take as
// characters.
enum EditChar : TChar { kCopyChar = 3, kPasteChar = 22, kCutChar = 24, kUndoChar = 26 };

class TEditCommands
{
public:
    virtual ~TEditCommands() = default;

    virtual void CutToClipboard() = 0;
    virtual void CopyToClipboard() = 0;
    virtual void PasteFromClipboard() = 0;
    virtual void Undo() = 0;

protected:
    // Runs the command of a key or a character; false, doing nothing, when
    // it is none.
    bool RunEditCommandKey(WORD Key, TShiftState Shift);
    bool RunEditCommandChar(TChar Key);
};

}  // namespace platform
