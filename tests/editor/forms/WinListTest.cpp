// The window switch dialog through F3: what is said from opening to the
// document that ends up active, every key of the dialog, the mouse's
// double click, no document, and the dialog's form.
#include "tests/editor/forms/AppFixture.h"

#include <QFontInfo>
#include <QTimer>
#include <functional>

#include "editor/forms/Winlist.h"
#include "platform/system/Cp932.h"
#include "platform/system/ModalResult.h"

using namespace platform;
using testsupport::Said;
using testsupport::U8;

namespace {

// Opens documents, then drives the switch dialog from inside its own modal run. Tests name a
// document by its index in `documents`, the order of opening, which is also the order of the
// dialog's rows.
class WinListTest : public AppTest
{
protected:
    // Opens documents with the given captions; the last one is active.
    void openDocuments(std::initializer_list<const char8_t*> captions)
    {
        for (const char8_t* caption : captions) {
            TEditForm* document = newDocument();
            ASSERT_NE(document, nullptr);
            // An empty caption leaves the document with the one it was created with, which the
            // list reads as "Untitled".
            if (*caption)
                document->SetCaption(FromUtf8(caption));
            documents.push_back(document);
        }
    }

    void activate(int index)
    {
        documents[size_t(index)]->Show();
        // Lets the activation's pending events run before the active child is checked.
        QApplication::processEvents();
        ASSERT_EQ(FrameForm->ActiveMDIChild(), documents[size_t(index)]);
    }

    // Presses F3 and runs `inDialog` once the dialog has the keyboard; the
    // dialog must be closed when it returns (checked).
    void windowList(std::function<void()> inDialog)
    {
        // Drops what opening and activating the documents said, so the transcript starts at F3.
        transcript.clear();
        bool ran = false;
        // The key press below does not return until the modal dialog has ended, so the test's
        // steps have to run from a timer inside the dialog's event loop.
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The order matters: the form is tested for null before it is used. Visible alone is
            // not enough, since keys go to the focused widget, which must already be one of the
            // dialog's.
            if (ran || !WinListForm || !WinListForm->isVisible() || !QApplication::focusWidget()
                || QApplication::focusWidget()->window() != WinListForm)
                return;
            // Set before the steps run, so that a timeout arriving while they handle events cannot
            // start them again.
            ran = true;
            poll.stop();
            // Noted before the steps, which may move the focus.
            inDialogSeen.focusedOnOpen = ControlOf(QApplication::focusWidget());
            inDialogSeen.list = WinListForm->ui.ZListBox1;
            inDialog();
            // A key that closes the dialog sets its result while the form still exists, so mrNone
            // here means that none of the steps ended it.
            inDialogSeen.stillOpen = WinListForm->ModalResult() == mrNone;
            // Without this Cancel the key press would never return. The click also speaks the
            // button's label, which the expected speech has to allow for.
            if (inDialogSeen.stillOpen)
                WinListForm->ui.ZButton2->Click();
        });
        poll.start();
        press(Qt::Key_F3);
        EXPECT_TRUE(ran) << "the dialog came up";
        EXPECT_EQ(WinListForm, nullptr) << "and was freed";
        EXPECT_EQ(FrameForm->findChild<TWinListForm*>(), nullptr);
    }

    // The target is looked up at each call, so a key after Tab goes to the control that Tab
    // reached.
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // What the latest windowList saw. The two pointers lead into the dialog, which is freed when
    // it closes, so they may be followed only from within the steps.
    struct
    {
        TWinControl* focusedOnOpen = nullptr;
        ZListBox* list = nullptr;
        bool stillOpen = false;
    } inDialogSeen;
    std::vector<TEditForm*> documents;
};

TEST_F(WinListTest, DownThenEnterBringsTheThirdWindowToTheFront)
{
    openDocuments({u8"いち", u8"に", u8"さん"});
    // The middle document, so that the list opens on its second row, "に", and one Down reaches the
    // third.
    activate(1);
    windowList([] {
        key(Qt::Key_Down);
        key(Qt::Key_Return);
    });
    EXPECT_TRUE(Said(transcript.take(),
                     {u8"ウインドー切り替えダイアログ", u8"", u8"に", u8"さん", u8"OK", u8"OK",
                      u8"さんがアクティブになりました"}));
    EXPECT_EQ(FrameForm->ActiveMDIChild(), documents[2]);
    EXPECT_EQ(QApplication::focusWidget(), documents[2]->Memo1) << "the memo takes keys at once";
}

TEST_F(WinListTest, ThreeUntitledDocumentsWalkedByEarThenTheSecondChosen)
{
    openDocuments({u8"", u8"", u8""});
    windowList([] {
        // The third document is active, so the walk starts on the last row. Left tells the number
        // of items; Ctrl+Up jumps to the first row and Ctrl+Down to the last, where a further Up
        // or Down only says that the edge is reached. The final Up goes from the third row to the
        // second, which Enter chooses.
        key(Qt::Key_Left);
        key(Qt::Key_Up, Qt::ControlModifier);
        key(Qt::Key_Up);
        key(Qt::Key_Down, Qt::ControlModifier);
        key(Qt::Key_Down);
        key(Qt::Key_Up);
        key(Qt::Key_Return);
    });
    EXPECT_TRUE(Said(transcript.take(),
                     {u8"ウインドー切り替えダイアログ", u8"", u8"Untitled", u8"項目数は3",
                      u8"トップ", u8"最初の項目です", u8"ラスト", u8"最後の項目です", u8"Untitled",
                      u8"OK", u8"OK", u8"Untitledがアクティブになりました"}));
    // Two rows of the same caption: the row decides.
    EXPECT_EQ(FrameForm->ActiveMDIChild(), documents[1]);
}

TEST_F(WinListTest, EveryKeyOfTheDialog)
{
    struct
    {
        const char* name;
        std::function<void()> keys;
        std::vector<std::u8string_view> said;  // after the list's announcement
        // 0 is the row that the test moves to, so it was chosen; 1 is the document that was active
        // before, so nothing changed.
        int activeAfter;  // the document active afterwards
        bool closes;
    } cases[] = {
        {"Enter in the list", [] { key(Qt::Key_Return); }, {u8"OK", u8"OK"}, 0, true},
        {"Escape in the list", [] { key(Qt::Key_Escape); }, {u8"ｷｬﾝｾﾙ"}, 1, true},
        {"Tab to OK, Enter",
         [] {
             key(Qt::Key_Tab);
             key(Qt::Key_Return);
         },
         {u8"OK", u8"ボタン", u8"OK"},
         0,
         true},
        {"Tab to Cancel, Enter",
         [] {
             key(Qt::Key_Tab);
             key(Qt::Key_Tab);
             key(Qt::Key_Return);
         },
         {u8"OK", u8"ボタン", u8"ｷｬﾝｾﾙ", u8"ボタン", u8"ｷｬﾝｾﾙ"},
         1,
         true},
        {"Shift+Tab to Cancel, Space",
         [] {
             // Going backwards from the list wraps round to Cancel in one step, where Tab needs
             // two.
             key(Qt::Key_Tab, Qt::ShiftModifier);
             key(Qt::Key_Space);
         },
         {u8"ｷｬﾝｾﾙ", u8"ボタン", u8"ｷｬﾝｾﾙ"},
         1,
         true},
        {"Tab to OK, Space",
         [] {
             key(Qt::Key_Tab);
             key(Qt::Key_Space);
         },
         {u8"OK", u8"ボタン", u8"OK"},
         0,
         true},
        {"Escape on either button does nothing",
         [] {
             key(Qt::Key_Tab);
             key(Qt::Key_Escape);
             key(Qt::Key_Escape, Qt::ShiftModifier);
             key(Qt::Key_Tab);
             key(Qt::Key_Escape);
         },
         {u8"OK", u8"ボタン", u8"ｷｬﾝｾﾙ", u8"ボタン"},
         1,
         false},
        {"an arrow on a button moves to the next control",
         [] {
             // From OK, Down goes on to Cancel and Up comes back, so three controls are announced,
             // counting the one reached by Tab.
             key(Qt::Key_Tab);
             key(Qt::Key_Down);
             key(Qt::Key_Up);
         },
         {u8"OK", u8"ボタン", u8"ｷｬﾝｾﾙ", u8"ボタン", u8"OK", u8"ボタン"},
         1,
         false},
        {"the frame's keys do nothing in the dialog",
         [] {
             key(Qt::Key_F3);
             key(Qt::Key_F3, Qt::ShiftModifier);
         },
         {},
         1,
         false},
    };
    openDocuments({u8"いち", u8"に"});
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share two documents, and one that chose the first row leaves it active, so
        // each starts by going back to the second.
        activate(1);
        windowList([&] {
            // Up to the first row, so that a result differs from the active one.
            key(Qt::Key_Up);
            // Drops the opening announcement and the row just reached, leaving only what the
            // case's own keys say.
            transcript.clear();
            c.keys();
        });
        std::vector<std::string> said = transcript.take();
        // Choosing the first row ends with the notice of its activation. It is taken off here so
        // that the table need not repeat it; the active document is compared instead.
        if (c.activeAfter == 0)
            said.pop_back();  // the activation, checked below
        std::vector<std::string> expected;
        for (std::u8string_view text : c.said)
            expected.push_back(U8(text));
        if (!c.closes)
            expected.push_back(U8(u8"ｷｬﾝｾﾙ"));  // the test's own Cancel
        EXPECT_TRUE(Said(said, expected));
        EXPECT_EQ(inDialogSeen.stillOpen, !c.closes);
        EXPECT_EQ(FrameForm->ActiveMDIChild(), documents[size_t(c.activeAfter)]);
    }
}

TEST_F(WinListTest, ADoubleClickChoosesTheRowWithoutOK)
{
    openDocuments({u8"いち", u8"に", u8"さん"});
    windowList([this] {
        ZListBox* list = inDialogSeen.list;
        // The row's rectangle is in the viewport's coordinates, so the click is sent to the
        // viewport and not to the list.
        const QPoint row = list->visualItemRect(list->item(0)).center();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    });
    EXPECT_TRUE(Said(transcript.take(),
                     {u8"ウインドー切り替えダイアログ", u8"", u8"さん", u8"いち",
                      u8"いちがアクティブになりました"}));
    EXPECT_EQ(FrameForm->ActiveMDIChild(), documents[0]);
}

TEST_F(WinListTest, OneDocumentAnswersBothEdges)
{
    openDocuments({u8"ひとつ"});
    // The only row is both first and last, so Up and Down each report an edge. The row chosen is
    // already active, so no activation notice follows the two "OK".
    windowList([] {
        key(Qt::Key_Up);
        key(Qt::Key_Down);
        key(Qt::Key_Return);
    });
    EXPECT_TRUE(Said(transcript.take(),
                     {u8"ウインドー切り替えダイアログ", u8"", u8"ひとつ", u8"最初の項目です",
                      u8"最後の項目です", u8"OK", u8"OK"}))
        << "choosing the active window changes nothing";
    EXPECT_EQ(FrameForm->ActiveMDIChild(), documents[0]);
}

TEST_F(WinListTest, WithoutADocumentOnlyThatIsSaid)
{
    // Pressed directly and not through windowList, which would fail because no dialog comes up.
    press(Qt::Key_F3);
    EXPECT_TRUE(Said(transcript.take(), {u8"現在 ウインドーは開いていません"}));
    EXPECT_EQ(FrameForm->findChild<TWinListForm*>(), nullptr);
}

TEST_F(WinListTest, TheDialogIsAModalWindowOverTheFrameAsDescribed)
{
    openDocuments({u8"いち"});
    TWinListForm* seen = nullptr;
    windowList([&] {
        seen = WinListForm;
        EXPECT_TRUE(WinListForm->isWindow());
        EXPECT_EQ(WinListForm->parentWidget(), FrameForm);
        EXPECT_TRUE(WinListForm->InModalRun());
        EXPECT_EQ(inDialogSeen.focusedOnOpen, WinListForm->ui.ZListBox1);
        EXPECT_EQ(WinListForm->Caption(), FromUtf8(u8"ウインドウの切り替え"));
        EXPECT_EQ(WinListForm->BorderStyle(), bsDialog);
        // No border icons, and so no close button in the title bar either.
        EXPECT_EQ(WinListForm->BorderIcons(), 0u);
        EXPECT_FALSE(WinListForm->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(WinListForm->size(), QSize(502, 304));
        EXPECT_EQ(WinListForm->Color(), clMaroon);
        EXPECT_TRUE(WinListForm->KeyPreview());
        ZListBox* list = WinListForm->ui.ZListBox1;
        EXPECT_EQ(list->geometry(), QRect(16, 24, 369, 249));
        EXPECT_EQ(list->Color(), clBlack);
        EXPECT_EQ(list->FontColor(), clLime);
        EXPECT_EQ(list->ItemHeight(), 48);
        // QFontInfo tells the font really in use, not just the one asked for, so this shows that
        // the text fills the row's 48 pixels.
        EXPECT_EQ(QFontInfo(list->font()).pixelSize(), 48);
        EXPECT_EQ(list->visualItemRect(list->item(0)).height(), 48);
        EXPECT_EQ(QFontInfo(WinListForm->ui.ZButton1->font()).pixelSize(), 64);
        EXPECT_EQ(QFontInfo(WinListForm->ui.ZButton2->font()).pixelSize(), 24);
        EXPECT_EQ(WinListForm->ui.ZButton1->geometry(), QRect(400, 24, 89, 89));
        EXPECT_EQ(WinListForm->ui.ZButton2->geometry(), QRect(400, 144, 89, 89));
        // The frame takes no keys while the dialog is up.
        QTest::keyClick(documents[0]->Memo1, Qt::Key_A);
        // The key was sent straight to the memo, past the focus, and still must not arrive: the
        // modal dialog blocks the frame's window.
        EXPECT_EQ(documents[0]->Memo1->Text(), "");
        key(Qt::Key_Escape);
    });
    // Shows that the checks above ran at all. The dialog is freed by now, so the pointer is only
    // compared, never followed.
    EXPECT_NE(seen, nullptr);
}

}  // namespace
