// The talking controls in a form description: properties by name (MyName
// held as code page 932), handlers bound by the events' names and called
// after the control's own speech.
#include "tests/editor/talking/DescribedForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "editor/speech/Speech.h"
#include "platform/system/Cp932.h"
#include "platform/system/ModalResult.h"
#include "tests/support/Transcript.h"

using testsupport::Said;

namespace {

// Drives a real form through key events and compares three records: what the controls hold, which
// handlers ran and in what order (form.events), and what was spoken (transcript). SetUp loads the
// engine and turns voice on before it shows the form and waits for it to become active, since key
// events need a focused control. Moving the focus can itself add to the records, so a test empties
// the ones it compares just before the keys it measures.
class DescribedFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(speech::LoadSpeechEngine());
        speech::SetVoiceEnabled(true);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void TearDown() override
    {
        // The form is a member, so it still exists here and is destroyed only after the engine is
        // unloaded.
        speech::UnloadSpeechEngine();
        speech::SetVoiceEnabled(false);
    }

    // Members are built in order of declaration, so the transcript is in place before the form's
    // constructor runs, and it outlives the form.
    testsupport::Transcript transcript;
    TDescribedForm form;
};

TEST_F(DescribedFormTest, PropertiesReachTheControls)
{
    EXPECT_EQ(form.ui.Edit1->MyName, platform::FromUtf8(u8"ﾌｧｲﾙﾒｲ"));
    // The same six half-width characters as raw bytes, one byte each, so the expectation does not
    // rest on the conversion alone.
    EXPECT_EQ(form.ui.Edit1->MyName, "\xCC\xA7\xB2\xD9\xD2\xB2");
    EXPECT_EQ(form.ui.Memo1->MyName, platform::FromUtf8(u8"ほんぶん"));
    EXPECT_TRUE(form.ui.Memo1->WantTabs());
    EXPECT_FALSE(form.ui.Memo1->WordWrap()) << "a ZMemo does not wrap";
    EXPECT_EQ(form.ui.Memo1->Color(), platform::clBlack);
    EXPECT_EQ(form.ui.Memo1->Text(), "Memo1");
    EXPECT_EQ(form.ui.ZButton1->Caption(), "OK");
    EXPECT_EQ(form.ui.ZButton1->ModalResult(), platform::mrOk);
    EXPECT_TRUE(form.ui.ZButton1->Default());
    EXPECT_TRUE(form.ui.ZButton2->Cancel());
    EXPECT_EQ(form.ui.ZButton2->Caption(), platform::FromUtf8(u8"中止"));
    // Qt's setProperty stores a name the class does not declare as a dynamic property, so an empty
    // list means that no described property missed its target.
    EXPECT_TRUE(form.dynamicPropertyNames().isEmpty());
    for (QObject* control :
         {static_cast<QObject*>(form.ui.Edit1), static_cast<QObject*>(form.ui.Memo1),
          static_cast<QObject*>(form.ui.ZButton1)})
        EXPECT_TRUE(control->dynamicPropertyNames().isEmpty())
            << "a property the control does not have";
}

TEST_F(DescribedFormTest, HandlersRunByTheEventsNamesAfterTheControlsSpeech)
{
    form.ui.Memo1->setFocus();
    QApplication::processEvents();
    form.ui.Edit1->setFocus();
    QApplication::processEvents();
    QTest::keyClick(form.ui.Edit1, Qt::Key_Up);
    QTest::keyClick(form.ui.Edit1, Qt::Key_A);
    form.ui.Memo1->setFocus();
    QApplication::processEvents();
    form.events.clear();
    transcript.clear();

    QTest::keyClick(form.ui.Memo1, Qt::Key_X);  // the handler keeps it out
    QTest::keyClick(form.ui.Memo1, Qt::Key_Y);
    QTest::keyClick(form.ui.Memo1, Qt::Key_Return);  // the memo wants Return: no button click
    form.ui.ZButton1->Click();

    // Each key press brings its character code first: 120 for x has no Change after it because the
    // handler refused it, while 121 for y and 13 for Return each lead to one.
    EXPECT_EQ(form.events,
              (std::vector<std::string> {"Memo1KeyPress 120", "Memo1KeyPress 121", "Memo1Change",
                                         "Memo1KeyPress 13", "Memo1Change", "ZButton1Click"}));
    // The refused x is still spoken, because the control speaks before its handler is called.
    EXPECT_TRUE(Said(transcript.take(), {u8"x", u8"y", u8"リターン", u8"OK"}));
    EXPECT_EQ(form.ui.Memo1->Text(), "y\r\nMemo1");
    EXPECT_EQ(form.ModalResult(), platform::mrOk);
}

TEST_F(DescribedFormTest, AnEditsHandlerSeesTheSwallowedKeyAsZero)
{
    form.ui.Edit1->setFocus();
    QApplication::processEvents();
    form.events.clear();
    QTest::keyClick(form.ui.Edit1, Qt::Key_Up);
    QTest::keyClick(form.ui.Edit1, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(form.ui.Edit1, Qt::Key_A);
    // Up arrives as 0 because the edit has already used it. Shift+Right gives two records, 16 for
    // Shift itself and then 39, both with shift state 1. The letter arrives as key code 65, not as
    // character 97, and is the only key here that changes the text.
    EXPECT_EQ(form.events,
              (std::vector<std::string> {"Edit1KeyDown 0 0", "Edit1KeyDown 16 1",
                                         "Edit1KeyDown 39 1", "Edit1KeyDown 65 0", "Edit1Change"}));
}

}  // namespace
