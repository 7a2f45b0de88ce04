// The memo's talking edit operations, the 32,758-byte limit on every way in,
// and voice off.
#include "tests/editor/talking/TalkingForm.h"

#include <QClipboard>
#include <QMimeData>
#include <functional>

#include "platform/controls/Clipboard.h"

using testsupport::Said;
using testsupport::U8;

namespace {

// Checks the memo's editing commands from three sides: the spoken confirmation, the resulting text
// and selection, and the clipboard. A table runs the Talk operations on "abc", while MemoLimitTest
// fills the memo to within a few bytes of its limit and then tries typing, input method text and
// pastes. The last tests send Ctrl+letters and work with voice off, using the edit as well.
// Positions and lengths are bytes of code page 932, and the system clipboard is shared by all the
// tests, so each one that reads it sets it first.
struct EditOperationCase
{
    const char* name;
    void (ZMemo::*operation)();
    int selStart, selLength;  // in "abc"
    const char* clipboardBefore;  // nullptr: an empty clipboard
    std::u8string_view said;
    const char* textAfter;
    int selStartAfter, selLengthAfter;
    const char* clipboardAfter;  // nullptr: still empty
};

// The confirmation is spoken even when nothing was there to cut, copy or paste. Clear empties the
// whole memo whatever is selected, and cut or copy without a selection leaves the clipboard as it
// was. A paste puts the caret after the new text: in "paste over the selection" four bytes go in
// at 1, so the caret ends at 5.
const EditOperationCase kOperations[] = {
    {"clear", &ZMemo::TalkClear, 1, 1, "z", u8"クリアしました", "", 0, 0, "z"},
    {"clear, nothing selected", &ZMemo::TalkClear, 0, 0, nullptr, u8"クリアしました", "", 0, 0,
     nullptr},
    {"cut", &ZMemo::TalkCutToClipboard, 1, 1, "z", u8"クリップボードへカットしました", "ac", 1, 0,
     "b"},
    {"cut, nothing selected", &ZMemo::TalkCutToClipboard, 1, 0, "z",
     u8"クリップボードへカットしました", "abc", 1, 0, "z"},
    {"copy", &ZMemo::TalkCopyToClipboard, 0, 2, nullptr, u8"クリップボードへコピーしました", "abc",
     0, 2, "ab"},
    {"copy, nothing selected", &ZMemo::TalkCopyToClipboard, 2, 0, "z",
     u8"クリップボードへコピーしました", "abc", 2, 0, "z"},
    {"paste over the selection", &ZMemo::TalkPasteFromClipboard, 1, 1, "x\r\ny",
     u8"クリップボードから張り付ました", "ax\r\nyc", 5, 0, "x\r\ny"},
    {"paste at the caret", &ZMemo::TalkPasteFromClipboard, 3, 0, "z",
     u8"クリップボードから張り付ました", "abcz", 4, 0, "z"},
    {"paste, empty clipboard", &ZMemo::TalkPasteFromClipboard, 1, 1, nullptr,
     u8"クリップボードから張り付ました", "abc", 1, 1, nullptr},
    {"select all", &ZMemo::TalkSelectAll, 1, 0, nullptr, u8"すべてを選択しました", "abc", 0, 3,
     nullptr},
};

// GoogleTest finds this overload by argument type and prints a failing row by its name instead of
// dumping the struct's bytes.
void PrintTo(const EditOperationCase& c, std::ostream* os)
{
    *os << c.name;
}

class TalkingEditOperationTest : public TalkingFormTest,
                                 public ::testing::WithParamInterface<EditOperationCase>
{ };

// The text goes in before the selection, which is a range within it, and the transcript is cleared
// last so that the operation's own message is the only one compared.
TEST_P(TalkingEditOperationTest, DoesTheOperationThenConfirmsIt)
{
    const EditOperationCase& c = GetParam();
    ZMemo* memo = form->Memo1;
    Focus(memo);
    // The clipboard outlives a single row, so a row that wants it empty has to clear what an
    // earlier one left there.
    if (c.clipboardBefore)
        platform::Clipboard().SetAsText(c.clipboardBefore);
    else
        QApplication::clipboard()->clear();
    memo->SetText("abc");
    memo->SetSelStart(c.selStart);
    memo->SetSelLength(c.selLength);
    transcript.clear();

    (memo->*c.operation)();

    EXPECT_TRUE(Said(transcript.take(), {c.said}));
    EXPECT_EQ(memo->Text(), c.textAfter);
    EXPECT_EQ(memo->SelStart(), c.selStartAfter);
    EXPECT_EQ(memo->SelLength(), c.selLengthAfter);
    // A null clipboardAfter cannot be compared as a string, so for those rows HasText is the whole
    // check.
    EXPECT_EQ(platform::Clipboard().HasText(), c.clipboardAfter != nullptr);
    if (c.clipboardAfter) {
        EXPECT_EQ(platform::Clipboard().AsText(), c.clipboardAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, TalkingEditOperationTest, ::testing::ValuesIn(kOperations));

class MemoLimitTest : public TalkingFormTest
{
protected:
    // Every 'a' is one byte, so `bytes` is also the length and the caret position at the end. The
    // transcript is cleared last, which leaves only the speech of the key or paste that follows.
    void Fill(int bytes)
    {
        Focus(form->Memo1);
        form->Memo1->SetText(std::string(std::size_t(bytes), 'a'));
        form->Memo1->SetSelStart(bytes);
        transcript.clear();
    }
};

// What the limit refuses is not spoken as typed: "これ以上入りません"
// takes the character's place.
TEST_F(MemoLimitTest, TypingPastTheLimitInsertsNothingAndSaysSo)
{
    ZMemo* memo = form->Memo1;
    const std::string full = U8(u8"これ以上入りません");
    // A character goes in whole or not at all. At 32757 one byte is free, so "b" fits, but あ and
    // the line break need two each and would reach 32759; both are refused and the length stays
    // 32757.
    struct
    {
        const char* name;
        int filled;
        std::function<void()> type;
        int lengthAfter;
        std::vector<std::string> said;
    } cases[] = {
        {"the last byte fits", 32757, [&] { Press(memo, Qt::Key_B); }, 32758, {"b"}},
        {"a byte past the limit", 32758, [&] { Press(memo, Qt::Key_B); }, 32758, {full}},
        {"a double-byte character over the last byte",
         32757,
         [&] { Type(memo, u8"あ"); },
         32757,
         {full}},
        {"Return's two bytes", 32757, [&] { Press(memo, Qt::Key_Return); }, 32757, {full}},
        {"Tab", 32758, [&] { Press(memo, Qt::Key_Tab); }, 32758, {full}},
        {"Backspace at the limit",
         32758,
         [&] { Press(memo, Qt::Key_Backspace); },
         32757,
         {"a", ""}},
        {"an input method's text, up to the limit",
         32754,
         [&] {
             // A commit is taken character by character, not as one block: from 32754, 日 and 本
             // bring the length to 32758, and only 語 is refused and replaced by the message.
             QInputMethodEvent commit;
             commit.setCommitString(QString::fromUtf8(u8"日本語"));
             QApplication::sendEvent(memo, &commit);
         },
         32758,
         {U8(u8"日"), U8(u8"本"), full}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.filled);
        c.type();
        EXPECT_EQ(memo->Lines().TextLength(), c.lengthAfter);
        // Text() is in code page 932, so its size counts bytes and has to agree with the length
        // the lines report, double-byte characters included.
        EXPECT_EQ(int(memo->Text().size()), c.lengthAfter);
        EXPECT_EQ(transcript.take(), c.said);
    }
}

TEST_F(MemoLimitTest, APasteThatWouldPassTheLimitInsertsNothingAndSaysSo)
{
    ZMemo* memo = form->Memo1;
    // This leaves room for two bytes. Unlike an input method's text, a paste is refused as a
    // whole: "xyz" leaves no "xy" behind, while "xy" alone fits exactly.
    Fill(32756);
    platform::Clipboard().SetAsText("xyz");
    memo->TalkPasteFromClipboard();
    EXPECT_EQ(memo->Text(), std::string(32756, 'a'));
    EXPECT_TRUE(Said(transcript.take(), {u8"これ以上入りません"}));
    platform::Clipboard().SetAsText("xy");
    memo->TalkPasteFromClipboard();
    EXPECT_EQ(memo->Text(), std::string(32756, 'a') + "xy");
    EXPECT_TRUE(Said(transcript.take(), {u8"クリップボードから張り付ました"}));
    Fill(32756);
    platform::Clipboard().SetAsText("xyz");

    Press(memo, Qt::Key_Insert, Qt::ShiftModifier);  // the standard paste key
    EXPECT_EQ(memo->Lines().TextLength(), 32756);

    platform::Clipboard().SetAsText("x\r\n");  // a line break takes two bytes
    memo->PasteFromClipboard();
    EXPECT_EQ(memo->Lines().TextLength(), 32756);

    // Replacing a selection counts what it removes.
    memo->SetSelStart(0);
    memo->SetSelLength(1);
    platform::Clipboard().SetAsText("xyz");
    memo->PasteFromClipboard();
    // One selected byte goes and three come in: 32756 - 1 + 3 = 32758, exactly the limit.
    EXPECT_EQ(memo->Lines().TextLength(), 32758);
    EXPECT_EQ(memo->Text().substr(0, 4), "xyza");

    // Qt's own way in (drop, the mouse's paste) takes the same path.
    memo->SetSelStart(5);
    // The memo is already full here, so none of the four characters may go in.
    QApplication::clipboard()->setText(QStringLiteral("more"));
    memo->paste();
    EXPECT_EQ(memo->Lines().TextLength(), 32758);
}

// No control character but Tab and the line break gets into the edit or
// the memo: not from a Ctrl+letter that is no command, not from a paste.
TEST_F(TalkingFormTest, NoControlCharacterIsInsertedButTabAndTheLineBreak)
{
    // The cast matters where char is signed: bytes from 0x80 up, which are normal in code page 932
    // text, would otherwise be negative and count as control characters.
    const auto controlBytes = [](const std::string& text) {
        std::string found;
        for (char c : text)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n')
                found += c;
        return found;
    };
    // Set once for both controls, so the earlier letters, Ctrl+C and Ctrl+X among them, must leave
    // this text in place until V is reached in each.
    QApplication::clipboard()->setText(QStringLiteral("p\x01q\x1B\tr"));
    const std::pair<QWidget*, std::function<std::string()>> controls[] = {
        {form->Edit1, [&] { return form->Edit1->Text(); }},
        {form->Memo1, [&] { return form->Memo1->Text(); }},
    };
    for (const auto& [control, text] : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        // Focus and text are set anew for each letter, because some of these keys are commands
        // that change the text or the selection.
        for (int letter = Qt::Key_A; letter <= Qt::Key_Z; ++letter) {
            SCOPED_TRACE(char(letter));
            Focus(control);
            if (control == form->Edit1)
                form->Edit1->SetText("ab");
            else
                form->Memo1->SetText("ab");
            Press(control, Qt::Key(letter), Qt::ControlModifier);
            EXPECT_EQ(controlBytes(text()), "");
            if (letter == Qt::Key_V) {
                // Searches instead of comparing the whole text, so the check does not depend on
                // where in "ab" the paste lands.
                EXPECT_NE(text().find("pq\tr"), std::string::npos) << "pasted, but for 01 and 1B";
            }
        }
    }
}

TEST_F(TalkingFormTest, WithVoiceOffTheSameKeysAreSwallowedAndNothingIsSpoken)
{
    // SetUp turned voice on, so it goes off here while the engine stays loaded; the silence comes
    // from the switch and not from a missing engine.
    speech::SetVoiceEnabled(false);
    ZEdit* edit = form->Edit1;
    Focus(edit);
    edit->SetText(Sj(u8"あい"));
    // Two bytes in is the place between あ and い; Right then moves over い's two bytes to 4.
    edit->SetSelStart(2);
    Press(edit, Qt::Key_Up);
    EXPECT_EQ(KeyDownSeen(), Raised::Swallowed);
    Press(edit, Qt::Key_Down);
    EXPECT_EQ(KeyDownSeen(), Raised::Swallowed);
    EXPECT_EQ(edit->SelStart(), 2);
    Press(edit, Qt::Key_Right);
    EXPECT_EQ(edit->SelStart(), 4);

    ZMemo* memo = form->Memo1;
    Focus(memo);
    memo->SetText("abc\r\nde");
    memo->SetSelStart(1);
    Press(memo, Qt::Key_Right, Qt::ControlModifier);
    Press(memo, Qt::Key_Left, Qt::ControlModifier);
    // Checked after both keys, so this shows that the pair together leaves the caret where it was.
    EXPECT_EQ(memo->SelStart(), 1);
    Press(memo, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(memo->SelLength(), 1);
    // Replaces the "b" that Shift+Right selected, which gives "aあc" on the first line.
    Type(memo, u8"あ");
    memo->TalkSelectAll();
    form->OkButton->Click();

    // Reads the raw record, where other lines may still appear. Searching backwards from position
    // 0 can match only at the start, so this is a prefix test for SPEAK.
    for (const std::string& line : transcript.lines())
        EXPECT_EQ(line.rfind("SPEAK", 0), std::string::npos) << line;
    EXPECT_EQ(memo->Text(), Sj(u8"aあc\r\nde"));
    EXPECT_EQ(form->ModalResult(), platform::mrOk);
}

}  // namespace
