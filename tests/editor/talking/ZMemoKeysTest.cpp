// ZMemo's key table through real key events on a shown form: what is said,
// in order, whether OnKeyDown ran and saw the key, and the text and the
// selection afterwards (byte offsets, CR LF line breaks).
#include "tests/editor/talking/KeyModifiers.h"
#include "tests/editor/talking/TalkingForm.h"

using testsupport::Said;
using testsupport::U8;

namespace {

// One row of the key table: the memo's state, one input, and the speech, event, text and selection
// that must follow. Texts are written as UTF-8, but the offsets count the memo's own double-byte
// encoding: "あ" takes 2, half-width "ｱ" takes 1 and a line break takes 2.
struct MemoKeyCase
{
    const char* name;
    std::u8string_view text;
    // A caret without a selection has length 0. A selection is given by its first byte and its
    // length, which does not say at which end the caret stands.
    int selStart, selLength;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<std::u8string_view> said;
    // Raised::No marks the keys the memo answers before OnKeyDown can run, which are Left and
    // Right with Ctrl alone or Shift alone, and also the rows that enter text without a key.
    Raised raised;
    std::u8string_view textAfter;
    int selStartAfter, selLengthAfter;
    // The default lets key rows leave this field out. When it is filled, the test types it and
    // ignores `key`, which those rows set to Qt::Key_unknown.
    std::u8string_view typed = {};  // typed as text instead of `key`
};

const Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
// The offsets used below: a, b and c are at 0 to 2, CR LF at 3 and 4, d and e at 5 and 6, and the
// text ends at 7. The first line therefore ends at 3 and the second starts at 5, and a caret key
// crosses both bytes of the break in one step.
constexpr std::u8string_view T = u8"abc\r\nde";

// Longer than the 255 bytes the memo says of a line, so a test can tell the whole line from the
// part that is spoken.
const std::string kLongLine(300, 'x');

// Speech is worked out from the state before the key acts. Shift+Right with "c" selected says "c",
// then the selection grows from 1 byte to 3, taking CR and LF together. Crossing a line break or
// meeting an end of the text gives an empty utterance and then the message, and Backspace adds one
// more empty utterance at its end. Line and column count from 1, the column in bytes: offset 6 in
// "あ" CR LF "いう" is 2 bytes past the line start at 4, so Ctrl+Left says "2 3".
const MemoKeyCase kMemoKeyCases[] = {
    // The memo holds "abc" CR LF "de".
    {"Right at a line end",
     T,
     3,
     0,
     Qt::Key_Right,
     None,
     {u8"", u8"次の行"},
     Raised::WithKey,
     T,
     5,
     0},
    {"Ctrl+Left says line and column", T, 3, 0, Qt::Key_Left, Ctrl, {u8"1 4"}, Raised::No, T, 3, 0},
    {"Ctrl+Right says the line", T, 3, 0, Qt::Key_Right, Ctrl, {u8"abc"}, Raised::No, T, 3, 0},
    {"Delete at a line end",
     T,
     3,
     0,
     Qt::Key_Delete,
     None,
     {u8"", u8"繰り上がり"},
     Raised::WithKey,
     u8"abcde",
     3,
     0},
    {"Shift+Right with nothing selected",
     T,
     2,
     0,
     Qt::Key_Right,
     Shift,
     {u8""},
     Raised::No,
     T,
     2,
     1},
    {"Shift+Right says the selection before it",
     T,
     2,
     1,
     Qt::Key_Right,
     Shift,
     {u8"c"},
     Raised::No,
     T,
     2,
     3},
    {"Left at a line start",
     T,
     5,
     0,
     Qt::Key_Left,
     None,
     {u8"", u8"前の行"},
     Raised::WithKey,
     T,
     3,
     0},
    {"Backspace at a line start",
     T,
     5,
     0,
     Qt::Key_Backspace,
     None,
     {u8"", u8"前の行", u8""},
     Raised::WithKey,
     u8"abcde",
     3,
     0},
    {"Left inside a line", T, 2, 0, Qt::Key_Left, None, {u8"b"}, Raised::WithKey, T, 1, 0},
    {"Right inside a line", T, 1, 0, Qt::Key_Right, None, {u8"b"}, Raised::WithKey, T, 2, 0},
    {"Backspace inside a line",
     T,
     6,
     0,
     Qt::Key_Backspace,
     None,
     {u8"d", u8""},
     Raised::WithKey,
     u8"abc\r\ne",
     5,
     0},
    {"Delete inside a line",
     T,
     5,
     0,
     Qt::Key_Delete,
     None,
     {u8"d"},
     Raised::WithKey,
     u8"abc\r\ne",
     5,
     0},
    {"Shift+Left says the selection", T, 1, 2, Qt::Key_Left, Shift, {u8"bc"}, Raised::No, T, 1, 1},
    // The empty memo: its line count is 0, so it is never at the text's end.
    {"empty: Left",
     u8"",
     0,
     0,
     Qt::Key_Left,
     None,
     {u8"", u8"ファイルの先頭"},
     Raised::WithKey,
     u8"",
     0,
     0},
    {"empty: Right",
     u8"",
     0,
     0,
     Qt::Key_Right,
     None,
     {u8"", u8"次の行"},
     Raised::WithKey,
     u8"",
     0,
     0},
    {"empty: Delete",
     u8"",
     0,
     0,
     Qt::Key_Delete,
     None,
     {u8"", u8"繰り上がり"},
     Raised::WithKey,
     u8"",
     0,
     0},
    {"empty: Backspace",
     u8"",
     0,
     0,
     Qt::Key_Backspace,
     None,
     {u8"", u8"ファイルの先頭", u8""},
     Raised::WithKey,
     u8"",
     0,
     0},
    {"empty: Ctrl+Left", u8"", 0, 0, Qt::Key_Left, Ctrl, {u8"1 1"}, Raised::No, u8"", 0, 0},
    {"empty: Ctrl+Right", u8"", 0, 0, Qt::Key_Right, Ctrl, {u8""}, Raised::No, u8"", 0, 0},
    // The end of a text without a final line break.
    {"text end: Right",
     u8"abc",
     3,
     0,
     Qt::Key_Right,
     None,
     {u8"", u8"ファイルの終わり"},
     Raised::WithKey,
     u8"abc",
     3,
     0},
    {"text end: Delete",
     u8"abc",
     3,
     0,
     Qt::Key_Delete,
     None,
     {u8"", u8"ファイルの終わり"},
     Raised::WithKey,
     u8"abc",
     3,
     0},
    {"text start: Left",
     u8"abc",
     0,
     0,
     Qt::Key_Left,
     None,
     {u8"", u8"ファイルの先頭"},
     Raised::WithKey,
     u8"abc",
     0,
     0},
    // The empty line after a final CR LF is not counted.
    {"after CR LF: Right",
     u8"abc\r\n",
     5,
     0,
     Qt::Key_Right,
     None,
     {u8"", u8"次の行"},
     Raised::WithKey,
     u8"abc\r\n",
     5,
     0},
    {"after CR LF: Left",
     u8"abc\r\n",
     5,
     0,
     Qt::Key_Left,
     None,
     {u8"", u8"前の行"},
     Raised::WithKey,
     u8"abc\r\n",
     3,
     0},
    {"after CR LF: Ctrl+Left",
     u8"abc\r\n",
     5,
     0,
     Qt::Key_Left,
     Ctrl,
     {u8"2 1"},
     Raised::No,
     u8"abc\r\n",
     5,
     0},
    {"third line start: Left",
     u8"abc\r\nde\r\nf",
     9,
     0,
     Qt::Key_Left,
     None,
     {u8"", u8"前の行"},
     Raised::WithKey,
     u8"abc\r\nde\r\nf",
     7,
     0},
    // Double-byte characters are spoken whole.
    {"after あ: Left",
     u8"あい",
     2,
     0,
     Qt::Key_Left,
     None,
     {u8"あ"},
     Raised::WithKey,
     u8"あい",
     0,
     0},
    {"after あ: Backspace",
     u8"あい",
     2,
     0,
     Qt::Key_Backspace,
     None,
     {u8"あ", u8""},
     Raised::WithKey,
     u8"い",
     0,
     0},
    {"before あ: Right",
     u8"あい",
     0,
     0,
     Qt::Key_Right,
     None,
     {u8"あ"},
     Raised::WithKey,
     u8"あい",
     2,
     0},
    {"before い: Delete",
     u8"あい",
     2,
     0,
     Qt::Key_Delete,
     None,
     {u8"い"},
     Raised::WithKey,
     u8"あ",
     2,
     0},
    {"after あ: Ctrl+Left",
     u8"あい",
     2,
     0,
     Qt::Key_Left,
     Ctrl,
     {u8"1 3"},
     Raised::No,
     u8"あい",
     2,
     0},
    {"second line, after い: Ctrl+Left",
     u8"あ\r\nいう",
     6,
     0,
     Qt::Key_Left,
     Ctrl,
     {u8"2 3"},
     Raised::No,
     u8"あ\r\nいう",
     6,
     0},
    // Other shift states fall under "other".
    {"Ctrl+Shift+Left",
     u8"ab cd",
     4,
     0,
     Qt::Key_Left,
     CtrlShift,
     {u8"c"},
     Raised::WithKey,
     u8"ab cd",
     3,
     1},
    {"Alt+Left",
     u8"abc",
     2,
     0,
     Qt::Key_Left,
     Qt::AltModifier,
     {u8"b"},
     Raised::WithKey,
     u8"abc",
     2,
     0},
    // A selection: the character at or before its first byte.
    {"selection: Left", u8"abc", 1, 2, Qt::Key_Left, None, {u8"a"}, Raised::WithKey, u8"abc", 1, 0},
    {"selection: Right",
     u8"abc",
     1,
     2,
     Qt::Key_Right,
     None,
     {u8"b"},
     Raised::WithKey,
     u8"abc",
     3,
     0},
    {"selection: Delete",
     u8"abc",
     1,
     2,
     Qt::Key_Delete,
     None,
     {u8"b"},
     Raised::WithKey,
     u8"a",
     1,
     0},
    // Home and End whatever the modifiers; the caret keys that say nothing.
    {"Home", T, 7, 0, Qt::Key_Home, None, {u8"行頭"}, Raised::WithKey, T, 5, 0},
    {"Ctrl+Shift+Home", T, 6, 0, Qt::Key_Home, CtrlShift, {u8"行頭"}, Raised::WithKey, T, 0, 6},
    {"End", T, 0, 0, Qt::Key_End, None, {u8"行末"}, Raised::WithKey, T, 3, 0},
    {"Shift+End", T, 1, 0, Qt::Key_End, Shift, {u8"行末"}, Raised::WithKey, T, 1, 2},
    {"Down", T, 1, 0, Qt::Key_Down, None, {}, Raised::WithKey, T, 6, 0},
    {"Up", T, 6, 0, Qt::Key_Up, None, {}, Raised::WithKey, T, 1, 0},
    {"Shift+Down", T, 1, 0, Qt::Key_Down, Shift, {}, Raised::WithKey, T, 1, 5},
    {"Page Down", T, 0, 0, Qt::Key_PageDown, None, {}, Raised::WithKey, T, 5, 0},
    // Characters: spoken, then inserted.
    {"Return",
     u8"ab",
     1,
     0,
     Qt::Key_Return,
     None,
     {u8"リターン"},
     Raised::WithKey,
     u8"a\r\nb",
     3,
     0},
    {"Tab with WantTabs",
     u8"ab",
     1,
     0,
     Qt::Key_Tab,
     None,
     {u8"タブ"},
     Raised::WithKey,
     u8"a\tb",
     2,
     0},
    {"a", u8"", 0, 0, Qt::Key_A, None, {u8"a"}, Raised::WithKey, u8"a", 1, 0},
    {"Ctrl+B makes a control code that is not inserted",
     u8"x",
     1,
     0,
     Qt::Key_B,
     Ctrl,
     {u8"\\x02"},
     Raised::WithKey,
     u8"x",
     1,
     0},
    {"typed (", u8"", 0, 0, Qt::Key_unknown, None, {u8"括弧"}, Raised::No, u8"(", 1, 0, u8"("},
    {"typed あ", u8"x", 1, 0, Qt::Key_unknown, None, {u8"あ"}, Raised::No, u8"xあ", 3, 0, u8"あ"},
    {"typed half-width ｱ",
     u8"",
     0,
     0,
     Qt::Key_unknown,
     None,
     {u8"ｱ"},
     Raised::No,
     u8"ｱ",
     1,
     0,
     u8"ｱ"},
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name when a
// test fails. Without it a failure would show the struct as raw bytes, so it has to stay in the
// same namespace as MemoKeyCase.
void PrintTo(const MemoKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

// TalkingFormTest is already a test fixture and also serves the plain tests below, so the
// parameter comes from WithParamInterface. TestWithParam would bring in a second Test base.
class ZMemoKeysTest : public TalkingFormTest, public ::testing::WithParamInterface<MemoKeyCase>
{ };

// Each row runs as its own test with a new fixture, so nothing is left over from the row before.
// The speech, the event, the text and the selection are checked separately, which shows the part
// that differs.
TEST_P(ZMemoKeysTest, SaysWhatTheKeyIsAboutToDoThenTheKeyActs)
{
    const MemoKeyCase& c = GetParam();
    ZMemo* memo = form->Memo1;
    Focus(memo);
    // The text goes in first because the start and the length are offsets into it, and the length
    // is counted from the start set just before.
    memo->SetText(Sj(c.text));
    memo->SetSelStart(c.selStart);
    memo->SetSelLength(c.selLength);
    // Drops whatever the focus and the setup caused to be said, so the comparison covers the one
    // input that follows.
    transcript.clear();

    if (c.typed.empty())
        Press(memo, c.key, c.modifiers);
    else
        Type(memo, c.typed);

    // The table holds char8_t views, while the transcript is compared as ordinary strings, so each
    // expected utterance is converted first.
    std::vector<std::string> expected;
    for (std::u8string_view s : c.said)
        expected.push_back(U8(s));
    EXPECT_TRUE(Said(transcript.utterances(), expected));
    EXPECT_EQ(KeyDownSeen(), c.raised);
    // Both sides are in the memo's encoding, so a character cut in half or a lone CR left behind
    // would show up as a difference.
    EXPECT_EQ(memo->Text(), Sj(c.textAfter));
    EXPECT_EQ(memo->SelStart(), c.selStartAfter);
    EXPECT_EQ(memo->SelLength(), c.selLengthAfter);
}

// Turns each row of the table into a separate test; a new row needs no other change. ValuesIn
// copies the rows, and the string views in them stay valid because they point at literals.
INSTANTIATE_TEST_SUITE_P(KeyTable, ZMemoKeysTest, ::testing::ValuesIn(kMemoKeyCases));

// Lines over 255 bytes: positions use the whole line, the character spoken
// comes from the whole line, the current line is its first 255 bytes.
TEST_F(TalkingFormTest, ZMemoMeasuresLongLinesWhole)
{
    ZMemo* memo = form->Memo1;
    Focus(memo);
    // The x bytes fill 0 to 299, "あ" takes 300 and 301, CR LF takes 302 and 303, and z stands at
    // 304.
    memo->SetText(kLongLine + Sj(u8"あ") + "\r\nz");
    // The caret stands just before "あ", beyond the 255 bytes that are spoken, so a position or a
    // character taken from the shortened line would be wrong here.
    memo->SetSelStart(300);
    transcript.clear();

    Press(memo, Qt::Key_Left, Ctrl);
    Press(memo, Qt::Key_Right, Ctrl);
    Press(memo, Qt::Key_Right);
    // Offset 300 is column 301. Only the spoken line is cut to 255 bytes; the last Right still
    // finds "あ" and passes both its bytes, which brings the caret to 302.
    EXPECT_TRUE(Said(transcript.take(), {U8(u8"1 301"), kLongLine.substr(0, 255), U8(u8"あ")}));
    EXPECT_EQ(memo->SelStart(), 302);

    Press(memo, Qt::Key_Right);  // at the end of the long line
    Press(memo, Qt::Key_Left, Ctrl);
    EXPECT_TRUE(Said(transcript.take(), {u8"", u8"次の行", u8"2 1"}));
    Press(memo, Qt::Key_Backspace);
    EXPECT_TRUE(Said(transcript.take(), {u8"", u8"前の行", u8""}));
    // Backspace at the start of the second line removes CR and LF together, so z follows "あ"
    // directly.
    EXPECT_EQ(memo->Text(), kLongLine + Sj(u8"あ") + "z");
}

// A line of 200 double-byte characters: Ctrl+Right says the 127 whole ones
// its first 255 bytes hold, not the lead byte after them.
TEST_F(TalkingFormTest, ZMemoSaysALongLineUpToItsLastWholeCharacter)
{
    ZMemo* memo = form->Memo1;
    Focus(memo);
    std::string line;
    // This makes 400 bytes. As each character takes two, byte 255 is the first half of the 128th
    // character.
    for (int i = 0; i < 200; ++i)
        line += Sj(u8"漢");
    memo->SetText(line + "\r\nz");
    transcript.clear();
    Press(memo, Qt::Key_Right, Ctrl);
    // Cut at 254 bytes, the expected text converts to whole characters.
    EXPECT_TRUE(Said(transcript.take(), {platform::ToUtf8(line.substr(0, 254))}));
}

TEST_F(TalkingFormTest, ZMemoSaysItsNameAfterOnEnterWhenItTakesTheFocus)
{
    std::vector<std::string> saidAtEnter;
    // Copies the transcript at the moment OnEnter runs. Finding it empty there while the name is
    // present afterwards is what fixes the order of the two.
    QObject::connect(form->Memo1, &ZMemo::OnEnter, [&] { saidAtEnter = transcript.utterances(); });
    Focus(form->Edit1);
    Press(form->Edit1, Qt::Key_Tab);
    EXPECT_TRUE(form->Memo1->hasFocus());
    EXPECT_TRUE(Said(saidAtEnter, {}));
    EXPECT_TRUE(Said(transcript.take(), {u8"ほんぶん"}));

    // An empty name does not silence the announcement: taking the focus still gives one utterance,
    // with nothing in it.
    form->Memo1->MyName.clear();
    Focus(form->Edit1);
    Press(form->Edit1, Qt::Key_Tab);
    EXPECT_TRUE(Said(transcript.take(), {u8""}));
}

// The Escape key is sent to the memo, yet its effect is on the form: the cancel button is spoken
// and the modal result becomes mrCancel. The memo's text stays as it was in both halves.
TEST_F(TalkingFormTest, ZMemoEscapeClicksTheCancelButtonOrSaysTheEmptyText)
{
    ZMemo* memo = form->Memo1;
    Focus(memo);
    memo->SetText("ab");
    transcript.clear();
    Press(memo, Qt::Key_Escape);
    EXPECT_TRUE(Said(transcript.take(), {u8"キャンセル"}));
    EXPECT_EQ(form->ModalResult(), platform::mrCancel);

    // With no cancel button left to click, Escape gives a single empty utterance.
    form->CancelButton->SetCancel(false);
    Press(memo, Qt::Key_Escape);
    EXPECT_TRUE(Said(transcript.take(), {u8""}));
    EXPECT_EQ(memo->Text(), "ab");
}

TEST_F(TalkingFormTest, ZMemoSpeaksEachCharacterAnInputMethodCommits)
{
    ZMemo* memo = form->Memo1;
    Focus(memo);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8(u8"日本語"));
    // sendEvent delivers the event before it returns, so the event can live on the stack and the
    // results can be read at once.
    QApplication::sendEvent(memo, &commit);
    EXPECT_TRUE(Said(transcript.take(), {u8"日", u8"本", u8"語"}));
    EXPECT_EQ(memo->Text(), Sj(u8"日本語"));
    // One commit carries all three characters, but they are spoken one by one. The caret ends at
    // 6, as each takes two bytes.
    EXPECT_EQ(memo->SelStart(), 6);
}

}  // namespace
