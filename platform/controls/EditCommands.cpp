#include "platform/controls/EditCommands.h"

namespace platform {

bool TEditCommands::RunEditCommandKey(WORD Key, TShiftState Shift)
{
    if (Key == VK_DELETE && Shift == ssShift) {
        CutToClipboard();
        return true;
    }
    if (Key == VK_INSERT && Shift == ssCtrl) {
        CopyToClipboard();
        return true;
    }
    if (Key == VK_INSERT && Shift == ssShift) {
        PasteFromClipboard();
        return true;
    }
    return false;
}

bool TEditCommands::RunEditCommandChar(TChar Key)
{
    switch (Key) {
    case kCopyChar:
        CopyToClipboard();
        return true;
    case kPasteChar:
        PasteFromClipboard();
        return true;
    case kCutChar:
        CutToClipboard();
        return true;
    case kUndoChar:
        Undo();
        return true;
    default:
        return false;
    }
}

}  // namespace platform
