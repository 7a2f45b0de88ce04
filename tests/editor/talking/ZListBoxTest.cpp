// ZListBox: the focus and selection announcements, and the list-key
// navigation as a table of (items, selection, key, what is said, swallowed,
// selection afterwards), through real key events and the mouse.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <optional>

#include "editor/speech/Speech.h"
#include "editor/talking/Zbuttonc.h"
#include "editor/talking/Zlistbx.h"
#include "platform/forms/Form.h"
#include "platform/system/Cp932.h"
#include "tests/editor/talking/KeyModifiers.h"
#include "tests/support/Transcript.h"

using namespace platform;
using testsupport::Said;
using testsupport::U8;

namespace {

// The window under test holds the list and a button. The button gives the focus somewhere else to
// rest, so that a test can watch the list gain it. Both controls have the form as their Qt parent,
// so deleting the form deletes them, and the two raw pointers need no delete.
class ListForm : public TForm
{
public:
    ListForm()
    {
        List = new ZListBox(this);
        List->setGeometry(8, 8, 200, 160);
        // At 20 pixels a row, the five items of kFive take 100 of the 160 pixels, so their rows
        // are in view when a test clicks one by its rectangle.
        List->SetItemHeight(20);
        List->SetMyNameText(QString::fromUtf8(u8"りすと"));
        Button = new ZButton(this);
        Button->setGeometry(220, 8, 80, 28);
        Button->SetCaptionText(QStringLiteral("OK"));
        resize(320, 180);
        Loaded();
    }

    ZListBox* List;
    ZButton* Button;
};

class ZListBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp and skips the test body, but gtest still runs TearDown,
        // which copes because resetting an empty form pointer does nothing.
        ASSERT_TRUE(speech::LoadSpeechEngine());
        speech::SetVoiceEnabled(true);
        form = std::make_unique<ListForm>();
        // The handler notes the key as the control passes it on, and a swallowed key arrives as 0.
        // QTest sends Shift and Ctrl as key presses of their own before the key they modify.
        // Leaving them out means that a value in keyDown comes from the key under test, not from
        // its modifier.
        QObject::connect(form->List, &ZListBox::OnKeyDown, [this](WORD& key, TShiftState) {
            if (key != VK_SHIFT && key != VK_CONTROL)
                keyDown = key;
        });
        QObject::connect(form->List, &ZListBox::OnClick, [this] { ++clicks; });
        QObject::connect(form->List, &ZListBox::OnDblClick, [this] { ++doubleClicks; });
        // Qt gives a widget the keyboard focus only in an active window, so without this wait the
        // hasFocus check in FocusList could fail.
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void TearDown() override
    {
        // The form goes first, while the engine is still loaded and the members its handlers write
        // to still exist.
        form.reset();
        speech::UnloadSpeechEngine();
        speech::SetVoiceEnabled(false);
    }

    // Replaces the items, then selects, because an index means something only once its item is
    // there; -1 selects nothing. When the list already has the focus from an earlier table row,
    // FocusList must still follow to start that row with an empty transcript and no clicks.
    void Fill(const std::vector<std::u8string_view>& items, int selected)
    {
        form->List->Items().Clear();
        for (std::u8string_view item : items)
            form->List->Items().Add(FromUtf8(item));
        form->List->SetItemIndex(selected);
    }

    // Waits for the focus to arrive, then drops the announcement it caused and the click count, so
    // that a test sees only what its own input brings. It leaves keyDown and doubleClicks alone.
    void FocusList()
    {
        form->List->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(form->List->hasFocus());
        transcript.clear();
        clicks = 0;
    }

    testsupport::Transcript transcript;
    std::unique_ptr<ListForm> form;
    // Empty means that OnKeyDown has not run since the last reset; 0 means that it ran for a key
    // the list had swallowed.
    std::optional<WORD> keyDown;
    int clicks = 0;
    int doubleClicks = 0;
};

std::vector<std::string> Utf8(const std::vector<std::u8string_view>& texts)
{
    std::vector<std::string> out;
    for (std::u8string_view text : texts)
        out.push_back(U8(text));
    return out;
}

const std::vector<std::u8string_view> kFive = {u8"あいう", u8"Bravo", u8"charlie", u8"Cocoa",
                                               u8"delta"};
const std::vector<std::u8string_view> kOne = {u8"ひとつ"};
const std::vector<std::u8string_view> kNone = {};

// One row: the state before the key, the key, and what must follow. The items are held by pointer
// to the lists above, and -1 stands for no selection before or after.
struct ListKeyCase
{
    const char* name;
    const std::vector<std::u8string_view>* items;
    int selected;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<std::u8string_view> said;
    bool swallowed;
    int selectedAfter;
};

// A plain move is spoken through Click: Down from 2 selects 3 and says "Cocoa". A Ctrl jump
// swallows the key and says its own word: Ctrl+Down from 1 selects 4 without a Click. At an edge
// the message is said but the key is passed on. In the empty list the index -1 equals the count
// minus 1, which agrees with Down and Ctrl+Down reporting the last item, while Up finds no first
// item at 0 and stays silent.
const ListKeyCase kListKeys[] = {
    {"Left counts the items", &kFive, 2, Qt::Key_Left, None, {u8"項目数は5"}, true, 2},
    {"Left on the empty list", &kNone, -1, Qt::Key_Left, None, {u8"項目数は0"}, true, -1},
    {"Left with Ctrl as well", &kFive, 2, Qt::Key_Left, Ctrl, {u8"項目数は5"}, true, 2},
    {"Right says the current item", &kFive, 2, Qt::Key_Right, None, {u8"charlie"}, true, 2},
    {"Right with nothing selected",
     &kFive,
     -1,
     Qt::Key_Right,
     None,
     {u8"選択されていません"},
     true,
     -1},
    {"Up on the first item", &kFive, 0, Qt::Key_Up, None, {u8"最初の項目です"}, false, 0},
    {"Down on the last item", &kFive, 4, Qt::Key_Down, None, {u8"最後の項目です"}, false, 4},
    {"Up in a list of one", &kOne, 0, Qt::Key_Up, None, {u8"最初の項目です"}, false, 0},
    {"Down in a list of one", &kOne, 0, Qt::Key_Down, None, {u8"最後の項目です"}, false, 0},
    {"Up moves, Click says the item", &kFive, 2, Qt::Key_Up, None, {u8"Bravo"}, false, 1},
    {"Down moves, Click says the item", &kFive, 2, Qt::Key_Down, None, {u8"Cocoa"}, false, 3},
    {"Ctrl+Down jumps to the last", &kFive, 1, Qt::Key_Down, Ctrl, {u8"ラスト"}, true, 4},
    {"Ctrl+Up jumps to the first", &kFive, 4, Qt::Key_Up, Ctrl, {u8"トップ"}, true, 0},
    {"Ctrl+Up with nothing selected", &kFive, -1, Qt::Key_Up, Ctrl, {u8"トップ"}, true, 0},
    {"Ctrl+Down with nothing selected", &kFive, -1, Qt::Key_Down, Ctrl, {u8"ラスト"}, true, 4},
    {"Ctrl+Up on the first item is the edge",
     &kFive,
     0,
     Qt::Key_Up,
     Ctrl,
     {u8"最初の項目です"},
     false,
     0},
    {"Ctrl+Down on the last item is the edge",
     &kFive,
     4,
     Qt::Key_Down,
     Ctrl,
     {u8"最後の項目です"},
     false,
     4},
    {"Ctrl+Up in the empty list", &kNone, -1, Qt::Key_Up, Ctrl, {u8"トップ"}, true, -1},
    {"Down in the empty list", &kNone, -1, Qt::Key_Down, None, {u8"最後の項目です"}, false, -1},
    {"Ctrl+Down in the empty list",
     &kNone,
     -1,
     Qt::Key_Down,
     Ctrl,
     {u8"最後の項目です"},
     false,
     -1},
    {"Up in the empty list", &kNone, -1, Qt::Key_Up, None, {}, false, -1},
    {"Ctrl+Shift+Up is no jump", &kFive, 2, Qt::Key_Up, CtrlShift, {u8"Bravo"}, false, 1},
    {"Home", &kFive, 3, Qt::Key_Home, None, {u8"あいう"}, false, 0},
    {"End", &kFive, 1, Qt::Key_End, None, {u8"delta"}, false, 4},
    {"Page Down stops at the last", &kFive, 3, Qt::Key_PageDown, None, {u8"delta"}, false, 4},
    {"Page Up stops at the first", &kFive, 1, Qt::Key_PageUp, None, {u8"あいう"}, false, 0},
    {"Home on the first item changes nothing", &kFive, 0, Qt::Key_Home, None, {}, false, 0},
};

TEST_F(ZListBoxTest, ListKeyNavigation)
{
    // The rows share one form, so each sets the items, the selection, the transcript, the clicks
    // and keyDown afresh; otherwise a row would inherit the results of the one before it.
    for (const ListKeyCase& c : kListKeys) {
        SCOPED_TRACE(c.name);
        Fill(*c.items, c.selected);
        FocusList();
        keyDown.reset();
        QTest::keyClick(form->List, c.key, c.modifiers);
        EXPECT_TRUE(Said(transcript.take(), Utf8(c.said)));
        // Must be fatal, since the next check reads the optional's value.
        ASSERT_TRUE(keyDown.has_value()) << "OnKeyDown always runs";
        EXPECT_EQ(*keyDown == 0, c.swallowed);
        EXPECT_EQ(form->List->ItemIndex(), c.selectedAfter);
        // Click runs exactly when the user's key moved the selection.
        const bool moved = c.selectedAfter != c.selected && !c.swallowed;
        // Down from 2 to 3 expects one click. Ctrl+Down from 1 to 4 changes the index too, but its
        // key is swallowed, so it expects none.
        EXPECT_EQ(clicks, moved ? 1 : 0);
    }
}

TEST_F(ZListBoxTest, TheFocusSaysTheNameThenTheCurrentItem)
{
    form->Button->setFocus();
    QApplication::processEvents();
    struct
    {
        const std::vector<std::u8string_view>* items;
        int selected;
        const char8_t* name;
        std::vector<std::u8string_view> said;
    } cases[] = {
        {&kFive, 2, u8"りすと", {u8"りすと", u8"charlie"}},
        {&kFive, -1, u8"りすと", {u8"りすと", u8"選択されていません"}},
        {&kNone, -1, u8"りすと", {u8"りすと", u8"選択されていません"}},
        {&kFive, 0, u8"", {u8"", u8"あいう"}},
    };
    for (auto& c : cases) {
        Fill(*c.items, c.selected);
        form->List->SetMyNameText(QString::fromUtf8(c.name));
        // After the first case the list holds the focus, and setting it again would announce
        // nothing. Moving to the button first makes each case a real change of focus, and the
        // clear below drops whatever that step said.
        form->Button->setFocus();
        QApplication::processEvents();
        transcript.clear();
        form->List->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // The last case shows that an empty name is still spoken as an empty utterance before the
        // item, not left out.
        EXPECT_TRUE(Said(transcript.take(), Utf8(c.said)));
    }
}

// From "あいう" the first C finds index 2, Shift+C goes on to 3 whatever the case of the letter, and
// the third C wraps round to 2. Z matches nothing, so four keys give three utterances and three
// clicks.
TEST_F(ZListBoxTest, ATypedLetterMovesToTheNextItemThatBeginsWithIt)
{
    Fill(kFive, 0);
    FocusList();
    QTest::keyClick(form->List, Qt::Key_C);
    QTest::keyClick(form->List, Qt::Key_C, Qt::ShiftModifier);
    QTest::keyClick(form->List, Qt::Key_C);
    QTest::keyClick(form->List, Qt::Key_Z);
    EXPECT_TRUE(Said(transcript.take(), {u8"charlie", u8"Cocoa", u8"charlie"}));
    EXPECT_EQ(form->List->ItemIndex(), 2);
    EXPECT_EQ(clicks, 3);
}

TEST_F(ZListBoxTest, TheProgramsSelectionSaysNothingTheMouseSaysTheItem)
{
    Fill(kFive, 0);
    FocusList();
    form->List->SetItemIndex(3);
    form->List->Items().Add(FromUtf8(u8"echo"));
    EXPECT_TRUE(Said(transcript.take(), {}));
    EXPECT_EQ(clicks, 0);

    const QRect row = form->List->visualItemRect(form->List->item(1));
    // The rectangle from visualItemRect is in viewport coordinates, so the click goes to the
    // viewport and not to the list widget.
    QTest::mouseClick(form->List->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_TRUE(Said(transcript.take(), {u8"Bravo"}));
    EXPECT_EQ(form->List->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);

    // The row is already the current one, so the double click has no new item to say.
    QTest::mouseDClick(form->List->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_TRUE(Said(transcript.take(), {}));
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(ZListBoxTest, TheMouseFocusesTheListBeforeItSelects)
{
    Fill(kFive, 0);
    form->Button->setFocus();
    QApplication::processEvents();
    transcript.clear();
    const QRect row = form->List->visualItemRect(form->List->item(2));
    QTest::mouseClick(form->List->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    // The first item comes between the name and the clicked one because the focus announcement
    // reads the selection as it was before the click. If the row were selected first, "あいう" would
    // not be heard.
    EXPECT_TRUE(Said(transcript.take(), {u8"りすと", u8"あいう", u8"charlie"}));
}

}  // namespace
