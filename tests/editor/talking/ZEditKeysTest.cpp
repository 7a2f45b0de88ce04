// ZEdit's key table through real key events: what is said, whether the key
// was swallowed (OnKeyDown sees 0, the caret stays), the text and caret
// afterwards. The table compares the key alone, so modified keys act alike.
#include "tests/editor/talking/KeyModifiers.h"
#include "tests/editor/talking/TalkingForm.h"

using testsupport::Said;
using testsupport::U8;

namespace {

// Sends one key to a prepared edit and compares speech, key handling, text and selection with a
// row of the table. The edit speaks from its state before the key acts, so the spoken character is
// the one about to be passed or deleted. The tests after the table cover what a single row cannot:
// taking the focus, texts over 255 bytes, a lead byte without its second byte, and typed
// characters. Carets and lengths are bytes of code page 932, not characters.
struct EditKeyCase
{
    const char* name;
    std::u8string_view text;
    int selStart, selLength;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // An empty string stands for an utterance without text and differs from an empty list, which
    // means nothing was spoken: Delete at the end expects the first, Home the second.
    std::vector<std::u8string_view> said;
    Raised raised;
    std::u8string_view textAfter;
    int selStartAfter, selLengthAfter;
};

// Two characters of two bytes each, so the caret positions used with it are 0, 2 and 4.
constexpr std::u8string_view AI = u8"あい";

// The spoken character is taken at SelStart, not at the moving end of a selection. With "ab" and
// SelStart 0, SelLength 1, Shift+Right says "a" again while the selection grows to 2. Up and Down
// are Swallowed, and in those rows text and caret stay as they were.
const EditKeyCase kEditKeyCases[] = {
    // The edit holds "あい".
    {"Right before あ", AI, 0, 0, Qt::Key_Right, None, {u8"あ"}, Raised::WithKey, AI, 2, 0},
    {"Up", AI, 0, 0, Qt::Key_Up, None, {u8"あ"}, Raised::Swallowed, AI, 0, 0},
    {"Down", AI, 0, 0, Qt::Key_Down, None, {u8"あい"}, Raised::Swallowed, AI, 0, 0},
    {"Left at the left end",
     AI,
     0,
     0,
     Qt::Key_Left,
     None,
     {u8"左端", u8""},
     Raised::WithKey,
     AI,
     0,
     0},
    {"Left after あ", AI, 2, 0, Qt::Key_Left, None, {u8"あ"}, Raised::WithKey, AI, 0, 0},
    {"Right at the end", AI, 4, 0, Qt::Key_Right, None, {u8"ラスト"}, Raised::WithKey, AI, 4, 0},
    {"Right before い", AI, 2, 0, Qt::Key_Right, None, {u8"い"}, Raised::WithKey, AI, 4, 0},
    {"Backspace after あ",
     AI,
     2,
     0,
     Qt::Key_Backspace,
     None,
     {u8"あ", u8""},
     Raised::WithKey,
     u8"い",
     0,
     0},
    {"Backspace at the left end",
     AI,
     0,
     0,
     Qt::Key_Backspace,
     None,
     {u8"", u8""},
     Raised::WithKey,
     AI,
     0,
     0},
    {"Delete before い", AI, 2, 0, Qt::Key_Delete, None, {u8"い"}, Raised::WithKey, u8"あ", 2, 0},
    {"Delete at the end", AI, 4, 0, Qt::Key_Delete, None, {u8""}, Raised::WithKey, AI, 4, 0},
    {"Up at the end", AI, 4, 0, Qt::Key_Up, None, {u8""}, Raised::Swallowed, AI, 4, 0},
    // Modifiers are not looked at.
    {"Shift+Up", AI, 2, 0, Qt::Key_Up, Shift, {u8"い"}, Raised::Swallowed, AI, 2, 0},
    {"Ctrl+Down", AI, 2, 0, Qt::Key_Down, Ctrl, {u8"あい"}, Raised::Swallowed, AI, 2, 0},
    {"Shift+Right from the start",
     u8"ab",
     0,
     0,
     Qt::Key_Right,
     Shift,
     {u8"a"},
     Raised::WithKey,
     u8"ab",
     0,
     1},
    {"Shift+Right again: the first character again",
     u8"ab",
     0,
     1,
     Qt::Key_Right,
     Shift,
     {u8"a"},
     Raised::WithKey,
     u8"ab",
     0,
     2},
    {"Shift+Left at the left end",
     u8"ab",
     0,
     0,
     Qt::Key_Left,
     Shift,
     {u8"左端", u8""},
     Raised::WithKey,
     u8"ab",
     0,
     0},
    // Single-byte text, ASCII and half-width katakana.
    {"Right in ASCII", u8"abc", 1, 0, Qt::Key_Right, None, {u8"b"}, Raised::WithKey, u8"abc", 2, 0},
    {"Left after ｶ", u8"aｶ", 2, 0, Qt::Key_Left, None, {u8"ｶ"}, Raised::WithKey, u8"aｶ", 1, 0},
    // Keys outside the table say nothing and act.
    {"Home", u8"abc", 2, 0, Qt::Key_Home, None, {}, Raised::WithKey, u8"abc", 0, 0},
    {"End", u8"abc", 0, 0, Qt::Key_End, None, {}, Raised::WithKey, u8"abc", 3, 0},
    {"a", u8"bc", 0, 0, Qt::Key_A, None, {u8"a"}, Raised::WithKey, u8"abc", 1, 0},
};

// Lets a failing row show its name in the output.
void PrintTo(const EditKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ZEditKeysTest : public TalkingFormTest, public ::testing::WithParamInterface<EditKeyCase>
{ };

// The selection is set after the text it refers to, start before length, and the transcript is
// cleared after that so that only the key's speech remains.
TEST_P(ZEditKeysTest, SaysWhatTheKeyIsAboutToDoThenTheKeyActs)
{
    const EditKeyCase& c = GetParam();
    ZEdit* edit = form->Edit1;
    Focus(edit);
    edit->SetText(Sj(c.text));
    edit->SetSelStart(c.selStart);
    edit->SetSelLength(c.selLength);
    transcript.clear();

    Press(edit, c.key, c.modifiers);

    std::vector<std::string> expected;
    for (std::u8string_view s : c.said)
        expected.push_back(U8(s));
    // Compared in full and in order, so an additional or missing utterance fails the row as well
    // as a wrong one.
    EXPECT_TRUE(Said(transcript.utterances(), expected));
    EXPECT_EQ(KeyDownSeen(), c.raised);
    EXPECT_EQ(edit->Text(), Sj(c.textAfter));
    EXPECT_EQ(edit->SelStart(), c.selStartAfter);
    EXPECT_EQ(edit->SelLength(), c.selLengthAfter);
}

INSTANTIATE_TEST_SUITE_P(KeyTable, ZEditKeysTest, ::testing::ValuesIn(kEditKeyCases));

TEST_F(TalkingFormTest, ZEditSaysItsNameThenItsTextWhenItTakesTheFocus)
{
    std::vector<std::string> saidAtEnter;
    // Copies the speech at the moment OnEnter runs; it is expected to be empty because the edit
    // speaks its name and text only after the handler.
    QObject::connect(form->Edit1, &ZEdit::OnEnter, [&] { saidAtEnter = transcript.utterances(); });
    form->Edit1->SetText(Sj(u8"メモ.TXT"));
    Focus(form->CancelButton);
    // Cancel is the last control in the tab order, so Tab wraps to the edit and the focus arrives
    // by a real key.
    Press(form->CancelButton, Qt::Key_Tab);  // round to the first control
    EXPECT_TRUE(form->Edit1->hasFocus());
    EXPECT_TRUE(Said(saidAtEnter, {}));
    EXPECT_TRUE(Said(transcript.take(), {u8"ﾌｧｲﾙﾒｲ", u8"メモ.TXT"}));

    form->Edit1->SetText("");
    Focus(form->Memo1);
    form->Edit1->setFocus();
    QApplication::processEvents();
    // An empty edit still makes its second utterance, with no text in it.
    EXPECT_TRUE(Said(transcript.take(), {u8"ﾌｧｲﾙﾒｲ", u8""}));
}

// Texts over 255 bytes: the character comes from the whole text, so a caret
// past byte 255 still says what it is at; Down says the first 255 bytes.
TEST_F(TalkingFormTest, ZEditTakesCharactersFromTheWholeText)
{
    // あ takes bytes 300 and 301, which makes 302 in all. From 300, Up says it in place, Right says
    // it and moves to 302, the next Right finds the end, and Left says it again on the way back.
    // Down stops at 255 bytes, all of them x.
    const std::string longText = std::string(300, 'x') + Sj(u8"あ");
    ZEdit* edit = form->Edit1;
    Focus(edit);
    edit->SetText(longText);
    edit->SetSelStart(300);
    transcript.clear();

    Press(edit, Qt::Key_Up);
    Press(edit, Qt::Key_Right);
    Press(edit, Qt::Key_Right);
    Press(edit, Qt::Key_Left);
    Press(edit, Qt::Key_Down);
    EXPECT_TRUE(
        Said(transcript.take(),
             {U8(u8"あ"), U8(u8"あ"), U8(u8"ラスト"), U8(u8"あ"), longText.substr(0, 255)}));
}

// 200 characters make 400 bytes. A cut at 255 would split the 128th character, so the speech ends
// at 254, after 127 whole ones.
TEST_F(TalkingFormTest, ZEditDownSaysALongTextUpToItsLastWholeCharacter)
{
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += Sj(u8"漢");
    ZEdit* edit = form->Edit1;
    Focus(edit);
    edit->SetText(text);
    transcript.clear();
    Press(edit, Qt::Key_Down);
    EXPECT_TRUE(Said(transcript.take(), {platform::ToUtf8(text.substr(0, 254))}));
}

// A kept lone lead byte and a byte typed or left after it read as the
// character they form, on the screen as in Text(); undo gives the byte back.
TEST_F(TalkingFormTest, ZEditShowsALoneLeadByteAndTheByteAfterItAsTheirCharacter)
{
    ZEdit* edit = form->Edit1;
    Focus(edit);
    // 0x81 is the first byte of a double-byte character, here without its second. Typing "A"
    // (0x41) supplies it, and the two bytes are then shown as "、", with the caret after both at 2.
    edit->SetText("\x81");
    edit->SetSelStart(1);
    Type(edit, u8"A");
    EXPECT_EQ(edit->Text(), "\x81\x41");
    EXPECT_EQ(edit->text(), QString::fromUtf8(u8"、"));
    EXPECT_EQ(edit->SelStart(), 2);
    Press(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "\x81");

    // The literal is split because 1 and A are hex digits and would otherwise be read as part of
    // the \x escape. Deleting the "1" then brings "A" directly after the lead byte.
    edit->SetText("\x81"
                  "1A");
    edit->SetSelStart(1);
    Press(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->Text(), "\x81\x41");
    EXPECT_EQ(edit->text(), QString::fromUtf8(u8"、"));
}

TEST_F(TalkingFormTest, ZEditSpeaksTypedCharactersAndInsertsThem)
{
    ZEdit* edit = form->Edit1;
    Focus(edit);
    Type(edit, u8"(あ");
    Press(edit, Qt::Key_Return);  // clicks the default button: no character
    Press(edit, Qt::Key_B, Qt::ControlModifier);
    // The opening bracket is spoken by its name. Return gives the default button's caption, and
    // Ctrl+B is spoken as character 2 but does not enter the text, which keeps only the two typed
    // characters.
    EXPECT_TRUE(Said(transcript.take(), {u8"括弧", u8"あ", u8"OK", u8"\\x02"}));
    EXPECT_EQ(edit->Text(), Sj(u8"(あ"));
}

}  // namespace
