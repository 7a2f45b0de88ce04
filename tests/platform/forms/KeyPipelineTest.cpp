// The order in which a key reaches menus, dialog keys and the control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "platform/system/Exception.h"
#include "platform/system/ModalResult.h"
#include "tests/platform/forms/TestControl.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/Scoped.h"

using namespace platform;

namespace {

// Each test gets a shown, active form with the focus on its first control and a menu item on the
// Del key. The controls log what reaches them, so a log shows both which stages a key went through
// and in what order.
class KeyPipelineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The menu is filled before Load(), as it is in the other fixtures that use this form.
        title = AddItem(form.menu, "Edit", "Edit", {}, 0);
        del = AddItem(title, "Delete", "Delete", "Del");
        QObject::connect(del, &TMenuItem::OnClick, [this] { menuClicks++; });
        form.Load();
        form.resize(300, 200);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.first->setFocus();
        // The focus change above makes log entries of its own; they are let through and then
        // cleared so that the tests see nothing but their own keys.
        QApplication::processEvents();
        form.first->log.clear();
        form.second->log.clear();
    }

    TestForm form;
    TMenuItem* title = nullptr;
    TMenuItem* del = nullptr;
    int menuClicks = 0;
};

// The first two stages get the key code, 65 for the A key, and the last two get the character, 97
// for a lower-case "a" since Shift is not held.
TEST_F(KeyPipelineTest, ACharacterKeyGoesThroughKeyDownStandardKeyPressAndInsertion)
{
    QTest::keyClick(form.first, Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(form.first->log,
              (std::vector<std::string> {"keydown 65", "standard 65", "keypress 97", "char 97"}));
}

// Against the test above, the one entry missing is "standard 65": swallowing the key down stops
// the standard handling but not the character that follows.
TEST_F(KeyPipelineTest, ASwallowedKeyStillMakesItsCharacter)
{
    form.first->swallow = 'A';
    QTest::keyClick(form.first, Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(form.first->log, (std::vector<std::string> {"keydown 65", "keypress 97", "char 97"}));
}

// QTest sends the Control key itself first, which is the 17; it makes no character. B with Control
// then gives character 2, B being the second letter, while Backspace and Escape give 8 and 27, the
// same numbers as their key codes.
TEST_F(KeyPipelineTest, ControlCharactersComeFromKeyAndModifiers)
{
    QTest::keyClick(form.first, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(form.first, Qt::Key_Backspace, Qt::NoModifier);
    QTest::keyClick(form.first, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(form.first->log,
              (std::vector<std::string> {"keydown 17", "standard 17", "keydown 66", "standard 66",
                                         "keypress 2", "char 2", "keydown 8", "standard 8",
                                         "keypress 8", "char 8", "keydown 27", "standard 27",
                                         "keypress 27", "char 27"}));
}

// The event has text but the key code 0, so there is no key down to report, just the character.
// Its two CP932 bytes 0x82 and 0xA0 travel as one number: 130 * 256 + 160 = 33440.
TEST_F(KeyPipelineTest, AJapaneseCharacterIsOneKeyPressOfTwoBytes)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(u8"あ"));
    QApplication::sendEvent(form.first, &press);
    EXPECT_EQ(form.first->log,
              (std::vector<std::string> {"keypress 33440", "char 33440"}));  // 0x82A0
}

// While the item is enabled the menu takes the key and the control sees nothing. Once it is
// disabled the same key goes on to the control as 46, with no key press after it because Delete
// makes no character.
TEST_F(KeyPipelineTest, AMenuShortcutIsConsumedWhileItsItemIsEnabled)
{
    QTest::keyClick(form.first, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(menuClicks, 1);
    EXPECT_TRUE(form.first->log.empty());

    del->SetEnabled(false);
    QTest::keyClick(form.first, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(menuClicks, 1);
    EXPECT_EQ(form.first->log, (std::vector<std::string> {"keydown 46", "standard 46"}));
}

// Tab is used up by the move, so neither control logs a key; the sole trace is the entry of the
// control that receives the focus.
TEST_F(KeyPipelineTest, TabMovesTheFocusWithoutReachingTheControl)
{
    QTest::keyClick(form.first, Qt::Key_Tab, Qt::NoModifier);
    EXPECT_TRUE(form.first->log.empty());
    EXPECT_EQ(form.second->log, (std::vector<std::string> {"enter second"}));
    EXPECT_EQ(form.FocusedControl(), form.second);
    // Back again: the first control is entered anew.
    QTest::keyClick(form.second, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(form.first->log, (std::vector<std::string> {"enter first"}));
}

TEST_F(KeyPipelineTest, ReturnWithoutADefaultButtonReachesTheControl)
{
    QTest::keyClick(form.first, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(form.first->log,
              (std::vector<std::string> {"keydown 13", "standard 13", "keypress 13", "char 13"}));
}

// The timer is set before ShowModal(), which does not return until the dialog ends, so its lambda
// runs inside the modal loop. The dialog has no item on Del in its menu, so there the key reaches
// the control.
TEST_F(KeyPipelineTest, OtherFormsTakeNoInputWhileAModalFormRuns)
{
    TestForm dialog;
    dialog.Load();
    bool inputSent = false;
    QTimer::singleShot(0, [&] {
        // Sent straight to the control, past the window system, so that it is the platform's own
        // filter that has to hold it back from the form.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(form.first, &press);
        QTest::mouseClick(form.first, Qt::LeftButton);
        // The modal form itself still takes both.
        QApplication::sendEvent(dialog.first, &press);
        QTest::mouseClick(dialog.first, Qt::LeftButton);
        inputSent = true;
        dialog.SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(inputSent);
    EXPECT_EQ(menuClicks, 0);
    EXPECT_TRUE(form.first->log.empty());
    EXPECT_EQ(dialog.first->log,
              (std::vector<std::string> {"enter first", "keydown 46", "standard 46", "mouse"}));

    // Afterwards the form takes input again.
    QTest::mouseClick(form.first, Qt::LeftButton);
    EXPECT_EQ(form.first->log, (std::vector<std::string> {"mouse"}));
}

// The activation is announced before the timer finds the first control focused. Closing without
// setting a result makes ShowModal() return mrCancel, and no events are processed before the check
// of the active window, so the form has to be active already by then.
TEST_F(KeyPipelineTest, AModalRunFocusesItsFirstControlAndGivesTheActivationBack)
{
    TestForm dialog;
    dialog.Load();
    std::vector<std::string> seen;
    QObject::connect(&dialog, &TForm::OnActivate, [&] { seen.push_back("activate"); });
    QTimer::singleShot(0, [&] {
        seen.push_back(dialog.first->hasFocus() ? "first focused" : "first not focused");
        dialog.Close();
    });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_EQ(dialog.first->log, (std::vector<std::string> {"enter first"}));
    EXPECT_EQ(seen, (std::vector<std::string> {"activate", "first focused"}));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &form);

    // Shown again with the same focused control: no second announcement.
    dialog.first->log.clear();
    QTimer::singleShot(0, [&] { dialog.SetModalResult(mrOk); });
    dialog.ShowModal();
    EXPECT_TRUE(dialog.first->log.empty());
}

}  // namespace

namespace {

// The answer has to be waiting before the error box opens, because the box is modal. The macro
// runs the event loop for up to five seconds until the second timer has fired, so the loop must
// outlive the exception thrown by the first.
TEST(ErrorReport, AnExceptionFromAnEventHandlerIsShownAndTheLoopGoesOn)
{
    testsupport::ModalAnswer ok(QStringLiteral("OK"));
    bool after = false;
    QTimer::singleShot(0, [] { throw platform::Exception("disk full"); });
    QTimer::singleShot(50, [&] { after = true; });
    QTRY_VERIFY_WITH_TIMEOUT(after, 5000);
    ASSERT_TRUE(ok.answered());
    EXPECT_EQ(ok.title(), testsupport::U8(u8"エラー"));
    EXPECT_EQ(ok.text(), "disk full");
}

}  // namespace
