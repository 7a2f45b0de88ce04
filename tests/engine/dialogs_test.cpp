// The engine's two dialogs, driven by keyboard as their users do: what they
// say, what they save, and the window that is active again afterwards.
#include "dialogs/dictionary_dialog.h"
#include "dialogs/modal.h"
#include "dialogs/settings_dialog.h"
#include "files/settings_file.h"
#include "host/engine.h"
#include "recording_sink.h"
#include "support.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace vclib {
namespace {

using namespace std::chrono_literals;

// Drives the settings and dictionary dialogs with real key events and checks what they say, what
// reaches the file on disk and what the engine holds afterwards. A test builds a dialog over the
// shared engine and main window, shows it, sends keys to whichever widget has the focus, and
// compares the last phrase the dialog handed to the recording callback. Show has to come before
// the first key, since keys follow the focus. Each test gets a fresh fixture, so settings, files
// and spoken phrases don't carry over.
class Dialogs : public ::testing::Test
{
protected:
    // The engine starts from default Settings, which the tests rely on for their first values and
    // for what cancelling restores. The main window must be active first, so that there is a
    // window to return to.
    void SetUp() override
    {
        engine_ =
            std::make_unique<Engine>(std::make_unique<test::RecordingSink>(false), Settings(),
                                     PronunciationDictionary(), "/var/lib/mecab/dic/ipadic-utf8");
        main_.resize(300, 200);
        main_.show();
        main_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main_));
    }

    // The callback appends to said_ through this, so it may not outlive the fixture. The dialogs
    // are locals of the test bodies and are destroyed before it.
    ControlVoice::Say Recorder()
    {
        return [this](const QString& text) { said_.push_back(text.toStdString()); };
    }

    // Waits for activation and then for focus inside the dialog, because both arrive through the
    // event loop. A key sent earlier could go to a widget of the main window.
    void Show(QDialog& dialog)
    {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // The first control takes the focus once the window is active.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Focused() && dialog.isAncestorOf(Focused()); }));
    }

    static QWidget* Focused() { return QApplication::focusWidget(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Focused(), key, modifiers);
    }
    // Text as an input method commits it (QTest types Latin-1 only).
    static void Commit(const QString& text)
    {
        // Delivered synchronously, so the spoken phrase can be checked on the next line. A commit
        // replaces selected text, which is why callers press Ctrl+A first.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(Focused(), &commit);
    }
    // Empty when nothing was said, so a silent dialog fails a comparison instead of calling back()
    // on an empty vector.
    std::string LastSaid() const { return said_.empty() ? std::string() : said_.back(); }

    test::TemporaryDirectory dir_;
    std::unique_ptr<Engine> engine_;
    // Parent of the dialogs. They are destroyed first and so leave its list of children, and it
    // never deletes a dialog that lives on the stack.
    QWidget main_;
    std::vector<std::string> said_;
};

TEST_F(Dialogs, SettingsSpeakEachControlAndSaveOnOk)
{
    // The test doesn't create the vclib folder; the file can be read back at the end only if
    // saving makes it.
    const std::string path = dir_.Path() + "/vclib/vclib.ini";
    SettingsDialog dialog(*engine_, Recorder(), path, &main_);
    Show(dialog);
    // A control that gains the focus says its label and value; a changed value is said alone. One
    // step of the rate is 10, so 175 becomes 185.
    EXPECT_EQ(LastSaid(), "速さ 175");
    Key(Qt::Key_Up);
    EXPECT_EQ(LastSaid(), "185");
    EXPECT_EQ(engine_->CurrentSettings().rate, 185);  // heard at once
    Key(Qt::Key_Tab);
    EXPECT_EQ(LastSaid(), "高さ 50");
    Key(Qt::Key_Tab);
    EXPECT_EQ(LastSaid(), "音量 100");
    Key(Qt::Key_Tab);
    EXPECT_EQ(LastSaid(), "キーを押したら読み上げを止める オン");
    Key(Qt::Key_Space);
    EXPECT_EQ(LastSaid(), "オフ");
    Key(Qt::Key_Tab);
    EXPECT_EQ(LastSaid(), "漢字一文字を詳しく読む オン");
    Key(Qt::Key_Space);
    EXPECT_EQ(LastSaid(), "オフ");
    Key(Qt::Key_Tab);
    EXPECT_EQ(LastSaid(), "英語 英単語として読む");
    Key(Qt::Key_Down);
    EXPECT_EQ(LastSaid(), "一文字ずつ読む");
    // The voice speaking now, and the other one chosen.
    Key(Qt::Key_Tab);
    const bool jtalk = engine_->JTalkInstalled();
    EXPECT_EQ(LastSaid(), jtalk ? "声 Open JTalk" : "声 espeak-ng");
    // Open JTalk stands above espeak-ng in the list, so Down leaves the one and Up leaves the
    // other. Either way the choice differs from the voice in use, and a voice that isn't installed
    // can still be chosen and saved.
    Key(jtalk ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(LastSaid(), jtalk ? "espeak-ng" : "Open JTalk (インストールされていません)");
    Key(Qt::Key_Return);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(LastSaid(), "設定を保存しました");
    // Whole structures are compared, so a field the test didn't touch must keep its default.
    Settings expected;
    expected.rate = 185;
    expected.interruptOnKey = false;
    expected.describeKanji = false;
    expected.english = EnglishWords::Spell;
    expected.voice = jtalk ? VoiceChoice::Espeak : VoiceChoice::JTalk;
    EXPECT_EQ(ReadSettingsFile(path), expected);
    EXPECT_EQ(engine_->CurrentSettings(), expected);
}

TEST_F(Dialogs, SettingsCancelPutsTheOldVoiceBack)
{
    const std::string path = dir_.Path() + "/vclib.ini";
    SettingsDialog dialog(*engine_, Recorder(), path, &main_);
    Show(dialog);
    Key(Qt::Key_Down);
    // The lower rate, 175 - 10, is already in the engine before anything is confirmed, so
    // cancelling has to undo it there too, not merely skip the file.
    EXPECT_EQ(engine_->CurrentSettings().rate, 165);
    Key(Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(LastSaid(), "キャンセルしました");
    EXPECT_EQ(engine_->CurrentSettings(), Settings());
    EXPECT_TRUE(test::ReadFile(path).empty());
}

TEST_F(Dialogs, SettingsThatCannotBeSavedKeepTheDialogOpen)
{
    // No folder can be created under /proc, even by root, so saving fails whoever runs the test.
    SettingsDialog dialog(*engine_, Recorder(), "/proc/none/vclib.ini", &main_);
    Show(dialog);
    Key(Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(LastSaid(), "設定を保存できませんでした");
    dialog.reject();
}

TEST_F(Dialogs, DictionaryListsAddsChangesDeletesAndSaves)
{
    const std::string path = dir_.Path() + "/dictionary.txt";
    test::WriteFile(path, "窓\tまど\n扉\tとびら\n");
    DictionaryDialog dialog(*engine_, Recorder(), path, &main_);
    Show(dialog);
    EXPECT_EQ(LastSaid(), "登録語の一覧 2件 窓　まど");
    Key(Qt::Key_Down);
    EXPECT_EQ(LastSaid(), "扉　とびら");

    // Add: a new written form and its reading, then the Add button.
    Key(Qt::Key_Tab);
    // The edit fields hold the selected entry. Ctrl+A makes the new text replace 扉 instead of
    // joining it.
    EXPECT_EQ(LastSaid(), "表記 扉");
    Key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Focused(), "WZ");
    // Typed keys are echoed one at a time, so only Z is last; committed text is said as one
    // phrase.
    EXPECT_EQ(LastSaid(), "Z");
    Key(Qt::Key_Tab);
    EXPECT_EQ(LastSaid(), "読み とびら");
    Key(Qt::Key_A, Qt::ControlModifier);
    Commit(QStringLiteral("うぃのざすと"));
    EXPECT_EQ(LastSaid(), "うぃのざすと");
    Key(Qt::Key_Tab);
    EXPECT_EQ(LastSaid(), "追加 ボタン");
    Key(Qt::Key_Space);
    EXPECT_EQ(LastSaid(), "WZ　うぃのざすと 追加しました");

    // Change the selected (new) entry's reading.
    Key(Qt::Key_Backtab);
    Key(Qt::Key_A, Qt::ControlModifier);
    Commit(QStringLiteral("だぶりゅーぜっと"));
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    EXPECT_EQ(LastSaid(), "変更 ボタン");
    Key(Qt::Key_Space);
    EXPECT_EQ(LastSaid(), "WZ　だぶりゅーぜっと 変更しました");

    // Delete the first entry.
    auto* list = dialog.findChild<QListView*>();
    list->setFocus();
    Key(Qt::Key_Home);
    EXPECT_EQ(LastSaid(), "窓　まど");
    // The button is picked by its position among the dialog's buttons; the label spoken next
    // confirms that it is the one that deletes.
    dialog.findChildren<QPushButton*>()[2]->setFocus();
    EXPECT_EQ(LastSaid(), "削除 ボタン");
    Key(Qt::Key_Space);
    EXPECT_EQ(LastSaid(), "窓　まど 削除しました");

    // Return follows the deletion with no focus change by the test, and must save, not delete once
    // more: both remaining entries reach the file, in list order.
    Key(Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(LastSaid(), "辞書を保存しました");
    EXPECT_EQ(test::ReadFile(path), "扉\tとびら\nWZ\tだぶりゅーぜっと\n");
}

TEST_F(Dialogs, DictionaryRefusesAnEntryWithAnEmptySide)
{
    const std::string path = dir_.Path() + "/dictionary.txt";
    DictionaryDialog dialog(*engine_, Recorder(), path, &main_);
    Show(dialog);
    EXPECT_EQ(LastSaid(), "登録語の一覧 0件 項目はありません");
    Key(Qt::Key_Tab);
    QTest::keyClicks(Focused(), "WZ");
    // The first Tab passes the reading, left empty, and the second reaches Add.
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Space);
    EXPECT_EQ(LastSaid(), "表記と読みを入力してください");
    EXPECT_TRUE(dialog.Entries().empty());
    Key(Qt::Key_Escape);
    EXPECT_TRUE(test::ReadFile(path).empty());
}

// The list shows a long dictionary without holding an item per entry: it
// opens on the first, goes to the last, and takes a new entry at the end.
TEST_F(Dialogs, ALongDictionaryIsListedAndEditedWhole)
{
    const std::string path = dir_.Path() + "/dictionary.txt";
    std::string content;
    for (int i = 0; i < 100000; ++i)
        content += "窓" + std::to_string(i) + "\tまど\n";
    test::WriteFile(path, content);
    DictionaryDialog dialog(*engine_, Recorder(), path, &main_);
    EXPECT_FALSE(dialog.TooLarge());
    Show(dialog);
    EXPECT_EQ(LastSaid(), "登録語の一覧 100000件 窓0　まど");
    Key(Qt::Key_End);
    EXPECT_EQ(LastSaid(), "窓99999　まど");
    Key(Qt::Key_Tab);
    Key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Focused(), "WZ");
    // The reading is passed unchanged, so the new entry keeps まど from the last one, which was
    // selected.
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Space);
    EXPECT_EQ(LastSaid(), "WZ　まど 追加しました");
    ASSERT_EQ(dialog.Entries().size(), 100001u);
    EXPECT_EQ(dialog.Entries().back().written, "WZ");
    dialog.findChild<QListView*>()->setFocus();
    // Back on the list, the count includes the addition and the current row is the new entry, not
    // the first.
    EXPECT_EQ(LastSaid(), "登録語の一覧 100001件 WZ　まど");
    dialog.reject();
}

TEST_F(Dialogs, ADictionaryTooLongToEditIsNotOpened)
{
    const std::string path = dir_.Path() + "/dictionary.txt";
    // One entry takes 11 bytes in UTF-8 (3 + 1 + 6 + 1), so the file is 11 bytes over the limit.
    // The blank lines add size but no entries: bytes decide, not the number of words.
    const std::string content =
        "窓\tまど\n" + std::string(PronunciationDictionary::kMaxFileBytes, '\n');
    test::WriteFile(path, content);
    DictionaryDialog dialog(*engine_, Recorder(), path, &main_);
    EXPECT_TRUE(dialog.TooLarge());
}

// A dictionary that is there but cannot be read: its empty list would
// replace it.
TEST_F(Dialogs, ADictionaryThatCannotBeReadIsNotOpened)
{
    const std::string path = dir_.Path() + "/dictionary.txt";
    // A folder at the dictionary's path exists but can't be read as a file. A missing file, below,
    // is an ordinary empty dictionary instead.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path)));
    DictionaryDialog unreadable(*engine_, Recorder(), path, &main_);
    EXPECT_TRUE(unreadable.Unreadable());
    DictionaryDialog missing(*engine_, Recorder(), dir_.Path() + "/none.txt", &main_);
    EXPECT_FALSE(missing.Unreadable());
    EXPECT_FALSE(missing.TooLarge());
}

TEST_F(Dialogs, TheWindowActiveBeforeIsActiveAgainAfterwards)
{
    SettingsDialog dialog(*engine_, Recorder(), dir_.Path() + "/vclib.ini", &main_);
    // RunModal doesn't return until the dialog closes, so the key is queued beforehand and sent
    // from inside its event loop. If the focus never arrives, reject() closes the dialog and the
    // test can't hang.
    QTimer::singleShot(0, [&] {
        if (QTest::qWaitFor([&] { return Focused() && dialog.isAncestorOf(Focused()); }))
            QTest::keyClick(Focused(), Qt::Key_Escape);
        else
            dialog.reject();
    });
    RunModal(dialog, Recorder());
    // The title is said before the controls speak, hence front() and not the last phrase.
    EXPECT_EQ(said_.front(), "音声の設定");
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main_));
    EXPECT_EQ(QApplication::activeWindow(), &main_);
}

}  // namespace
}  // namespace vclib
