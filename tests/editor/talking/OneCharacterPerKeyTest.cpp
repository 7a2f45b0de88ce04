// The caret keys, Delete and Backspace of the talking edit and memo step one
// code page 932 character, a half-width sound mark (ﾞ ﾟ) being one of its
// own although Qt joins it to the character before, so that what each key
// says is what it moved over or removed.
#include "tests/editor/talking/TalkingForm.h"

using testsupport::Said;
using testsupport::U8;

namespace {

// Half-width texts: every character is one byte.
const std::u8string_view kTexts[] = {u8"ﾊﾟx", u8"ﾃﾞｰﾀ"};

// The text's characters as the transcript shows them, one per byte.
std::vector<std::string> Characters(std::u8string_view text)
{
    std::vector<std::string> out;
    for (char byte : Sj(text))
        out.push_back(platform::ToUtf8(std::string(1, byte)));
    return out;
}

std::vector<std::string> Reversed(std::vector<std::string> v)
{
    return {v.rbegin(), v.rend()};
}

class OneCharacterPerKeyTest : public TalkingFormTest
{
protected:
    // Each key pressed once per character, over the control that holds
    // `text` with the caret at `start`; after every press the caret, the
    // selection and the text are checked by `check(step)`.
    template<typename Control, typename Check>
    void PressPerCharacter(Control* control, std::u8string_view text, int start, Qt::Key key,
                           Qt::KeyboardModifiers modifiers, Check check)
    {
        Focus(control);
        control->SetText(Sj(text));
        control->SetSelStart(start);
        transcript.clear();
        const int count = int(Sj(text).size());
        for (int step = 1; step <= count; ++step) {
            Press(control, key, modifiers);
            SCOPED_TRACE(step);
            check(step);
        }
    }

    template<typename Control>
    void EveryKeyStepsOneByte(Control* control)
    {
        for (std::u8string_view text : kTexts) {
            SCOPED_TRACE(U8(text));
            const std::string bytes = Sj(text);
            const int n = int(bytes.size());
            const std::vector<std::string> chars = Characters(text);

            PressPerCharacter(control, text, 0, Qt::Key_Right, Qt::NoModifier,
                              [&](int step) { EXPECT_EQ(control->SelStart(), step); });
            EXPECT_TRUE(Said(transcript.take(), chars)) << "Right";

            PressPerCharacter(control, text, n, Qt::Key_Left, Qt::NoModifier,
                              [&](int step) { EXPECT_EQ(control->SelStart(), n - step); });
            EXPECT_TRUE(Said(transcript.take(), Reversed(chars))) << "Left";

            PressPerCharacter(control, text, 0, Qt::Key_Delete, Qt::NoModifier, [&](int step) {
                EXPECT_EQ(control->Text(), bytes.substr(std::size_t(step)));
                EXPECT_EQ(control->SelStart(), 0);
            });
            EXPECT_TRUE(Said(transcript.take(), chars)) << "Delete";

            PressPerCharacter(control, text, n, Qt::Key_Backspace, Qt::NoModifier, [&](int step) {
                EXPECT_EQ(control->Text(), bytes.substr(0, std::size_t(n - step)));
                EXPECT_EQ(control->SelStart(), n - step);
            });
            // Each Backspace says the character before, then its own
            // character (8), which has no name.
            std::vector<std::string> backspaced;
            for (const std::string& c : Reversed(chars)) {
                backspaced.push_back(c);
                backspaced.emplace_back();
            }
            EXPECT_TRUE(Said(transcript.take(), backspaced)) << "Backspace";

            PressPerCharacter(control, text, 0, Qt::Key_Right, Qt::ShiftModifier, [&](int step) {
                EXPECT_EQ(control->SelStart(), 0);
                EXPECT_EQ(control->SelLength(), step);
                EXPECT_EQ(control->SelText(), bytes.substr(0, std::size_t(step)));
            });
            PressPerCharacter(control, text, n, Qt::Key_Left, Qt::ShiftModifier, [&](int step) {
                EXPECT_EQ(control->SelStart(), n - step);
                EXPECT_EQ(control->SelLength(), step);
            });
        }
    }
};

TEST_F(OneCharacterPerKeyTest, InTheMemo)
{
    EveryKeyStepsOneByte(form->Memo1);
}

TEST_F(OneCharacterPerKeyTest, InTheEdit)
{
    EveryKeyStepsOneByte(form->Edit1);
}

// In a memo holding ﾊﾟx, Right from 0 says "ﾊ" and moves one byte; the
// second Right says "ﾟ"; Shift+Right then selects the mark alone.
TEST_F(OneCharacterPerKeyTest, TheSoundMarkIsACharacterOfItsOwn)
{
    ZMemo* memo = form->Memo1;
    Focus(memo);
    memo->SetText(Sj(u8"ﾊﾟx"));
    transcript.clear();
    Press(memo, Qt::Key_Right);
    EXPECT_EQ(memo->SelStart(), 1);
    Press(memo, Qt::Key_Right);
    EXPECT_EQ(memo->SelStart(), 2);
    EXPECT_TRUE(Said(transcript.take(), {u8"ﾊ", u8"ﾟ"}));

    memo->SetSelStart(1);
    Press(memo, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(memo->SelText(), Sj(u8"ﾟ"));
}

}  // namespace
