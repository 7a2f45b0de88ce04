#include "editor/talking/Zmemoc.h"

#include <algorithm>

#include "editor/speech/Speech.h"
#include "platform/forms/Conversion.h"
#include "platform/system/Cp932.h"
#include "platform/system/Dbcs.h"
#include "platform/system/Strings.h"

using namespace platform;

namespace {

const std::string kLineStart = FromUtf8(u8"行頭");
const std::string kLineEnd = FromUtf8(u8"行末");
const std::string kTextStart = FromUtf8(u8"ファイルの先頭");
const std::string kPreviousLine = FromUtf8(u8"前の行");
const std::string kTextEnd = FromUtf8(u8"ファイルの終わり");
const std::string kNextLine = FromUtf8(u8"次の行");
const std::string kJoinsNextLine = FromUtf8(u8"繰り上がり");
const std::string kCleared = FromUtf8(u8"クリアしました");
const std::string kCut = FromUtf8(u8"クリップボードへカットしました");
const std::string kCopied = FromUtf8(u8"クリップボードへコピーしました");
const std::string kPasted = FromUtf8(u8"クリップボードから張り付ました");
const std::string kAllSelected = FromUtf8(u8"すべてを選択しました");
const std::string kFull = FromUtf8(u8"これ以上入りません");

// The most bytes a document holds: what the editor saves it can open again.
constexpr int kDocumentMaxLength = 32758;

}  // namespace

ZMemo::ZMemo(QWidget* parent)
    : TMemo(parent)
{
    SetWordWrap(false);
    SetMaxLength(kDocumentMaxLength);
}

QString ZMemo::MyNameText() const
{
    return FromCp932(MyName);
}

void ZMemo::SetMyNameText(const QString& name)
{
    MyName = ShortString(ToCp932(name));
}

void ZMemo::DoEnter()
{
    TMemo::DoEnter();
    speech::Speak(MyName);
}

// Positions are measured with the lines' full lengths, so that the caret on
// or after a line longer than 255 bytes still has its real row and column.
void ZMemo::UpdateCaretPos()
{
    const int start = SelStart();
    if (start > INT16_MAX)
        return;  // past what a 16-bit position holds: keep the last one
    int row = 0;
    int column = 0;
    Lines().LineOfOffset(start, row, column);
    CaretRow = std::int16_t(row);
    CaretCol = std::int16_t(column);
}

void ZMemo::SpeakPosition()
{
    UpdateCaretPos();
    speech::Speak(IntToStr(CaretRow + 1) + ' ' + IntToStr(CaretCol + 1));
}

void ZMemo::SpeakCurrentLine()
{
    UpdateCaretPos();
    speech::Speak(Lines().Get(CaretRow));
}

void ZMemo::SpeakSelection()
{
    speech::Speak(ShortString(SelText()));
}

void ZMemo::SpeakCharBefore()
{
    UpdateCaretPos();
    SpeakCharBeforeCaret();
}

void ZMemo::SpeakCharAt()
{
    UpdateCaretPos();
    SpeakCharAtCaret();
}

bool ZMemo::AtTextStart()
{
    UpdateCaretPos();
    return CaretAtTextStart();
}

bool ZMemo::AtLineStart()
{
    UpdateCaretPos();
    return CaretAtLineStart();
}

bool ZMemo::AtLineEnd()
{
    UpdateCaretPos();
    return CaretAtLineEnd();
}

bool ZMemo::AtTextEnd()
{
    UpdateCaretPos();
    return CaretAtTextEnd();
}

// The character is taken from the whole line, never from outside it.
void ZMemo::SpeakCharBeforeCaret() const
{
    const std::string& line = Lines().Line(CaretRow);
    const char* at = line.c_str() + std::clamp<int>(CaretCol, 0, int(line.size()));
    speech::SpeakRange(AnsiPrev(line.c_str(), at), at);
}

void ZMemo::SpeakCharAtCaret() const
{
    const std::string& line = Lines().Line(CaretRow);
    const char* at = line.c_str() + std::clamp<int>(CaretCol, 0, int(line.size()));
    speech::SpeakRange(at, AnsiNext(at));
}

bool ZMemo::CaretAtTextStart() const
{
    return CaretCol == 0 && CaretRow == 0;
}

bool ZMemo::CaretAtLineStart() const
{
    return CaretCol == 0;
}

bool ZMemo::CaretAtLineEnd() const
{
    return Lines().LineLength(CaretRow) <= CaretCol;
}

bool ZMemo::CaretAtTextEnd() const
{
    return CaretRow == Lines().Count() - 1 && Lines().LineLength(CaretRow) == CaretCol;
}

// The character before the caret, then the boundary it stands at; the caret
// is located once for both.
void ZMemo::SpeakCharBeforeAndStart()
{
    UpdateCaretPos();
    SpeakCharBeforeCaret();
    if (CaretAtTextStart())
        speech::SpeakText(kTextStart.c_str());
    else if (CaretAtLineStart())
        speech::SpeakText(kPreviousLine.c_str());
}

// The character at the caret, then the end it stands at; the end of a line
// is named by the key (Right: the next line, Delete: the lines join).
void ZMemo::SpeakCharAtAndEnd(const std::string& lineEndWord)
{
    UpdateCaretPos();
    SpeakCharAtCaret();
    if (CaretAtTextEnd())
        speech::SpeakText(kTextEnd.c_str());
    else if (CaretAtLineEnd())
        speech::SpeakText(lineEndWord.c_str());
}

void ZMemo::KeyDown(WORD& Key, TShiftState Shift)
{
    switch (Key) {
    case VK_HOME:
        speech::SpeakText(kLineStart.c_str());
        break;
    case VK_END:
        speech::SpeakText(kLineEnd.c_str());
        break;
    case VK_LEFT:
        // Shift alone and Ctrl alone end here, without the inherited KeyDown.
        if (Shift == ssShift) {
            SpeakSelection();
            return;
        }
        if (Shift == ssCtrl) {
            SpeakPosition();
            Key = 0;
            return;
        }
        SpeakCharBeforeAndStart();
        break;
    case VK_RIGHT:
        if (Shift == ssShift) {
            SpeakSelection();
            return;
        }
        if (Shift == ssCtrl) {
            SpeakCurrentLine();
            Key = 0;
            return;
        }
        SpeakCharAtAndEnd(kNextLine);
        break;
    case VK_BACK:
        SpeakCharBeforeAndStart();
        break;
    case VK_DELETE:
        SpeakCharAtAndEnd(kJoinsNextLine);
        break;
    default:
        break;
    }
    TMemo::KeyDown(Key, Shift);
}

void ZMemo::KeyPress(TChar& Key)
{
    // A converted text's characters are heard as the commit, not one by one;
    // a character that the length limit will refuse is not heard as typed.
    if (!InConversionCommit()) {
        if (CharFits(Key))
            speech::SpeakChar(Key);
        else
            speech::SpeakText(kFull.c_str());
    }
    TMemo::KeyPress(Key);
}

void ZMemo::TalkClear()
{
    Clear();
    speech::SpeakText(kCleared.c_str());
}

void ZMemo::TalkCutToClipboard()
{
    CutToClipboard();
    speech::SpeakText(kCut.c_str());
}

void ZMemo::TalkCopyToClipboard()
{
    CopyToClipboard();
    speech::SpeakText(kCopied.c_str());
}

void ZMemo::TalkPasteFromClipboard()
{
    speech::SpeakText(PasteChecked() ? kPasted.c_str() : kFull.c_str());
}

void ZMemo::TalkSelectAll()
{
    SelectAll();
    speech::SpeakText(kAllSelected.c_str());
}
