// The message box: title by type, the buttons' texts and results, Escape,
// centring, the activation given back afterwards, and what it says.
#include "platform/forms/MessageDlg.h"

#include "platform/forms/Voice.h"

#include "platform/system/Cp932.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/Scoped.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>

using namespace platform;
using testsupport::ModalAnswer;
using testsupport::ModalAnswers;
using testsupport::OnNextModal;
using testsupport::U8;

namespace {

// Opens real message boxes and answers them from inside, then checks the result, the title and
// text, the buttons, the position and the speech. MessageDlg does not return until its box is
// closed, so each test sets up a ModalAnswer or OnNextModal object before the call. ModalAnswer
// names the button to press and keeps the title and text it saw; OnNextModal runs a callback on
// the box, which has to close it or the test would hang.
TEST(MessageDlg, IsTitledByItsType)
{
    struct
    {
        TMsgDlgType type;
        const char8_t* title;
    } cases[] = {{mtError, u8"エラー"},
                 {mtWarning, u8"警告"},
                 {mtConfirmation, u8"確認"},
                 {mtInformation, u8"情報"}};
    for (const auto& c : cases) {
        ModalAnswer answer(u8"OK");
        EXPECT_EQ(MessageDlg(FromUtf8(u8"本文"), c.type, {mbOK}), mrOk);
        // Asserted because the title and text below mean something only if a box was really
        // answered.
        ASSERT_TRUE(answer.answered());
        EXPECT_EQ(answer.title(), U8(c.title));
        EXPECT_EQ(answer.text(), U8(u8"本文"));
    }
}

TEST(MessageDlg, ReturnsThePressedButtonsResult)
{
    struct
    {
        const char8_t* press;
        int result;
    } cases[] = {{u8"はい", mrYes}, {u8"いいえ", mrNo}, {u8"キャンセル", mrCancel}};
    for (const auto& c : cases) {
        ModalAnswer answer(c.press);
        EXPECT_EQ(MessageDlg("?", mtConfirmation, {mbYes, mbNo, mbCancel}), c.result)
            << U8(c.press);
        EXPECT_TRUE(answer.answered());
    }
}

TEST(MessageDlg, HasExactlyTheButtonsAskedFor)
{
    QStringList texts;
    OnNextModal look([&](QWidget* box) {
        for (QPushButton* button : box->findChildren<QPushButton*>())
            texts << button->text();
        // The order in which findChildren returns the buttons is not what is tested, so both lists
        // are sorted before they are compared.
        texts.sort();
        // Any button will do to close the box, as its result is ignored here.
        box->findChildren<QPushButton*>().front()->click();
    });
    MessageDlg("?", mtConfirmation, {mbYes, mbNo, mbOK, mbCancel});
    QStringList expected {QStringLiteral("OK"), QString::fromUtf8(u8"はい"),
                          QString::fromUtf8(u8"いいえ"), QString::fromUtf8(u8"キャンセル")};
    expected.sort();
    EXPECT_EQ(texts, expected);
}

TEST(MessageDlg, EscapeAnswersCancelElseTheOnlyButton)
{
    // Cancel wins wherever it is present, and a single button is the answer by itself. Yes and No
    // without Cancel give mrNo.
    struct
    {
        TMsgDlgButtons buttons;
        int result;
    } cases[] = {{{mbYes, mbNo, mbCancel}, mrCancel},
                 {{mbOK, mbCancel}, mrCancel},
                 {{mbOK}, mrOk},
                 {{mbYes, mbNo}, mrNo}};
    for (const auto& c : cases) {
        OnNextModal escape([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
        EXPECT_EQ(MessageDlg("?", mtConfirmation, c.buttons), c.result);
        EXPECT_TRUE(escape.ran());
    }
}

TEST(MessageDlg, IsCentredOnTheScreenAndGivesTheActivationBack)
{
    // A small window in the corner: a box centred on it would lie near (100, 50), not at the
    // centre of the screen.
    QWidget window;
    window.resize(200, 100);
    window.move(0, 0);
    window.show();
    window.activateWindow();
    // The window must be active before the box opens, or the last check could not show that the
    // activation came back.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QPoint centre, screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    OnNextModal look([&](QWidget* box) {
        // Read while the box is still open, since the box is out of reach once MessageDlg has
        // returned.
        centre = box->frameGeometry().center();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    MessageDlg("?", mtInformation, {mbOK});

    // The distance is |dx| + |dy|, which leaves room for rounding and frame sizes: an offset of
    // (2, 2) passes, (3, 2) does not.
    EXPECT_LE((centre - screenCentre).manhattanLength(), 4);
    EXPECT_EQ(QApplication::activeWindow(), &window);
}

TEST(MessageDlg, SaysItsTextThenTheFocusedButtonThenEachButtonTheFocusMovesTo)
{
    const std::string yes = U8(u8"はい"), no = U8(u8"いいえ"), cancel = U8(u8"キャンセル");
    struct Key
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    const Key tab {Qt::Key_Tab}, backTab {Qt::Key_Tab, Qt::ShiftModifier};
    // The first entry of said is the text, unless the caller has said it, and the next is the
    // button focused on opening. In the first case the focus starts on yes; three Tabs give no,
    // cancel, yes, and Shift+Tab goes back to cancel. Right and Down then move on to yes, Left and
    // Up back to cancel.
    struct
    {
        const char* name;
        TMsgDlgButtons buttons;
        BoxSpeech speech;
        std::vector<Key> keys;
        std::vector<std::string> said;
    } cases[] = {
        {"Tab and Shift+Tab go round, and so do the arrows",
         {mbYes, mbNo, mbCancel},
         BoxSpeech::SayText,
         {tab, tab, tab, backTab, {Qt::Key_Right}, {Qt::Key_Left}, {Qt::Key_Down}, {Qt::Key_Up}},
         {U8(u8"本文です"), yes, no, cancel, yes, cancel, yes, cancel, yes, cancel}},
        {"a single button: Tab moves nothing and says nothing",
         {mbOK},
         BoxSpeech::SayText,
         {tab, {Qt::Key_Right}},
         {U8(u8"本文です"), "OK"}},
        {"a text the caller has said: only the buttons",
         {mbYes, mbNo, mbCancel},
         BoxSpeech::TextAlreadySaid,
         {tab},
         {yes, no}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> said;
        // SetVoice hands back the voice it replaces, which is kept so that it can be restored
        // after the box.
        const Voice previous =
            SetVoice([&](const std::string& text) { said.push_back(ToUtf8(text)); });
        OnNextModal keys([&](QWidget*) {
            for (const Key& key : c.keys) {
                // The focus widget is looked up again for each key because the key before may have
                // moved the focus.
                QTest::keyClick(QApplication::focusWidget(), key.key, key.modifiers);
                // Lets events queued by the key run before the next one, so that the words are
                // recorded in order.
                QApplication::processEvents();
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        MessageDlg(FromUtf8(u8"本文です"), mtConfirmation, c.buttons, c.speech);
        // The recording voice refers to said, which ends with this iteration, so it must be taken
        // out before then.
        SetVoice(previous);
        EXPECT_TRUE(keys.ran()) << c.name;
        EXPECT_EQ(said, c.said) << c.name;
    }
}

}  // namespace
