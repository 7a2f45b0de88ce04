// The document memo under arbitrary bytes and edits: after every step its
// line model reads as what the document shows, the text stays within its
// limit, the selection within the text, and the caret's line and column
// (and the characters at and before it) within their line.
#include "FuzzInput.h"
#include "QtApplication.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <cstdint>

#include "editor/talking/Zmemoc.h"
#include "platform/controls/Clipboard.h"
#include "platform/forms/Keys.h"
#include "platform/system/Cp932.h"
#include "platform/system/Dbcs.h"

using namespace platform;

namespace {

constexpr int kMaxLength = 32758;

std::string Describe(const ZMemo& memo, const std::string& steps)
{
    return "steps: " + steps + "\ntext: " + fuzz::Escaped(memo.Text());
}

void CheckModel(const ZMemo& memo, const std::string& steps)
{
    const QTextDocument* document = memo.document();
    const MemoLines& lines = memo.Lines();
    FUZZ_CHECK(lines.LineCount() == document->blockCount(), Describe(memo, steps));
    int length = -kLineBreakBytes;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        const std::string& line = lines.Line(block.blockNumber());
        FUZZ_CHECK(FromCp932(line) == block.text(),
                   Describe(memo, steps) + "\nline " + std::to_string(block.blockNumber())
                       + " shows as " + fuzz::Escaped(ToCp932Lossless(block.text())));
        FUZZ_CHECK(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos,
                   Describe(memo, steps));
        length += int(line.size()) + kLineBreakBytes;
    }
    FUZZ_CHECK(lines.TextLength() == length, Describe(memo, steps));
    FUZZ_CHECK(memo.Text().size() == std::size_t(length), Describe(memo, steps));
}

void CheckSelection(const ZMemo& memo, const std::string& steps)
{
    const int start = memo.SelStart(), length = memo.SelLength();
    FUZZ_CHECK(start >= 0 && length >= 0 && start + length <= memo.Lines().TextLength(),
               Describe(memo, steps));
    FUZZ_CHECK(memo.SelText() == memo.Lines().Range(start, start + length), Describe(memo, steps));
}

void CheckCaret(ZMemo& memo, const std::string& steps)
{
    memo.UpdateCaretPos();
    const int start = memo.SelStart();
    if (start > INT16_MAX)
        return;  // the caret keeps its last position there
    const MemoLines& lines = memo.Lines();
    const int row = memo.CaretRow, column = memo.CaretCol;
    FUZZ_CHECK(row >= 0 && row < lines.LineCount(), Describe(memo, steps));
    FUZZ_CHECK(column >= 0 && column <= lines.LineLength(row), Describe(memo, steps));
    FUZZ_CHECK(lines.LineStart(row) + column == start, Describe(memo, steps));
    const std::string& line = lines.Line(row);
    const char* at = line.c_str() + column;
    const char* before = AnsiPrev(line.c_str(), at);
    const char* after = AnsiNext(at);
    FUZZ_CHECK(before >= line.c_str() && at - before <= 2 && (column == 0 || before < at),
               Describe(memo, steps));
    FUZZ_CHECK(after <= line.c_str() + line.size() && after - at <= 2
                   && (column == int(line.size()) || after > at),
               Describe(memo, steps));
}

// A character a key or an input method can give: printable ASCII, a
// half-width katakana, or a lead byte with a trail byte that pairs with it.
TChar TypedChar(fuzz::Input& input)
{
    const std::uint8_t first = input.Byte();
    if (IsLeadByte(first)) {
        std::uint8_t trail = 0x40 + input.Byte() % (0xFD - 0x40);
        if (trail == 0x7F)
            trail = 0x80;
        return TChar(first << 8 | trail);
    }
    if ((first >= 0x20 && first < 0x7F) || (first >= 0xA1 && first <= 0xDF))
        return first;
    return TChar('a' + first % 26);
}

void Key(ZMemo& memo, WORD key, Qt::Key qtKey, TShiftState shift)
{
    const Qt::KeyboardModifiers modifiers = shift & ssShift ? Qt::ShiftModifier : Qt::NoModifier;
    memo.StandardKeyDown(key, shift, QKeyEvent(QEvent::KeyPress, qtKey, modifiers));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartQtApplication(argc, argv);
    // Fonts are looked up once per process, on the first memo: not in a run.
    ZMemo memo;
    memo.SetText("a\x82\xA0");
    memo.document()->firstBlock().layout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    ZMemo memo;
    std::string steps = "set";
    memo.SetText(input.Bytes());
    CheckModel(memo, steps);
    for (int step = 0; step < 64 && !input.Empty(); ++step) {
        const int before = memo.Lines().TextLength();
        const int choice = input.Byte() % 12;
        steps += " " + std::to_string(choice);
        switch (choice) {
        case 0:
            memo.SetSelStart(input.Below(before + 1));
            break;
        case 1:
            memo.SetSelLength(input.Below(16));
            break;
        case 2:
            memo.StandardKeyPress(TypedChar(input));
            break;
        case 3:
            memo.StandardKeyPress(8);  // Backspace
            break;
        case 4:
            Key(memo, VK_DELETE, Qt::Key_Delete, 0);
            break;
        case 5:
            memo.StandardKeyPress(13);  // Return
            break;
        case 6:
            memo.SetSelText(input.Bytes());
            break;
        case 7:
            memo.ClearSelection();
            break;
        case 8:
            memo.undo();
            break;
        case 9:
            memo.redo();
            break;
        case 10: {
            const bool right = input.Byte() & 1;
            const TShiftState shift = input.Byte() & 1 ? TShiftState(ssShift) : 0u;
            Key(memo, right ? VK_RIGHT : VK_LEFT, right ? Qt::Key_Right : Qt::Key_Left, shift);
            break;
        }
        default:
            Clipboard().SetAsText(input.Bytes());
            memo.PasteFromClipboard();
            break;
        }
        CheckModel(memo, steps);
        if (before <= kMaxLength)
            FUZZ_CHECK(memo.Lines().TextLength() <= kMaxLength, Describe(memo, steps));
        CheckSelection(memo, steps);
        CheckCaret(memo, steps);
    }
    return 0;
}
