// The document window: New, activation, Close, the edit commands with their
// enabling rule, the line count and the caret position, the merged bar.
#include "tests/editor/forms/AppFixture.h"

#include <QClipboard>
#include <QMenuBar>

#include "platform/controls/Clipboard.h"
#include "platform/forms/MdiClient.h"
#include "platform/forms/Menu.h"
#include "platform/system/Cp932.h"

using namespace platform;
using testsupport::Said;

namespace {

using DocumentTest = AppTest;

// Reads the titles off the menu bar's own actions in bar order, as UTF-8 and with the "&" of the
// access key kept, so comparing two results checks which menus are there and in what order.
std::vector<std::string> BarTitles()
{
    std::vector<std::string> titles;
    for (QAction* action : FrameForm->MenuView()->Bar()->actions())
        titles.push_back(action->text().toStdString());
    return titles;
}

TEST_F(DocumentTest, NewFromTheFrameAnnouncesTheWindowThenTheMemoThenTheClear)
{
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(
        Said(transcript.take(),
             {u8"新規作成", u8"Untitledがアクティブになりました", u8"", u8"クリアしました"}));
    auto* document = qobject_cast<TEditForm*>(FrameForm->ActiveMDIChild());
    // Stops here if no document window is active, because the checks below go through the pointer.
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->Memo1->Text(), "");
    EXPECT_EQ(focused(), document->Memo1);
    EXPECT_EQ(document->Memo1->Font().Size(), 24);
    EXPECT_EQ(document->Memo1->Color(), clBlack);

    // Ctrl+D speaks the caret position, counted from one: an empty memo gives "1 1", not "0 0".
    press(Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(Said(transcript.take(), {u8"1 1"}));
}

TEST_F(DocumentTest, NewFromADocumentMakesASecondOneAndSwitchingAnnouncesEach)
{
    TEditForm* first = newDocument();
    transcript.clear();
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(
        Said(transcript.take(),
             {u8"新規作成", u8"Untitledがアクティブになりました", u8"", u8"クリアしました"}));
    ASSERT_EQ(FrameForm->MDIChildCount(), 2);
    // DocumentAt counts from zero, so 1 is the window that the Ctrl+N above made.
    TEditForm* second = FrameForm->DocumentAt(1);
    EXPECT_NE(first, second);

    // Both windows start as "Untitled"; distinct captions let the transcript show which one was
    // activated.
    first->SetCaption("one");
    second->SetCaption("two");
    // The second window is active after Ctrl+N, so the first Ctrl+F6 goes to "one" and the next
    // returns to "two". Events are processed after each key so that pending activation work is
    // done before the transcript is read.
    press(Qt::Key_F6, Qt::ControlModifier);
    QApplication::processEvents();
    press(Qt::Key_F6, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(Said(transcript.take(),
                     {u8"oneがアクティブになりました", u8"twoがアクティブになりました"}));
}

TEST_F(DocumentTest, AModalDialogDoesNotAnnounceTheDocumentAgain)
{
    newDocument();
    transcript.clear();
    // Set up before the click, since the dialog it answers is modal and holds up the call until it
    // closes.
    testsupport::ModalAnswer cancel(QString::fromUtf8(u8"キャンセル"));
    FrameForm->K9Click();
    QApplication::processEvents();
    const std::vector<std::string> said = transcript.take();
    ASSERT_FALSE(said.empty());
    // What the dialog says before this is left open. A repeated announcement of the document would
    // come after it and so be the last entry.
    EXPECT_EQ(said.back(), testsupport::U8(u8"設定終了"));
    // Keys reach the memo again at once.
    press(Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(Said(transcript.take(), {u8"1 1"}));
}

TEST_F(DocumentTest, CloseSpeaksAndDestroysTheWindow)
{
    // A QPointer turns null when its object is destroyed, so the wait below can watch for the
    // window's end without touching a dangling pointer.
    QPointer<TEditForm> document = newDocument();
    transcript.clear();
    press(Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(document.isNull());
    EXPECT_TRUE(Said(transcript.take(), {u8"ファイルを閉じます"}));
    EXPECT_EQ(FrameForm->MDIChildCount(), 0);
}

TEST_F(DocumentTest, TheEditMenuFollowsTheSelectionAndTheClipboard)
{
    TEditForm* document = newDocument();
    struct Case
    {
        bool selection;
        bool clipboard;
    };
    // All four combinations, to show that Cut, Copy and Delete depend on the selection alone and
    // Paste on the clipboard alone.
    for (const Case c :
         {Case {false, false}, Case {false, true}, Case {true, false}, Case {true, true}}) {
        document->Memo1->SetText("abc");
        document->Memo1->SetSelStart(0);
        document->Memo1->SetSelLength(c.selection ? 2 : 0);
        // The clipboard outlives a pass, so it is set or emptied each time: without the clear, the
        // third case would still find the "x" of the second.
        if (c.clipboard)
            Clipboard().SetAsText("x");
        else
            QGuiApplication::clipboard()->clear();
        document->SetEditItems();
        const auto& ui = document->ui;
        EXPECT_EQ(ui.Cut1->Enabled(), c.selection);
        EXPECT_EQ(ui.Copy1->Enabled(), c.selection);
        EXPECT_EQ(ui.Delete1->Enabled(), c.selection);
        EXPECT_EQ(ui.Paste1->Enabled(), c.clipboard);
        EXPECT_TRUE(ui.SelectAll1->Enabled());
    }
}

TEST_F(DocumentTest, CtrlARefreshesTheItemsSilentlyAndSelectsNothing)
{
    TEditForm* document = newDocument();
    document->Memo1->SetText("abc");
    document->Memo1->SetSelStart(1);
    transcript.clear();
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(transcript.take().empty());
    // Had the key selected the whole text, the length would be 3 and Delete1 would be enabled.
    EXPECT_EQ(document->Memo1->SelLength(), 0);
    EXPECT_FALSE(document->ui.Delete1->Enabled());
}

TEST_F(DocumentTest, DelGoesThroughTheMenuOnlyWhileDeleteIsEnabled)
{
    TEditForm* document = newDocument();
    ZMemo* memo = document->Memo1;
    memo->SetText("abcd");

    // Items last refreshed with a selection: Del deletes it silently.
    memo->SetSelStart(0);
    memo->SetSelLength(1);
    // Changing the selection from code does not refresh the items, so Delete1 needs this call to
    // become enabled. The last part of this test relies on the same fact.
    document->SetEditItems();
    transcript.clear();
    press(Qt::Key_Delete);
    EXPECT_EQ(memo->Text(), "bcd");
    EXPECT_TRUE(transcript.take().empty());

    // Without a selection the rule disables Delete: the memo speaks and deletes.
    press(Qt::Key_Delete);
    // The caret is at 0 with nothing selected, so the key removes the "b" after it and "bcd"
    // becomes "cd".
    EXPECT_EQ(memo->Text(), "cd");
    EXPECT_TRUE(Said(transcript.take(), {u8"b"}));

    // Delete1 was disabled before the key: even with a selection now, the
    // key reaches the memo, which speaks the selection's first character.
    memo->SetSelStart(0);
    memo->SetSelLength(1);
    press(Qt::Key_Delete);
    EXPECT_EQ(memo->Text(), "d");
    EXPECT_TRUE(Said(transcript.take(), {u8"c"}));
}

TEST_F(DocumentTest, TheLineCountLeavesOutAnEmptyLastLine)
{
    TEditForm* document = newDocument();
    // Two edges of the count: an empty text has 0 lines, not 1, and a final CR LF adds none, so
    // the third text gives 3, not 4.
    const std::pair<const char*, const char8_t*> cases[] = {
        {"", u8"全部で0あります"},
        {"a\r\nb\r\nc", u8"全部で3あります"},
        {"a\r\nb\r\nc\r\n", u8"全部で3あります"},
    };
    for (const auto& [text, expected] : cases) {
        document->Memo1->SetText(text);
        transcript.clear();
        press(Qt::Key_F5, Qt::ControlModifier);
        EXPECT_TRUE(Said(transcript.take(), {expected})) << text;
    }
}

TEST_F(DocumentTest, TheEditCommandsSpeakTheirConfirmations)
{
    TEditForm* document = newDocument();
    document->Memo1->SetText("abc");
    document->Memo1->SetSelStart(0);
    document->Memo1->SetSelLength(1);
    document->SetEditItems();
    transcript.clear();
    press(Qt::Key_C, Qt::ControlModifier);
    press(Qt::Key_X, Qt::ControlModifier);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(Said(transcript.take(),
                     {u8"クリップボードへコピーしました", u8"クリップボードへカットしました",
                      u8"クリップボードから張り付ました"}));
    // Copy leaves the text alone, Cut takes the selected "a" and leaves "bc", and Paste puts it
    // back at the caret, giving "abc" again.
    EXPECT_EQ(document->Memo1->Text(), "abc");
    // Called directly, because Ctrl+A only refreshes the items and selects nothing.
    document->SelectAll();
    EXPECT_TRUE(Said(transcript.take(), {u8"すべてを選択しました"}));
    EXPECT_EQ(document->Memo1->SelLength(), 3);
}

TEST_F(DocumentTest, TheBarMergesWhileADocumentIsOpen)
{
    const std::vector<std::string> frameBar {"ファイル(&F)", "ウインドー(&W)", "Window情報(&J)",
                                             "設定(&O)", "&About"};
    // With a document open, the edit and reading menus stand where the frame's window menu was;
    // the other four titles stay in the same order.
    const std::vector<std::string> documentBar {"ファイル(&F)",   "編集(&E)", "読み上げ(&S)",
                                                "Window情報(&J)", "設定(&O)", "&About"};
    EXPECT_EQ(BarTitles(), frameBar);
    press(Qt::Key_F6);
    press(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(Said(transcript.take(), {u8"並べて表示", u8"重ねて表示"}));

    QPointer<TEditForm> document = newDocument();
    EXPECT_EQ(BarTitles(), documentBar);
    transcript.clear();
    press(Qt::Key_F6);
    press(Qt::Key_F6, Qt::ShiftModifier);
    // The same two keys that spoke their tiling and cascading commands on the frame's own bar say
    // nothing while the document's bar is merged in.
    EXPECT_TRUE(transcript.take().empty());

    document->Close();
    QTRY_VERIFY(document.isNull());
    // Checked only once the window is destroyed, so it shows that the frame's bar comes back
    // whole, window menu included.
    EXPECT_EQ(BarTitles(), frameBar);
}

}  // namespace
