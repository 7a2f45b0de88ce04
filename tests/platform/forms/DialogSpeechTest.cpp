// Qt's own dialogs by ear: each control says its label and value as it
// takes the focus and its new value when a key changes it, read through
// Qt's accessibility interface; the platform's forms and the engine's
// dialogs are left to speak for themselves.
#include "platform/forms/DialogSpeech.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

#include "platform/forms/FontDialog.h"
#include "platform/forms/PlatformHooks.h"
#include "platform/forms/Voice.h"
#include "platform/system/Cp932.h"
#include "tests/platform/forms/TestControl.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/Scoped.h"

using namespace platform;
using testsupport::OnNextModal;
using testsupport::U8;

namespace {

using Texts = std::vector<std::string>;

// A key and how it is sent. An empty `text` leaves the character to QTest::keyClick; a text of its
// own is put into hand-made press and release events, for input that the key code alone cannot
// give.
struct TypedKey
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text = {};
};

const TypedKey kTab {Qt::Key_Tab};

class DialogSpeechTest : public ::testing::Test
{
protected:
    // The voice is replaced by one that collects the utterances as UTF-8, so they compare with the
    // u8 literals of the tests. The lambda holds `this`, so TearDown has to put the previous voice
    // back before the fixture is gone.
    void SetUp() override
    {
        EnsurePlatformHooks();
        previous = SetVoice([this](const std::string& text) { said.push_back(ToUtf8(text)); });
    }
    void TearDown() override { SetVoice(previous); }

    // Presses the keys in the next modal dialog, each to the focused
    // widget, then Escape; the utterances go to `said`.
    std::unique_ptr<OnNextModal> pressInNextDialog(std::vector<TypedKey> keys)
    {
        // The keys are copied into the lambda because it runs later, inside the dialog's own event
        // loop, when the argument no longer exists. Callers keep the returned object and ask it
        // ran() afterwards: without that check a dialog that never came up would pass for a silent
        // one.
        return std::make_unique<OnNextModal>([this, keys](QWidget*) {
            for (const TypedKey& key : keys) {
                // Looked up again for each key, since a Tab before it may have moved the focus to
                // another control.
                QWidget* target = QApplication::focusWidget();
                if (key.text.isEmpty()) {
                    QTest::keyClick(target, key.key, key.modifiers);
                } else {
                    QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.text);
                    QApplication::sendEvent(target, &press);
                    QKeyEvent release(QEvent::KeyRelease, key.key, key.modifiers, key.text);
                    QApplication::sendEvent(target, &release);
                }
                // Lets what the key has queued happen before the next key, so that the utterances
                // stay in the order of the keys.
                QApplication::processEvents();
            }
            // Ends the dialog's loop; without it exec() or Execute() would go on waiting. It also
            // makes a cancelled dialog the expected outcome in these tests.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
    }

    Texts said;
    Voice previous;
};

// Seventeen keys and the opening give sixteen utterances, because End and the Down on the colour
// say nothing. A control that takes the focus says label and value ("サイズ 24"), while a change
// within it gives the new value alone ("25"). A typed and an erased character are both said as the
// character itself.
TEST_F(DialogSpeechTest, TheFontDialogByKeys)
{
    TFontDialog dialog;
    dialog.Font().SetName("IPAGothic");
    dialog.Font().SetSize(24);
    dialog.Font().SetColor(clWhite);
    auto keys = pressInNextDialog({{Qt::Key_End},
                                   {Qt::Key_X},
                                   {Qt::Key_Backspace},
                                   kTab,
                                   {Qt::Key_Up},
                                   {Qt::Key_Up},
                                   kTab,
                                   {Qt::Key_Down},
                                   kTab,
                                   {Qt::Key_Space},
                                   {Qt::Key_Space},
                                   kTab,
                                   kTab,
                                   kTab,
                                   kTab,
                                   kTab,
                                   {Qt::Key_Tab, Qt::ShiftModifier}});
    // False because the Escape sent after the last key cancels the dialog.
    EXPECT_FALSE(dialog.Execute());
    ASSERT_TRUE(keys->ran());
    const std::string unchecked = U8(u8"チェックなし");
    EXPECT_EQ(said,
              (Texts {
                  U8(u8"フォント名 IPAGothic"),  // on opening; End moves the caret only
                  "x",  // typed
                  "x",  // erased
                  U8(u8"サイズ 24"),
                  "25",
                  "26",
                  U8(u8"色 白"),  // Down on the last colour changes nothing
                  U8(u8"太字 ") + unchecked,
                  U8(u8"チェック"),
                  unchecked,
                  U8(u8"斜体 ") + unchecked,
                  U8(u8"下線 ") + unchecked,
                  U8(u8"取り消し線 ") + unchecked,
                  "OK",
                  U8(u8"キャンセル"),
                  "OK",
              }));
}

// A dialog of Qt's widgets with a labelled list.
class ListDialog
{
public:
    // The buddy link is what gives the list its spoken name, and the bracketed mnemonic of the
    // label is not part of the speech. Row 0 is made current so that the list has an item to say
    // on opening. The layout hands the widgets over to `dialog`, so `list` is valid as long as
    // that member lives.
    ListDialog()
    {
        auto* layout = new QVBoxLayout(&dialog);
        auto* label = new QLabel(QString::fromUtf8(u8"ファイル一覧(&L)"));
        list = new QListWidget;
        list->addItems({QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")});
        list->setCurrentRow(0);
        label->setBuddy(list);
        layout->addWidget(label);
        layout->addWidget(list);
        layout->addWidget(new QCheckBox(QString::fromUtf8(u8"隠しファイル(&H)")));
    }
    QDialog dialog;
    QListWidget* list;
};

TEST_F(DialogSpeechTest, AListSaysItsCurrentItemAndAKeyThatMovesNothingSaysNothing)
{
    ListDialog list;
    // Down goes to b.txt and End to c.txt; the next Down is already at the end and stays silent,
    // as does the Up after Home. The first Tab reaches the check box and the second comes round to
    // the list, which then says its label again with the current item.
    auto keys = pressInNextDialog(
        {{Qt::Key_Down}, {Qt::Key_End}, {Qt::Key_Down}, {Qt::Key_Home}, {Qt::Key_Up}, kTab, kTab});
    list.dialog.exec();
    ASSERT_TRUE(keys->ran());
    EXPECT_EQ(said,
              (Texts {U8(u8"ファイル一覧 a.txt"), "b.txt", "c.txt", "a.txt",
                      U8(u8"隠しファイル チェックなし"), U8(u8"ファイル一覧 a.txt")}));
}

// Qt names a combo box without a label by its current item: said once.
TEST_F(DialogSpeechTest, AComboBoxWithoutALabelSaysItsItemOnce)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* units = new QComboBox;
    units->addItems({QString::fromUtf8(u8"ミリメートル (mm)"), QString::fromUtf8(u8"インチ (in)")});
    layout->addWidget(units);
    auto keys = pressInNextDialog({{Qt::Key_Down}});
    dialog.exec();
    ASSERT_TRUE(keys->ran());
    EXPECT_EQ(said, (Texts {U8(u8"ミリメートル (mm)"), U8(u8"インチ (in)")}));
}

// Two cases of silence. The form is left out by its kind; the list dialog, which speaks in the
// test above, is silent here because a DialogSpeechPause is alive while it runs.
TEST_F(DialogSpeechTest, ThePlatformsFormsAndADialogWithAVoiceOfItsOwnAreNotSpoken)
{
    TestForm form;
    form.Load();
    form.resize(300, 200);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.second->setFocus();
    // Gives an utterance that was merely queued the chance to arrive before the check for silence.
    QApplication::processEvents();
    EXPECT_TRUE(said.empty());

    // A named object, not a temporary: it has to live until exec() has returned.
    DialogSpeechPause ownVoice;
    ListDialog list;
    auto keys = pressInNextDialog({{Qt::Key_Down}, kTab});
    list.dialog.exec();
    ASSERT_TRUE(keys->ran());
    EXPECT_TRUE(said.empty());
}

}  // namespace
