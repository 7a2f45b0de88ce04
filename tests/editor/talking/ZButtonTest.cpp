// ZButton: its caption and "ボタン" on the focus, its caption before every
// click (mouse, Space, the dialog keys), then OnClick and the form's
// ModalResult.
#include "tests/editor/talking/TalkingForm.h"

#include <functional>

using testsupport::Said;

namespace {

// Follows a click from its cause to its effects: the caption is spoken, OnClick runs, and the form
// takes the button's ModalResult. The OnClick handler stores the button together with a copy of
// everything spoken so far, so a test can tell speech before the click from speech after it. Tests
// that expect clicks clear `clicks` for each case, and Focus drops the speech caused by moving the
// focus.
class ZButtonTest : public TalkingFormTest
{
protected:
    // The base SetUp comes first because it creates the form whose buttons are connected here.
    void SetUp() override
    {
        TalkingFormTest::SetUp();
        for (ZButton* button : {form->OkButton, form->CancelButton}) {
            QObject::connect(button, &ZButton::OnClick, [this, button] {
                // utterances() reads the speech without removing it, so the later take() still
                // returns all of it.
                clicks.push_back({button, transcript.utterances()});
            });
            QObject::connect(button, &ZButton::OnEnter, [this] { entered = true; });
        }
    }

    struct ClickSeen
    {
        ZButton* button;
        std::vector<std::string> saidBefore;
    };
    std::vector<ClickSeen> clicks;
    bool entered = false;
};

TEST_F(ZButtonTest, SaysItsCaptionThenButtonOnTheFocusWithoutOnEnter)
{
    // Starting from the memo makes sure that the button really gains the focus below.
    Focus(form->Memo1);
    form->OkButton->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(Said(transcript.take(), {u8"OK", u8"ボタン"}));
    EXPECT_FALSE(entered);
}

TEST_F(ZButtonTest, EveryKindOfClickSaysTheCaptionFirst)
{
    // Only the mouse case expects three utterances: pressing the button focuses it, which says the
    // caption and "ボタン", and the click then says the caption again.
    struct
    {
        const char* name;
        std::function<void()> click;
        ZButton* clicked;
        std::vector<std::u8string_view> said;
    } cases[] = {
        {"Space",
         [&] {
             Focus(form->OkButton);
             Press(form->OkButton, Qt::Key_Space);
         },
         form->OkButton,
         {u8"OK"}},
        {"Return on a button",
         [&] {
             Focus(form->CancelButton);
             Press(form->CancelButton, Qt::Key_Return);
         },
         form->CancelButton,
         {u8"キャンセル"}},
        {"Return in the edit clicks the default",
         [&] {
             Focus(form->Edit1);
             Press(form->Edit1, Qt::Key_Return);
         },
         form->OkButton,
         {u8"OK"}},
        {"Escape clicks Cancel",
         [&] {
             Focus(form->Edit1);
             Press(form->Edit1, Qt::Key_Escape);
         },
         form->CancelButton,
         {u8"キャンセル"}},
        {"the program's Click",
         [&] {
             Focus(form->Edit1);
             form->OkButton->Click();
         },
         form->OkButton,
         {u8"OK"}},
        {"the mouse also focuses",
         [&] {
             Focus(form->Edit1);
             QTest::mouseClick(form->CancelButton, Qt::LeftButton);
         },
         form->CancelButton,
         {u8"キャンセル", u8"ボタン", u8"キャンセル"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one form, so the result is reset; otherwise one left by an earlier case
        // could satisfy the last check.
        form->SetModalResult(platform::mrNone);
        clicks.clear();
        c.click();
        std::vector<std::string> said;
        for (std::u8string_view s : c.said)
            said.push_back(testsupport::U8(s));
        // Stops the test before clicks[0] is read if no click came, and also catches a key that
        // clicks twice.
        ASSERT_EQ(clicks.size(), 1u);
        EXPECT_EQ(clicks[0].button, c.clicked);
        // The same list is compared twice: the copy made inside OnClick shows that all the speech
        // came first, and the full transcript shows that nothing was added later.
        EXPECT_TRUE(Said(clicks[0].saidBefore, said)) << "said before OnClick";
        EXPECT_TRUE(Said(transcript.take(), said)) << "and nothing after";
        EXPECT_EQ(form->ModalResult(), c.clicked->ModalResult());
    }
}

// Ctrl+Space and a letter go to a focused button; neither may run OnClick or say anything.
TEST_F(ZButtonTest, SpaceWithAModifierOrAnotherKeyDoesNotClick)
{
    Focus(form->OkButton);
    Press(form->OkButton, Qt::Key_Space, Qt::ControlModifier);
    Press(form->OkButton, Qt::Key_A);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(Said(transcript.take(), {}));
}

}  // namespace
