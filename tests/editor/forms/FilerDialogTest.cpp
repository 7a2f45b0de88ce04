// The talking file dialog: what it says as it opens and closes, first and
// later Execute of one instance, every key of the dialog, Return in the
// edit and in the file list, SetFilter, and two instances used in turn.
#include "tests/editor/forms/FilerFixture.h"

#include <unistd.h>

#include <QClipboard>
#include <QProcess>
#include <QDir>
#include <QFontMetrics>

#include "editor/speech/CharNames.h"
#include "platform/system/Cp932.h"
#include "platform/system/Files.h"

using namespace platform;
using testsupport::Said;
using testsupport::U8;

namespace {

// What the edit says for each typed character, as SpeakChar names it.
std::vector<std::string> Typed(const std::string& text)
{
    std::vector<std::string> said;
    for (char c : text) {
        // The cast keeps a byte from 0x80 up from going negative where char is signed. A character
        // with a name is expected by that name, turned from CP932 to UTF-8; one without is
        // expected as itself. "memo.txt" so gives eight entries, one per byte.
        const std::optional<std::string> name = speech::CharName(static_cast<unsigned char>(c));
        said.push_back(name ? ToUtf8(*name) : std::string(1, c));
    }
    return said;
}

// Needed where expectations are joined, because a braced list cannot be an operand of + while the
// vector returned here can.
std::vector<std::string> Utf8(std::initializer_list<std::u8string_view> texts)
{
    std::vector<std::string> out;
    for (std::u8string_view text : texts)
        out.push_back(U8(text));
    return out;
}

// Takes a by value, so a chain of + grows its own copy and leaves the named operands as they were.
// The entries of b follow those of a, which keeps the spoken order.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Two label and mask pairs split by "|". The tests count on the order: index 0 is *.txt and is the
// one in force at first, index 1 is *.doc and is reached with one Down in the filter box.
const std::string kOpenFilter = FromUtf8(u8"テキストファイル(*.txt)|*.txt|Doc File(*.doc)|*.doc");

// With no name given beforehand the edit opens holding the mask of the first filter, and speaks
// its name and that mask before the dialog's own opening message. The transcript is not cleared in
// between, so this also proves that Escape adds only the closing message.
TEST_F(FilerTest, TheFirstExecuteAnnouncesTheEditThenTheDialogEscapeCancels)
{
    FilerDialog->SetFilter(kOpenFilter);
    const bool chosen = execute(FilerDialog, [] { key(Qt::Key_Escape); });
    EXPECT_FALSE(chosen);
    EXPECT_FALSE(stillOpen);
    EXPECT_TRUE(FilerDialog->FileName.Empty());
    EXPECT_TRUE(
        Said(transcript.take(),
             {u8"ﾌｧｲﾙﾒｲ", u8"*.txt", u8"ファイラーダイアログ 起動", u8"ファイラーダイアログ終了"}));
}

TEST_F(FilerTest, ABareNameTypedAndReturnIsReturnedExactly)
{
    FilerDialog->SetFilter(kOpenFilter);
    const bool chosen = execute(FilerDialog, [this] {
        // Drops what was said on opening, so that the comparison below covers only the typing and
        // the Return.
        transcript.clear();
        // The mask *.txt is in the edit and selected at this point, so the first letter replaces
        // it. Were it not selected, the result would hold the mask as well as the name.
        type("memo.txt");
        key(Qt::Key_Return);
    });
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(Said(transcript.take(),
                     Typed("memo.txt") + Utf8({u8"リターン", u8"ファイラーダイアログ終了"})));
    // A name from the edit gets no directory put before it, unlike one chosen in the file list.
    // For plain ASCII the shown text and the native bytes are the same.
    EXPECT_EQ(FilerDialog->FileName.Text(), "memo.txt");
    EXPECT_EQ(FilerDialog->FileName.Native(), "memo.txt");
}

// What a control says as it takes the focus: its name, then its entry.
std::vector<std::string> Entered(const char8_t* name, const std::string& entryCp932)
{
    return {U8(name), ToUtf8(entryCp932)};
}

// The dialog is not executed here: SetFilter alone is enough to fill the file list.
TEST_F(FilerTest, TheFileListShowsTheMatchingPlainFilesSortedWithTheirRealNames)
{
    FilerDialog->SetFilter(kOpenFilter);
    WFileListBox* files = FilerDialog->ui.WFileListBox1;
    std::vector<std::string> items;
    for (int i = 0; i < files->Count(); ++i)
        items.push_back(ToUtf8(files->Items().Get(i)));
    // MEMO2.TXT is listed under *.txt, so the mask ignores case. The two Korean syllables of the
    // last file have no CP932 form, and each is shown as one "?".
    EXPECT_EQ(items, Utf8({u8"memo.txt", u8"MEMO2.TXT", u8"日本語.txt", u8"??.txt"}));
    files->SetItemIndex(3);
    // The shown name could not be used to open this file, so FileName must carry the bytes from
    // the disk. Only its Text has the question marks.
    EXPECT_EQ(files->FileName().Native(), (tree / u8"한국.txt").string());
    EXPECT_EQ(files->FileName().Text(), files->Directory().Text() + "/??.txt");
    files->SetMask("*.*");
    EXPECT_EQ(files->Count(), 6) << "every plain file but the dot file";
    // A semicolon separates patterns, and a file is listed if it matches one of them. Here *.DOC
    // finds notes.doc in spite of its case, and the pattern without a wildcard finds the second
    // file.
    files->SetMask("*.DOC;readme");
    EXPECT_EQ(files->Count(), 2);
}

TEST_F(FilerTest, CtrlFFromTheEditSaysTheFileListAndNothingMore)
{
    FilerDialog->SetFilter(kOpenFilter);
    execute(FilerDialog, [this] {
        transcript.clear();
        key(Qt::Key_F, Qt::ControlModifier);
        // The control says its name and then that nothing is selected. Taking the focus does not
        // select the first file.
        EXPECT_TRUE(Said(transcript.take(), {u8"ﾌｧｲﾙﾘｽﾄ", u8"選択されていません"}));
        key(Qt::Key_Down);
        EXPECT_TRUE(Said(transcript.take(), {u8"memo.txt"}));
        // The move in the list also writes the name into the edit, without a second announcement.
        // The selection length of 8 checked next is the length of memo.txt.
        EXPECT_EQ(FilerDialog->ui.ZEdit1->Text(), "memo.txt");
        EXPECT_EQ(FilerDialog->ui.ZEdit1->SelLength(), 8) << "all of it selected";
        key(Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(Said(transcript.take(), {})) << "already there";
        key(Qt::Key_N, Qt::ControlModifier);
        EXPECT_TRUE(Said(transcript.take(), {u8"ﾌｧｲﾙﾒｲ", u8"memo.txt"}));
    });
    // No key in the script closes the dialog, so it must still have been open when the script
    // ended. The tests with Escape expect the opposite.
    EXPECT_TRUE(stillOpen);
}

TEST_F(FilerTest, CtrlVFromTheEditMovesToTheDriveBoxAndPastesNothing)
{
    FilerDialog->SetFilter(kOpenFilter);
    // Gives the clipboard something to paste. With an empty one the edit would stay unchanged even
    // if Ctrl+V still reached it as a paste.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    execute(FilerDialog, [this] {
        transcript.clear();
        key(Qt::Key_V, Qt::ControlModifier);
        WDriveComboBox* drives = FilerDialog->ui.WDriveComboBox1;
        EXPECT_EQ(QApplication::focusWidget(), drives);
        // The drive is read from the control, because its text depends on the machine the test
        // runs on.
        EXPECT_TRUE(Said(transcript.take(), Entered(u8"ﾄﾞﾗｲﾌﾞﾘｽﾄ", drives->Drive().Text())));
        EXPECT_EQ(FilerDialog->ui.ZEdit1->Text(), "*.txt");
    });
}

TEST_F(FilerTest, CtrlWithALetterJumpsFromEveryControlAndOnlyCtrlAlone)
{
    FilerDialog->SetFilter(kOpenFilter);
    Ui::TFilerDialog& ui = FilerDialog->ui;
    const std::vector<QWidget*> controls = {
        ui.ZEdit1,   ui.WDriveComboBox1, ui.WDirectoryListBox1, ui.WFileListBox1,
        ui.ZButton1, ui.ZButton2,        ui.WFilterComboBox1};
    // The letters that jump and where they lead. The two buttons have no letter, so they occur
    // only as starting points, which makes 7 by 5 combinations, among them jumps from a control to
    // itself.
    const std::pair<Qt::Key, QWidget*> jumps[] = {{Qt::Key_N, ui.ZEdit1},
                                                  {Qt::Key_V, ui.WDriveComboBox1},
                                                  {Qt::Key_D, ui.WDirectoryListBox1},
                                                  {Qt::Key_F, ui.WFileListBox1},
                                                  {Qt::Key_R, ui.WFilterComboBox1}};
    execute(FilerDialog, [&] {
        for (QWidget* from : controls) {
            for (auto [letter, to] : jumps) {
                // The focus is set directly, not by a key under test, and the events are processed
                // so that the move is complete before the first key.
                from->setFocus(Qt::OtherFocusReason);
                QApplication::processEvents();
                key(letter, Qt::ControlModifier | Qt::ShiftModifier);
                key(letter, Qt::AltModifier | Qt::ControlModifier);
                EXPECT_EQ(QApplication::focusWidget(), from) << "only Ctrl alone jumps";
                // Set just before the plain Ctrl key, so that a difference found afterwards can
                // come only from the jump. Earlier rounds may have left other text in the edit.
                ui.ZEdit1->SetText("name.txt");
                const std::string editText = ui.ZEdit1->Text();
                key(letter, Qt::ControlModifier);
                EXPECT_EQ(QApplication::focusWidget(), to);
                EXPECT_EQ(ui.ZEdit1->Text(), editText) << "the jump makes no character";
            }
        }
    });
    EXPECT_TRUE(stillOpen);
}

TEST_F(FilerTest, EscapeCancelsFromEveryControlAlsoWithShift)
{
    FilerDialog->SetFilter(kOpenFilter);
    Ui::TFilerDialog& ui = FilerDialog->ui;
    for (QWidget* control :
         std::vector<QWidget*> {ui.ZEdit1, ui.WDriveComboBox1, ui.WDirectoryListBox1,
                                ui.WFileListBox1, ui.ZButton1, ui.ZButton2, ui.WFilterComboBox1})
        for (Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
            SCOPED_TRACE(control->objectName().toStdString());
            // A name is stored before each of the 14 runs. Without it FileName would still be
            // empty from the run before, and the check below would pass even if a cancel cleared
            // nothing.
            FilerDialog->FileName = FilePath::FromCp932("stored.txt");
            const bool chosen = execute(FilerDialog, [&] {
                control->setFocus(Qt::OtherFocusReason);
                QApplication::processEvents();
                // Setting the focus makes the control announce itself. That is dropped here, so
                // that only the closing message remains to compare.
                transcript.clear();
                key(Qt::Key_Escape, modifiers);
            });
            EXPECT_FALSE(stillOpen);
            EXPECT_FALSE(chosen);
            EXPECT_TRUE(FilerDialog->FileName.Empty());
            EXPECT_TRUE(Said(transcript.take(), {u8"ファイラーダイアログ終了"}));
        }
}

TEST_F(FilerTest, TabWalksTheControlsInTheirOrderEachAnnouncingItself)
{
    FilerDialog->SetFilter(kOpenFilter);
    Ui::TFilerDialog& ui = FilerDialog->ui;
    execute(FilerDialog, [&] {
        transcript.clear();
        // Seven controls take the focus, so seven Tabs make one full round and end in the edit
        // again.
        for (int i = 0; i < 7; ++i)
            key(Qt::Key_Tab);
        // The order is drive box, directory list, file list, OK, Cancel, filter box, edit. The
        // directory list speaks only the last part of its path, "tree", and a button says its name
        // and then the word for button.
        std::vector<std::string> expected =
            Entered(u8"ﾄﾞﾗｲﾌﾞﾘｽﾄ", ui.WDriveComboBox1->Drive().Text())
            + Entered(u8"ﾃﾞｨﾚｸﾄﾘﾘｽﾄ", FromUtf8(u8"tree"))
            + Utf8({u8"ﾌｧｲﾙﾘｽﾄ", u8"選択されていません"})
            + Utf8({u8"OK", u8"ボタン", u8"ｷｬﾝｾﾙ", u8"ボタン", u8"ﾌｨﾙﾀｰﾘｽﾄ",
                    u8"テキストファイル(*.txt)", u8"ﾌｧｲﾙﾒｲ", u8"*.txt"});
        EXPECT_TRUE(Said(transcript.take(), expected));
        EXPECT_EQ(QApplication::focusWidget(), ui.ZEdit1);
        // Going back from the edit wraps round to the last control of the order.
        key(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), ui.WFilterComboBox1);
    });
}

TEST_F(FilerTest, ReturnInTheFileListGivesTheFullPathWithItsRealBytes)
{
    FilerDialog->SetFilter(kOpenFilter);
    const bool chosen = execute(FilerDialog, [] {
        // Starts with nothing selected in the list, so Ctrl+Down is what makes the selection that
        // Return then takes.
        key(Qt::Key_F, Qt::ControlModifier);
        key(Qt::Key_Down, Qt::ControlModifier);  // the last: 한국.txt, shown as ??.txt
        key(Qt::Key_Return);
    });
    EXPECT_TRUE(chosen);
    // The file list gives the directory and the name, where the edit gives a bare name. Native
    // must match the file on disk byte for byte, while Text shows what CP932 can hold.
    EXPECT_EQ(FilerDialog->FileName.Native(), (tree / u8"한국.txt").string());
    EXPECT_EQ(FilerDialog->FileName.Text(), FromNativePath(tree.string()) + "/??.txt");
}

TEST_F(FilerTest, ReturnInTheEditTakesItsTextAsItIs)
{
    FilerDialog->SetFilter(kOpenFilter);
    // The mask the file list wrote there.
    EXPECT_TRUE(execute(FilerDialog, [] { key(Qt::Key_Return); }));
    // Return does not test the text for wildcards: an untouched mask comes back as the chosen
    // name.
    EXPECT_EQ(FilerDialog->FileName.Text(), "*.txt");
    // The name the file list wrote, with its real bytes though shown with "?".
    EXPECT_TRUE(execute(FilerDialog, [] {
        key(Qt::Key_F, Qt::ControlModifier);
        key(Qt::Key_End);
        key(Qt::Key_N, Qt::ControlModifier);
        key(Qt::Key_Return);
    }));
    EXPECT_EQ(FilerDialog->FileName.Text(), "??.txt");
    // The edit's visible text has already lost the Korean letters, so the real name must have come
    // along from the file list. There is still no directory before it.
    EXPECT_EQ(FilerDialog->FileName.Native(), U8(u8"한국.txt"));
    // An emptied edit returns nothing.
    EXPECT_FALSE(execute(FilerDialog, [] {
        // The edit had the focus last and opens with its whole text selected, so one Delete
        // empties it.
        key(Qt::Key_Delete);
        key(Qt::Key_Return);
    }));
}

TEST_F(FilerTest, OKTakesTheFileListsSelectionNotTheTypedName)
{
    FilerDialog->SetFilter(kOpenFilter);
    EXPECT_FALSE(execute(FilerDialog, [this] {
        type("typed.txt");
        key(Qt::Key_Tab, Qt::ShiftModifier);
        key(Qt::Key_Tab, Qt::ShiftModifier);
        key(Qt::Key_Tab, Qt::ShiftModifier);  // Cancel, then OK
        transcript.clear();
        // Space presses the focused button. With no file selected only the button's name is said,
        // with no closing message, and Execute gives false although the edit holds a name.
        key(Qt::Key_Space);
        EXPECT_TRUE(Said(transcript.take(), {u8"OK"}));
    })) << "nothing selected in the file list";
    EXPECT_TRUE(execute(FilerDialog, [] {
        key(Qt::Key_F, Qt::ControlModifier);
        // Selects memo.txt. Typing in the edit afterwards leaves this selection alone, and it is
        // what OK returns, with its full path.
        key(Qt::Key_Down);
        key(Qt::Key_N, Qt::ControlModifier);
        type("typed.txt");
        key(Qt::Key_Tab, Qt::ShiftModifier);
        key(Qt::Key_Tab, Qt::ShiftModifier);
        key(Qt::Key_Tab, Qt::ShiftModifier);
        key(Qt::Key_Space);
    }));
    EXPECT_EQ(FilerDialog->FileName.Native(), (tree / "memo.txt").string());
}

// A later Execute keeps the directory, the filter and the control with the
// focus, and otherwise starts as the first: that control names itself, the
// edit holds the mask, selected, so that typing replaces it.
TEST_F(FilerTest, ASecondExecuteStartsAsTheFirstInTheDirectoryAndFilterLeft)
{
    FilerDialog->SetFilter(kOpenFilter);
    // Leaves something behind in each place that a later Execute could pick up: the second filter,
    // the directory beta, and a typed name. The focus ends in the edit.
    execute(FilerDialog, [] {
        key(Qt::Key_R, Qt::ControlModifier);
        key(Qt::Key_Down);  // Doc File(*.doc)
        key(Qt::Key_D, Qt::ControlModifier);
        key(Qt::Key_Down);  // beta
        key(Qt::Key_Return);
        key(Qt::Key_F, Qt::ControlModifier);
        key(Qt::Key_Down);  // nothing matches *.doc in beta
        key(Qt::Key_N, Qt::ControlModifier);
        type("typed.doc");
        key(Qt::Key_Escape);
    });
    QDir::setCurrent(QDir::tempPath());  // elsewhere in between
    transcript.clear();
    execute(FilerDialog, [this] {
        // The opening speech is complete before the script's first key, so it can be compared
        // here. The mask *.doc shows that the filter was kept and that typed.doc was not.
        EXPECT_TRUE(
            Said(transcript.take(), {u8"ﾌｧｲﾙﾒｲ", u8"*.doc", u8"ファイラーダイアログ 起動"}));
        EXPECT_EQ(QApplication::focusWidget(), FilerDialog->ui.ZEdit1);
        // The length of *.doc. The selection matters because a name typed next has to replace the
        // mask.
        EXPECT_EQ(FilerDialog->ui.ZEdit1->SelLength(), 5) << "all of it selected";
        EXPECT_EQ(FilerDialog->ui.WFilterComboBox1->ItemIndex(), 1);
        EXPECT_EQ(FilerDialog->ui.WDirectoryListBox1->Directory().Native(),
                  (tree / "beta").string());
        // The process's current directory was changed between the two runs. A bare name returned
        // from the edit is resolved against it, so Execute has to set it again.
        EXPECT_EQ(QDir::currentPath().toStdString(), (tree / "beta").string())
            << "the dialog's directory is the current one again";
        // Cancels with the focus in the file list, to set up the next Execute, which must open
        // there.
        key(Qt::Key_F, Qt::ControlModifier);
        key(Qt::Key_Escape);
    });
    // The file list had the focus last: it names itself, with nothing
    // selected, as on a first use.
    transcript.clear();
    EXPECT_TRUE(execute(FilerDialog, [this] {
        EXPECT_TRUE(Said(transcript.take(),
                         {u8"ﾌｧｲﾙﾘｽﾄ", u8"選択されていません", u8"ファイラーダイアログ 起動"}));
        key(Qt::Key_N, Qt::ControlModifier);
        type("new.doc");
        key(Qt::Key_Return);
    }));
    EXPECT_EQ(FilerDialog->FileName.Text(), "new.doc") << "typed over the mask";
    transcript.clear();
    EXPECT_TRUE(execute(FilerDialog, [this] {
        EXPECT_TRUE(Said(transcript.take(), {u8"ﾌｧｲﾙﾒｲ", u8"*.doc", u8"ファイラーダイアログ 起動"}))
            << "the last result is not offered again";
        type("next.doc");
        key(Qt::Key_Return);
    }));
    EXPECT_EQ(FilerDialog->FileName.Text(), "next.doc");
}

// Files and folders made while the program runs, a file saved a moment ago
// among them, are listed at the next Execute.
TEST_F(FilerTest, EachExecuteReadsTheListsAfresh)
{
    FilerDialog->SetFilter(kOpenFilter);
    WFileListBox* files = FilerDialog->ui.WFileListBox1;
    WDirectoryListBox* dirs = FilerDialog->ui.WDirectoryListBox1;
    // Compares with the stored entries directly. That works for the ASCII names used here; others
    // would have to be converted first.
    const auto listed = [](TListBox* list, const std::string& entry) {
        for (int i = 0; i < list->Count(); ++i)
            if (list->Items().Get(i) == entry)
                return true;
        return false;
    };
    // A first run fills the lists, so that the changes on disk made below can be seen only if the
    // next Execute reads them again.
    execute(FilerDialog, [] { key(Qt::Key_Escape); });
    std::filesystem::create_directory(tree / "later");
    testsupport::WriteFileBytes((tree / "later.txt").string(), "x");
    std::filesystem::remove(tree / "memo.txt");
    execute(FilerDialog, [&] {
        EXPECT_TRUE(listed(files, "later.txt"));
        EXPECT_FALSE(listed(files, "memo.txt"));
        EXPECT_TRUE(listed(dirs, "later"));
        // -1 means no selection. Reading the list again must not leave a file chosen that the user
        // did not pick.
        EXPECT_EQ(files->ItemIndex(), -1);
        key(Qt::Key_Escape);
    });
}

TEST_F(FilerTest, SetFilterKeepsTheUsersFilterForTheSameTextInAnyCase)
{
    FilerDialog->SetFilter(kOpenFilter);
    // The user's choice of the second filter, which the next SetFilter must keep.
    execute(FilerDialog, [] {
        key(Qt::Key_R, Qt::ControlModifier);
        key(Qt::Key_Down);
    });
    WFilterComboBox* filters = FilerDialog->ui.WFilterComboBox1;
    WFileListBox* files = FilerDialog->ui.WFileListBox1;
    // The same text as kOpenFilter except for the case of its letters. The choice stays at index
    // 1, and the mask keeps its old spelling *.doc instead of taking *.DOC.
    FilerDialog->SetFilter(FromUtf8(u8"テキストファイル(*.TXT)|*.TXT|DOC FILE(*.DOC)|*.DOC"));
    EXPECT_EQ(filters->ItemIndex(), 1);
    EXPECT_EQ(files->Mask(), "*.doc");
    // A different text replaces the filters and goes back to the first one. The file list follows
    // at once, with the four *.txt files.
    FilerDialog->SetFilter(FromUtf8(u8"ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|All|*.*"));
    EXPECT_EQ(filters->ItemIndex(), 0);
    EXPECT_EQ(filters->Items().Get(0), FromUtf8(u8"ﾃｷｽﾄﾌｧｲﾙ(*.txt)"));
    EXPECT_EQ(files->Mask(), "*.txt");
    EXPECT_EQ(files->Count(), 4);
}

TEST_F(FilerTest, TheSharedAndASingleUseInstanceKeepTheirOwnState)
{
    FilerDialog->SetFilter(kOpenFilter);
    EXPECT_TRUE(execute(FilerDialog, [] {
        key(Qt::Key_F, Qt::ControlModifier);
        key(Qt::Key_Down);
        key(Qt::Key_Return);
    }));
    {
        // A second instance beside the shared one, destroyed at the end of this block and before
        // the shared one is used again.
        auto saveAs = std::make_unique<TFilerDialog>();
        saveAs->SetFilter(FromUtf8(u8"ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt"));
        // A name set before the first Execute is put into the edit in place of the mask.
        saveAs->FileName = FilePath::FromCp932("old.txt");
        transcript.clear();
        EXPECT_TRUE(execute(saveAs.get(), [&] {
            EXPECT_TRUE(
                Said(transcript.take(), {u8"ﾌｧｲﾙﾒｲ", u8"old.txt", u8"ファイラーダイアログ 起動"}))
                << "a new instance announces its edit, which holds the name given";
            EXPECT_EQ(saveAs->ui.ZEdit1->SelLength(), 7) << "all of it selected";
            key(Qt::Key_D, Qt::ControlModifier);
            key(Qt::Key_Down);
            key(Qt::Key_Return);  // beta
            key(Qt::Key_N, Qt::ControlModifier);
            type("new.txt");
            key(Qt::Key_Return);
        }));
        EXPECT_EQ(saveAs->FileName.Text(), "new.txt");
        // The second instance has moved the current directory of the whole process, not only its
        // own. The shared instance must set it back when it is next executed.
        EXPECT_EQ(QDir::currentPath().toStdString(), (tree / "beta").string());
    }
    EXPECT_EQ(FilerDialog->FileName.Native(), (tree / "memo.txt").string());
    EXPECT_TRUE(execute(FilerDialog, [this] {
        // No Ctrl+F is needed: the shared instance had its focus in the file list last and opens
        // there with nothing selected, so Down picks memo.txt.
        key(Qt::Key_Down);
        key(Qt::Key_Return);
    }));
    // Back from beta to the shared instance's own directory, although nothing in the script opened
    // one.
    EXPECT_EQ(QDir::currentPath().toStdString(), tree.string());
    EXPECT_EQ(FilerDialog->FileName.Native(), (tree / "memo.txt").string());
}

TEST_F(FilerTest, ClosingThroughTheWindowCountsAsCancel)
{
    FilerDialog->SetFilter(kOpenFilter);
    // Both ways of closing run against the same instance, once through Qt's close() and once by
    // Alt+F4.
    for (auto close : std::vector<std::function<void()>> {
             [] { FilerDialog->close(); }, [] { key(Qt::Key_F4, Qt::AltModifier); }}) {
        // Stored anew for each way, so that an empty FileName afterwards shows that closing
        // cleared it. The text typed in the edit must not be returned either.
        FilerDialog->FileName = FilePath::FromCp932("stored.txt");
        EXPECT_FALSE(execute(FilerDialog, [&] {
            type("typed");
            close();
        }));
        EXPECT_FALSE(stillOpen);
        EXPECT_TRUE(FilerDialog->FileName.Empty());
    }
}

TEST_F(FilerTest, TheDirectoryListOpensWithReturnAndTheOthersFollow)
{
    FilerDialog->SetFilter(kOpenFilter);
    Ui::TFilerDialog& ui = FilerDialog->ui;
    WDirectoryListBox* dirs = ui.WDirectoryListBox1;
    execute(FilerDialog, [&] {
        key(Qt::Key_D, Qt::ControlModifier);
        // The list holds the levels from the root down to the current directory, then its
        // subdirectories. The row of tree depends on where the temporary folder lies, so the
        // counts below are relative to it. For /tmp/x/tree it would be row 3, after "/", "tmp" and
        // "x", and the list would have 7 rows.
        const int treeRow = dirs->ItemIndex();
        EXPECT_EQ(dirs->Items().Get(treeRow), "tree");
        EXPECT_EQ(dirs->Items().Get(0), "/");
        ASSERT_EQ(dirs->Count(), treeRow + 4) << "beta, empty, locked after the levels";
        transcript.clear();
        // Left says the number of items and leaves the selection alone. Down then moves to beta,
        // the first subdirectory.
        key(Qt::Key_Left);
        key(Qt::Key_Down);
        EXPECT_EQ(dirs->Directory().Native(), tree.string()) << "moving opens nothing";
        key(Qt::Key_Return);
        EXPECT_TRUE(
            Said(transcript.take(),
                 {"項目数は" + std::to_string(treeRow + 4), U8(u8"beta"), U8(u8"開きます")}));
        EXPECT_EQ(dirs->Directory().Native(), (tree / "beta").string());
        EXPECT_EQ(dirs->Items().Get(dirs->ItemIndex()), "beta");
        // The levels now reach one row further, down to beta, which has no subdirectories. With
        // tree in row 3 that makes 5 rows.
        EXPECT_EQ(dirs->Count(), treeRow + 2);
        EXPECT_EQ(QDir::currentPath().toStdString(), (tree / "beta").string());
        EXPECT_EQ(ui.WFileListBox1->Count(), 1);
        EXPECT_EQ(ui.WFileListBox1->Items().Get(0), "a.txt");
        // However much of the path is cut to fit the label, its last part must stay readable.
        EXPECT_TRUE(ui.Label1->CaptionText().endsWith(QStringLiteral("/beta")));
        EXPECT_LE(QFontMetrics(ui.Label1->font()).horizontalAdvance(ui.Label1->CaptionText()),
                  ui.Label1->width())
            << "the path is shortened to fit";

        // A double click on a level opens it without a word of its own.
        const QPoint row = dirs->visualItemRect(dirs->item(treeRow)).center();
        // The levels above beta keep their rows, so treeRow still points to tree. The click says
        // the name of the row, but not the word that Return adds on opening.
        QTest::mouseDClick(dirs->viewport(), Qt::LeftButton, Qt::NoModifier, row);
        EXPECT_TRUE(Said(transcript.take(), {u8"tree"}));
        EXPECT_EQ(dirs->Directory().Native(), tree.string());
        EXPECT_EQ(ui.WFileListBox1->Count(), 4);

        // An empty directory: the file list has nothing to select.
        key(Qt::Key_End);
        // End goes to locked, the last subdirectory, and Up from there to empty.
        key(Qt::Key_Up);  // empty
        key(Qt::Key_Return);
        key(Qt::Key_F, Qt::ControlModifier);
        transcript.clear();
        key(Qt::Key_Left);
        key(Qt::Key_Right);
        key(Qt::Key_Down);
        // Left gives the count of 0, Right reports that nothing is selected, and Down answers as
        // at the end of a list even though there is no item.
        EXPECT_TRUE(
            Said(transcript.take(), {u8"項目数は0", u8"選択されていません", u8"最後の項目です"}));
    });
}

TEST_F(FilerTest, TheFileListAnswersTheListKeysAndCtrlDownLeavesTheEdit)
{
    FilerDialog->SetFilter(kOpenFilter);
    execute(FilerDialog, [this] {
        key(Qt::Key_F, Qt::ControlModifier);
        transcript.clear();
        key(Qt::Key_Left);
        // Ctrl+Down says only the word for the last item, not the file's name. The plain Down
        // after it finds the end, and Right then reads out the selected name.
        key(Qt::Key_Down, Qt::ControlModifier);
        key(Qt::Key_Down);
        key(Qt::Key_Right);
        // The same at the other end: the jump, then the plain Up that finds no further item. Down
        // moves to the second file.
        key(Qt::Key_Up, Qt::ControlModifier);
        key(Qt::Key_Up);
        key(Qt::Key_Down);
        EXPECT_TRUE(Said(transcript.take(),
                         {u8"項目数は4", u8"ラスト", u8"最後の項目です", u8"??.txt", u8"トップ",
                          u8"最初の項目です", u8"MEMO2.TXT"}));
        EXPECT_EQ(FilerDialog->ui.ZEdit1->Text(), "MEMO2.TXT")
            << "only the user's move wrote the edit, not the jumps";
    });
}

TEST_F(FilerTest, ChoosingAFilterSaysItThenTheFileListTakesItsMask)
{
    FilerDialog->SetFilter(kOpenFilter);
    execute(FilerDialog, [this] {
        key(Qt::Key_R, Qt::ControlModifier);
        transcript.clear();
        key(Qt::Key_Down);
        // Only the filter's label is spoken. The file list and the edit change with it in silence,
        // as the checks below show.
        EXPECT_TRUE(Said(transcript.take(), {u8"Doc File(*.doc)"}));
        EXPECT_EQ(FilerDialog->ui.WFileListBox1->Count(), 1);
        EXPECT_EQ(FilerDialog->ui.WFileListBox1->Items().Get(0), "notes.doc");
        EXPECT_EQ(FilerDialog->ui.ZEdit1->Text(), "*.doc");
        // At the end the filter box stays silent, where the file list would say that this is the
        // last item.
        key(Qt::Key_Down);
        EXPECT_TRUE(Said(transcript.take(), {})) << "the last filter";
    });
}

TEST_F(FilerTest, ReturnInTheFileListAtTheRootDoublesNoSlash)
{
    // Lists plain files of any name, since what lies in the root directory differs between
    // machines.
    FilerDialog->SetFilter(FromUtf8(u8"All|*.*"));
    WFileListBox* files = FilerDialog->ui.WFileListBox1;
    const bool chosen = execute(FilerDialog, [] {
        key(Qt::Key_D, Qt::ControlModifier);
        // Row 0 of the directory list is the root, wherever the tree lies.
        key(Qt::Key_Home);
        key(Qt::Key_Return);
        key(Qt::Key_F, Qt::ControlModifier);
        key(Qt::Key_Down);
        key(Qt::Key_Return);
    });
    EXPECT_EQ(files->Directory().Native(), "/");
    if (files->Count() == 0) {
        EXPECT_FALSE(chosen) << "a root without plain files has nothing to choose";
        return;
    }
    EXPECT_TRUE(chosen);
    // The root's own path already ends in a slash, so the name must follow it directly: "/name",
    // not "//name".
    EXPECT_EQ(FilerDialog->FileName.Text(), "/" + files->Items().Get(0));
}

TEST_F(FilerTest, TheFormIsAsDescribed)
{
    Ui::TFilerDialog& ui = FilerDialog->ui;
    EXPECT_FALSE(FilerDialog->isVisible()) << "created hidden";
    EXPECT_EQ(FilerDialog->Caption(), "FilerDialog");
    // Taller than first described: the labels are in the interface font.
    EXPECT_EQ(FilerDialog->size(), QSize(608, 438));
    EXPECT_EQ(FilerDialog->Color(), clSilver);
    EXPECT_EQ(FilerDialog->BorderStyle(), bsDialog);
    EXPECT_EQ(FilerDialog->BorderIcons(), unsigned(biSystemMenu));
    EXPECT_FALSE(FilerDialog->KeyPreview());
    // The expected values for one control: its place in the form, the pixel size of its font, and
    // its text colour, not its background.
    struct
    {
        QWidget* control;
        QRect geometry;
        int pixels;
        TColor color;
    } controls[] = {
        {ui.ZEdit1, {16, 8, 417, 56}, 48, clWhite},
        {ui.Label1, {16, 72, 417, 33}, 24, clBlack},
        {ui.Label2, {24, 106, 80, 30}, 27, clNavy},
        {ui.WDriveComboBox1, {24, 138, 217, 33}, 27, clLime},
        {ui.Label4, {264, 106, 200, 30}, 27, clNavy},
        {ui.WDirectoryListBox1, {264, 138, 321, 217}, 32, clAqua},
        {ui.Label3, {24, 174, 120, 30}, 27, clNavy},
        {ui.WFileListBox1, {24, 206, 217, 149}, 32, clAqua},
        {ui.ZButton1, {464, 8, 105, 41}, 27, clBlack},
        {ui.ZButton2, {464, 56, 105, 41}, 27, clBlack},
        {ui.Label5, {24, 362, 90, 30}, 27, clNavy},
        {ui.WFilterComboBox1, {24, 394, 345, 35}, 27, clLime},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        EXPECT_EQ(c.control->geometry(), c.geometry);
        EXPECT_EQ(c.control->font().pixelSize(), c.pixels);
        // Qt keeps the text colour under a different palette role for each kind of widget: labels
        // use WindowText, buttons ButtonText, and the edit, lists and boxes Text.
        const QPalette::ColorRole role = qobject_cast<QLabel*>(c.control) ? QPalette::WindowText
            : qobject_cast<QPushButton*>(c.control)                       ? QPalette::ButtonText
                                                                          : QPalette::Text;
        EXPECT_EQ(c.control->palette().color(role), ToQColor(c.color));
    }
    EXPECT_TRUE(ui.Label2->font().bold());
    EXPECT_EQ(ui.WDirectoryListBox1->ItemHeight(), 33);
    EXPECT_EQ(ui.WFileListBox1->ItemHeight(), 33);
    // The caption keeps its "&" mark while the label's text has the marked letter underlined. It
    // is the v that jumps to the drive box with Ctrl.
    EXPECT_EQ(ui.Label2->CaptionText(), QStringLiteral("Dri&ve"));
    EXPECT_TRUE(ui.Label2->text().contains(QStringLiteral("<u>v</u>")));
}

// As root every directory reads, so the test runs itself again as nobody,
// beside a directory that only root may read.
TEST_F(FilerTest, AnUnreadableDirectoryIsReportedAndTheListsStayUsable)
{
    // Set only for the child process started below. It names the locked directory and tells the
    // child apart from an ordinary run without root.
    const char* locked = std::getenv("WZ_TEST_LOCKED_DIR");
    if (::geteuid() == 0) {
        QTemporaryDir base;
        ASSERT_TRUE(base.isValid());
        const std::filesystem::path top = base.path().toStdString();
        // TMPDIR for the child's own folders, beside the two directories.
        std::filesystem::create_directories(top / "area" / "locked");
        std::filesystem::create_directories(top / "area" / "open");
        // Full rights for the owner, who is root, and none for others: the child can see the
        // directory in its parent but not read it.
        std::filesystem::permissions(top / "area" / "locked", std::filesystem::perms::owner_all);
        // QTemporaryDir makes its folder for the owner alone. The child must be able to pass
        // through it and make its own folders in it.
        std::filesystem::permissions(top, std::filesystem::perms::all);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), base.path());
        environment.insert(QStringLiteral("WZ_TEST_LOCKED_DIR"),
                           QString::fromStdString((top / "area" / "locked").string()));
        child.setProcessEnvironment(environment);
        child.setWorkingDirectory(base.path());  // this test's own tree is root's alone
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Changes user, group and supplementary groups before starting this same program, limited
        // to this one test. Its effective user is then no longer root, so it skips this branch and
        // goes on below.
        child.start(QStringLiteral("setpriv"),
                    {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                     QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath(),
                     QStringLiteral("--gtest_filter=FilerTest."
                                    "AnUnreadableDirectoryIsReportedAndTheListsStayUsable")});
        ASSERT_TRUE(child.waitForFinished(30000));
        const QString output = QString::fromUtf8(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        // The exit code alone is not enough, because it is also 0 when the test is skipped or the
        // filter matches nothing. The summary must count one passed test.
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
        return;
    }
    if (!locked)
        GTEST_SKIP() << "needs root, to run itself again as nobody";

    // The parent holds just the two directories locked and open, in that order, which the Down
    // keys below rely on.
    const FilePath top = FilePath::FromNative(std::filesystem::path(locked).parent_path().string());
    Ui::TFilerDialog& ui = FilerDialog->ui;
    ui.WDirectoryListBox1->SetDirectory(top);
    FilerDialog->SetFilter(kOpenFilter);
    execute(FilerDialog, [&] {
        // Made in the dialog, so that its own OK is not the box's.
        testsupport::ModalAnswer answer(QStringLiteral("OK"));
        key(Qt::Key_D, Qt::ControlModifier);
        key(Qt::Key_Down);  // locked
        transcript.clear();
        key(Qt::Key_Return);
        // ASSERT leaves only the lambda, not the test. Without the error box the checks on its
        // title and text would have nothing to look at.
        ASSERT_TRUE(answer.answered()) << "the platform's error box";
        EXPECT_EQ(answer.title(), U8(u8"エラー"));
        EXPECT_NE(answer.text().find(U8(u8"読み込めません")), std::string::npos) << answer.text();
        // The box says its message and button; no 開きます for what did not open.
        EXPECT_TRUE(Said(transcript.take(), std::vector<std::string> {answer.text(), "OK"}));
        // The failed move must leave both lists, the current directory and the focus where they
        // were.
        EXPECT_EQ(ui.WDirectoryListBox1->Directory(), top);
        EXPECT_EQ(ui.WFileListBox1->Directory(), top);
        EXPECT_EQ(QDir::currentPath().toStdString(), top.Native());
        EXPECT_EQ(QApplication::focusWidget(), ui.WDirectoryListBox1);
        // The selection is still on locked, so one Down reaches open. Opening it shows that the
        // list works as usual after the error.
        key(Qt::Key_Down);  // open
        key(Qt::Key_Return);
        EXPECT_TRUE(Said(transcript.take(), {u8"open", u8"開きます"}));
        EXPECT_EQ(ui.WDirectoryListBox1->Directory().Native(), top.Native() + "/open");
    });
}

}  // namespace
