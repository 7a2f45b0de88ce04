// The main frame through the transcript engine: the greeting and the goodbye
// around the run, the voice switch, the engine's dialogs, the window
// information and arrangement commands, the font and background colour
// commands, and the menu keys as the user presses them.
#include "tests/editor/forms/AppFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "editor/speech/Speech.h"
#include "platform/forms/MdiClient.h"
#include "platform/system/Cp932.h"
#include "platform/system/IniFile.h"

using namespace platform;
using testsupport::Said;
using testsupport::U8;

namespace {

using Lines = std::vector<std::string>;

// A SPEAK line of the transcript as the engine writes it.
std::string SpeakLine(std::u8string_view text)
{
    return "SPEAK \"" + U8(text) + "\"";
}

// Presses a dialog's OK or Cancel as the user would; a dialog without that
// button is closed so that the test goes on and fails.
void Press(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = dialog->findChild<QDialogButtonBox*>();
    QPushButton* button = box ? box->button(which) : nullptr;
    if (!button) {
        ADD_FAILURE() << "no such button in " << dialog->metaObject()->className();
        qobject_cast<QDialog*>(dialog)->reject();
        return;
    }
    button->click();
}

template<class Field>
Field* FieldOf(QWidget* dialog, const char* name)
{
    Field* field = dialog->findChild<Field*>(QLatin1String(name));
    EXPECT_NE(field, nullptr) << name;
    return field;
}

// Fills the font dialog: IPAGothic, 36 points, navy ("紺"), bold.
void ExpectSaidAround(const std::vector<std::string>& said, const char8_t* first,
                      const char8_t* last)
{
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said.front(), U8(first));
    EXPECT_EQ(said.back(), U8(last));
}

void ChooseBoldNavy36(QWidget* dialog)
{
    EXPECT_EQ(dialog->objectName(), QStringLiteral("FontDialog"));
    if (auto* face = FieldOf<QComboBox>(dialog, "Face"))
        face->setCurrentText(QStringLiteral("IPAGothic"));
    if (auto* size = FieldOf<QSpinBox>(dialog, "Size"))
        size->setValue(36);
    if (auto* color = FieldOf<QComboBox>(dialog, "Color")) {
        color->setCurrentIndex(color->findText(QString::fromUtf8("紺")));
        EXPECT_GE(color->currentIndex(), 0);
    }
    if (auto* bold = FieldOf<QCheckBox>(dialog, "Bold"))
        bold->setChecked(true);
}

// "ＭＳ ゴシック" in code page 932.
const std::string kDefaultFace = "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E";

constexpr TColor kChosenBackground = 0x563412;  // 0x00BBGGRR of QColor(0x12, 0x34, 0x56)

void ChooseBackground(QWidget* dialog)
{
    auto* colors = qobject_cast<QColorDialog*>(dialog);
    ASSERT_NE(colors, nullptr) << dialog->metaObject()->className();
    colors->setCurrentColor(QColor(0x12, 0x34, 0x56));
}

}  // namespace

// Start-up and the end of the run, each test building the editor itself.
class FrameLifetimeTest : public AppTest
{
protected:
    void SetUp() override { }
    void Start() { AppTest::SetUp(); }
};

TEST_F(FrameLifetimeTest, GreetsOnceTheEngineHasLoaded)
{
    application = std::make_unique<platform::TApplication>();
    application->CreateForm(FrameForm);
    EXPECT_FALSE(FrameForm->isVisible());
    EXPECT_TRUE(speech::FinishLoadingSpeechEngine());
    EXPECT_EQ(transcript.lines(), (Lines {"LOAD", SpeakLine(u8"ウィノザスト")}));
    EXPECT_TRUE(FrameForm->ui.K7->Checked());
    // The settings file sits beside the executable, named after it.
    EXPECT_EQ(QFile::decodeName(QByteArray::fromStdString(FrameForm->IniFileName.Native())),
              QCoreApplication::applicationFilePath() + QStringLiteral(".INI"));
    FrameForm->IniFileName = platform::FilePath::FromNative(settingsPath());
    application->CreateForm(ZenbunDlg);
}

// The engine's record is a FIFO: the engine's load waits, opening it, until
// the test opens it to read.
class HeldLoadTest : public FrameLifetimeTest
{
protected:
    ~HeldLoadTest() override
    {
        if (reader >= 0)
            close(reader);
    }
    void HoldTheLoad()
    {
        QFile::remove(QString::fromStdString(transcript.recordPath()));
        ASSERT_EQ(mkfifo(transcript.recordPath().c_str(), 0600), 0);
    }
    void Release()
    {
        if (reader < 0)
            reader = open(transcript.recordPath().c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
    }
    // The lines written so far.
    Lines Read()
    {
        std::string written;
        char buffer[4096];
        for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;)
            written.append(buffer, std::size_t(n));
        Lines lines;
        for (std::size_t start = 0, end; (end = written.find('\n', start)) != std::string::npos;
             start = end + 1)
            lines.push_back(written.substr(start, end - start));
        return lines;
    }
    void TearDown() override
    {
        Release();  // else the unloading would wait for the load for ever
        FrameLifetimeTest::TearDown();
    }

    int reader = -1;
};

TEST_F(HeldLoadTest, TheFrameIsShownAndTakesKeysWhileTheEngineLoadsWhichSaysThemAfterTheGreeting)
{
    HoldTheLoad();
    ShowTheEditor();
    ASSERT_FALSE(HasFatalFailure());
    QTest::keyClick(FrameForm->windowHandle(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(FrameForm->MDIChildCount(), 1);

    Release();
    ASSERT_TRUE(speech::FinishLoadingSpeechEngine());
    const Lines lines = Read();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3),
              (Lines {"LOAD", SpeakLine(u8"ウィノザスト"), SpeakLine(u8"新規作成")}));
    // What follows is what the new window says when the engine is there.
    speech::Speak("after");
    EXPECT_EQ(Read(), (Lines {SpeakLine(u8"after")}));
}

TEST_F(FrameLifetimeTest, SaysGoodbyeThenUnloadsTheEngineAfterWritingTheSettings)
{
    Start();
    application->DestroyForms();
    EXPECT_EQ(transcript.lines(), (Lines {SpeakLine(u8"ウィノザストを閉じます"), "UNLOAD"}));
    EXPECT_FALSE(speech::EngineLoaded());
    EXPECT_EQ(TIniFile(settingsPath()).ReadInteger("Font", "Size", 0), 24);
}

TEST_F(FrameLifetimeTest, AnUnwritableSettingsFileIsReportedAndTheGoodbyeStillComes)
{
    Start();
    const std::string unwritable =
        folder.filePath(QStringLiteral("missing/winnozast.INI")).toStdString();
    FrameForm->IniFileName = platform::FilePath::FromNative(unwritable);

    Lines spokenBeforeTheBox;
    QString boxTitle, boxText;
    std::unique_ptr<testsupport::ModalAnswers> furtherBoxes;
    testsupport::OnNextModal report([&](QWidget* modal) {
        spokenBeforeTheBox = transcript.lines();
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        boxTitle = box->windowTitle();
        boxText = box->text();
        const QList<QAbstractButton*> buttons = box->buttons();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->text(), QStringLiteral("OK"));
        buttons[0]->click();
        // A second box would mean the writer went on after the failure.
        furtherBoxes = std::make_unique<testsupport::ModalAnswers>(
            std::vector<QString> {QStringLiteral("OK")});
    });
    application->DestroyForms();

    ASSERT_TRUE(report.ran());
    EXPECT_EQ(boxTitle.toStdString(), U8(u8"エラー"));
    EXPECT_EQ(boxText.toStdString(), unwritable + U8(u8" に書き込めません"));
    // The box says its message and its button, and nothing comes before it.
    EXPECT_EQ(spokenBeforeTheBox,
              (Lines {"SPEAK \"" + boxText.toStdString() + "\"", SpeakLine(u8"OK")}));
    EXPECT_TRUE(furtherBoxes->seen().empty());
    EXPECT_EQ(transcript.lines(),
              (Lines {"SPEAK \"" + boxText.toStdString() + "\"", SpeakLine(u8"OK"),
                      SpeakLine(u8"ウィノザストを閉じます"), "UNLOAD"}));
    EXPECT_FALSE(speech::EngineLoaded());
}

TEST_F(FrameLifetimeTest, WithoutAnEngineOneErrorBoxThenTheVoiceSwitchOnlyMovesItsCheckMark)
{
    // No vclib.dll in the current, Windows or system directory.
    testsupport::ScopedEnv noEngine("WINNOZAST_SYSDIR", transcript.windowsDirectory());
    testsupport::ModalAnswers answers({QStringLiteral("OK"), QStringLiteral("OK")});
    Start();
    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen()[0].title, U8(u8"エラー"));
    EXPECT_EQ(answers.seen()[0].text, U8(u8"VCLIB.DLLが見つからないので音声は出ません。"));
    EXPECT_TRUE(speech::VoiceEnabled());
    EXPECT_TRUE(FrameForm->ui.K7->Checked());

    FrameForm->K7Click();
    EXPECT_FALSE(FrameForm->ui.K7->Checked());
    FrameForm->K7Click();
    EXPECT_TRUE(FrameForm->ui.K7->Checked());
    FrameForm->K5Click();
    FrameForm->K6Click();
    FrameForm->K2Click();
    EXPECT_EQ(answers.seen().size(), 1u);
    EXPECT_TRUE(transcript.lines().empty());
}

using FrameCommandTest = AppTest;

TEST_F(FrameCommandTest, TheVoiceSwitchAnnouncesBothWaysAndSilencesWhatFollows)
{
    FrameForm->K7Click();
    EXPECT_FALSE(FrameForm->ui.K7->Checked());
    EXPECT_FALSE(speech::VoiceEnabled());
    FrameForm->K2Click();  // silent while voice is off
    FrameForm->K7Click();
    EXPECT_TRUE(FrameForm->ui.K7->Checked());
    EXPECT_TRUE(speech::VoiceEnabled());
    FrameForm->K2Click();
    EXPECT_TRUE(
        Said(transcript.take(),
             {u8"音声を使用しません", u8"音声を使用します", u8"現在 開いているウインドーの数は0"}));
}

TEST_F(FrameCommandTest, TheEngineDialogsOpenWithVoiceOffAndSayNothing)
{
    FrameForm->K7Click();
    transcript.clear();
    FrameForm->K5Click();
    FrameForm->K6Click();
    EXPECT_EQ(transcript.lines(), (Lines {"ONSEIDICTDIALOG", "ONSEISETTEIDIALOG"}));
}

TEST_F(FrameCommandTest, WindowInformationCountsAndNamesTheDocuments)
{
    FrameForm->K1Click();
    FrameForm->K2Click();
    EXPECT_TRUE(Said(transcript.take(),
                     {u8"現在 ウインドーは開いていません", u8"現在 開いているウインドーの数は0"}));

    ASSERT_NE(newDocument(), nullptr);
    TEditForm* second = newDocument();
    ASSERT_NE(second, nullptr);
    transcript.clear();
    FrameForm->K2Click();
    FrameForm->K1Click();
    EXPECT_TRUE(Said(
        transcript.take(),
        {U8(u8"現在 開いているウインドーの数は2"), FromCp932(second->Caption()).toStdString()}));
}

TEST_F(FrameCommandTest, TileAndCascadeSayWhatTheyDo)
{
    FrameForm->Tile1Click();
    FrameForm->Cascade1Click();
    EXPECT_TRUE(Said(transcript.take(), {u8"並べて表示", u8"重ねて表示"}));
}

// The font command on a frame with one document, from the default settings.
class FontCommandTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        FrameForm->ReadSettings();  // no file yet: the defaults
        document = newDocument();
        ASSERT_NE(document, nullptr);
        transcript.clear();
    }

    TEditForm* document = nullptr;
};

TEST_F(FontCommandTest, OkAppliesTheChosenFontToTheFrameAndTheOpenDocument)
{
    testsupport::OnNextModal choose([](QWidget* dialog) {
        ChooseBoldNavy36(dialog);
        Press(dialog, QDialogButtonBox::Ok);
    });
    FrameForm->K8Click();
    ASSERT_TRUE(choose.ran());
    // The command's two phrases round the dialog, which speaks its controls.
    ExpectSaidAround(transcript.take(), u8"フォントの設定を行います", u8"設定終了");

    for (TFont* font : {&FrameForm->Font(), &document->Memo1->Font()}) {
        EXPECT_EQ(font->Name(), "IPAGothic");
        EXPECT_EQ(font->Size(), 36);
        EXPECT_EQ(font->Color(), clNavy);
        EXPECT_EQ(font->Style(), TFontStyles(fsBold));
    }
    // What the memo shows.
    EXPECT_TRUE(document->Memo1->font().bold());
    EXPECT_EQ(document->Memo1->palette().color(QPalette::Text), QColor(0, 0, 0x80));
    EXPECT_EQ(document->Memo1->palette().color(QPalette::Base), QColor(Qt::black));
    // A document opened later gets it too.
    TEditForm* later = newDocument();
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->Memo1->Font().Color(), clNavy);
    EXPECT_EQ(later->Memo1->Font().Style(), TFontStyles(fsBold));

    // The chosen colour is the one stored; the style is not stored.
    FrameForm->WriteSettings();
    EXPECT_EQ(testsupport::ReadFileBytes(settingsPath()),
              "[Font]\r\nSize=36\r\nColor=8388608\r\nName=IPAGothic\r\nBGColor=0\r\n"
              "\r\n[Interface]\r\nFontSize=20\r\n");
}

TEST_F(FontCommandTest, CancelChangesNothing)
{
    testsupport::OnNextModal choose([](QWidget* dialog) {
        ChooseBoldNavy36(dialog);
        Press(dialog, QDialogButtonBox::Cancel);
    });
    FrameForm->K8Click();
    ASSERT_TRUE(choose.ran());
    // The command's two phrases round the dialog, which speaks its controls.
    ExpectSaidAround(transcript.take(), u8"フォントの設定を行います", u8"設定終了");

    for (TFont* font : {&FrameForm->Font(), &document->Memo1->Font()}) {
        EXPECT_EQ(font->Name(), kDefaultFace);
        EXPECT_EQ(font->Size(), 24);
        EXPECT_EQ(font->Color(), clWhite);
        EXPECT_EQ(font->Style(), TFontStyles(0));
    }
    EXPECT_FALSE(document->Memo1->font().bold());
    EXPECT_EQ(document->Memo1->palette().color(QPalette::Text), QColor(Qt::white));
}

TEST_F(FontCommandTest, TheDialogOpensOnTheCurrentDocumentFont)
{
    FrameForm->Font().SetSize(30);
    FrameForm->Font().SetColor(clYellow);
    int size = 0;
    QString color;
    testsupport::OnNextModal look([&](QWidget* dialog) {
        if (auto* field = FieldOf<QSpinBox>(dialog, "Size"))
            size = field->value();
        if (auto* field = FieldOf<QComboBox>(dialog, "Color"))
            color = field->currentText();
        Press(dialog, QDialogButtonBox::Cancel);
    });
    FrameForm->K8Click();
    ASSERT_TRUE(look.ran());
    EXPECT_EQ(size, 30);
    EXPECT_EQ(color.toStdString(), U8(u8"黄"));
}

TEST_F(FontCommandTest, OkWithoutChangesKeepsAFontTheListsDoNotOffer)
{
    // A settings file may name any size, colour and face.
    FrameForm->Font().SetSize(600);
    FrameForm->Font().SetColor(0x123456);
    FrameForm->Font().SetName("NoSuchFace");
    testsupport::OnNextModal accept([](QWidget* dialog) { Press(dialog, QDialogButtonBox::Ok); });
    FrameForm->K8Click();
    ASSERT_TRUE(accept.ran());
    EXPECT_EQ(FrameForm->Font().Size(), 600);
    EXPECT_EQ(FrameForm->Font().Color(), 0x123456);
    EXPECT_EQ(FrameForm->Font().Name(), "NoSuchFace");
    EXPECT_EQ(document->Memo1->Font().Size(), 600);
}

TEST_F(FontCommandTest, OkInTheColourDialogRecoloursTheDocumentsOnly)
{
    testsupport::OnNextModal choose([](QWidget* dialog) {
        ChooseBackground(dialog);
        Press(dialog, QDialogButtonBox::Ok);
    });
    FrameForm->K9Click();
    ASSERT_TRUE(choose.ran());
    // The command's two phrases round the dialog, which speaks its controls.
    ExpectSaidAround(transcript.take(), u8"背景色の設定を行います", u8"設定終了");

    EXPECT_EQ(FrameForm->BGColor, kChosenBackground);
    EXPECT_EQ(document->Memo1->Color(), kChosenBackground);
    EXPECT_EQ(document->Memo1->palette().color(QPalette::Base), QColor(0x12, 0x34, 0x56));
    // The workspace stays green and the document font as it was.
    EXPECT_EQ(FrameForm->Color(), clGreen);
    EXPECT_EQ(FrameForm->Mdi()->Area()->background().color(), QColor(0, 0x80, 0));
    EXPECT_EQ(document->Memo1->Font().Color(), clWhite);
    EXPECT_EQ(newDocument()->Memo1->Color(), kChosenBackground);

    FrameForm->WriteSettings();
    EXPECT_EQ(TIniFile(settingsPath()).ReadInteger("Font", "BGColor", -1), kChosenBackground);
}

TEST_F(FontCommandTest, CancelInTheColourDialogChangesNothing)
{
    testsupport::OnNextModal choose([](QWidget* dialog) {
        ChooseBackground(dialog);
        Press(dialog, QDialogButtonBox::Cancel);
    });
    FrameForm->K9Click();
    ASSERT_TRUE(choose.ran());
    // The command's two phrases round the dialog, which speaks its controls.
    ExpectSaidAround(transcript.take(), u8"背景色の設定を行います", u8"設定終了");
    EXPECT_EQ(FrameForm->BGColor, clBlack);
    EXPECT_EQ(document->Memo1->Color(), clBlack);
    EXPECT_EQ(document->Memo1->palette().color(QPalette::Base), QColor(Qt::black));
}

TEST_F(FontCommandTest, TheColourDialogOpensOnTheCurrentBackground)
{
    FrameForm->BGColor = clNavy;
    QColor shown;
    testsupport::OnNextModal look([&](QWidget* dialog) {
        if (auto* colors = qobject_cast<QColorDialog*>(dialog))
            shown = colors->currentColor();
        Press(dialog, QDialogButtonBox::Cancel);
    });
    FrameForm->K9Click();
    ASSERT_TRUE(look.ran());
    EXPECT_EQ(shown, QColor(0, 0, 0x80));
}

TEST_F(FontCommandTest, TheColourDialogIsInJapanese)
{
    QString title, cancel;
    QStringList labels;
    testsupport::OnNextModal look([&](QWidget* dialog) {
        title = dialog->windowTitle();
        if (auto* box = dialog->findChild<QDialogButtonBox*>())
            cancel = box->button(QDialogButtonBox::Cancel)->text();
        for (auto* label : dialog->findChildren<QLabel*>())
            labels << label->text();
        Press(dialog, QDialogButtonBox::Cancel);
    });
    press(Qt::Key_F2, Qt::ControlModifier);
    ASSERT_TRUE(look.ran());
    EXPECT_EQ(title, QString::fromUtf8("色を選択"));
    EXPECT_EQ(cancel, QString::fromUtf8("キャンセル"));
    EXPECT_TRUE(labels.contains(QString::fromUtf8("基本カラー(&B)")))
        << labels.join('|').toStdString();
}

using FrameKeysTest = AppTest;

TEST_F(FrameKeysTest, TheMenuKeysReachTheFrameCommandsWithoutADocument)
{
    press(Qt::Key_F7, Qt::ShiftModifier);
    press(Qt::Key_F7, Qt::ShiftModifier);
    press(Qt::Key_F3, Qt::ControlModifier);
    press(Qt::Key_F3, Qt::ShiftModifier);
    press(Qt::Key_F6);
    press(Qt::Key_F6, Qt::ShiftModifier);
    press(Qt::Key_F7);
    press(Qt::Key_F7, Qt::ControlModifier);
    EXPECT_EQ(transcript.lines(),
              (Lines {SpeakLine(u8"音声を使用しません"), SpeakLine(u8"音声を使用します"),
                      SpeakLine(u8"現在 開いているウインドーの数は0"),
                      SpeakLine(u8"現在 ウインドーは開いていません"), SpeakLine(u8"並べて表示"),
                      SpeakLine(u8"重ねて表示"), "ONSEIDICTDIALOG", "ONSEISETTEIDIALOG"}));
}

TEST_F(FrameKeysTest, TheWindowMenuKeysAreMergedAwayWhileADocumentIsOpen)
{
    ASSERT_NE(newDocument(), nullptr);
    transcript.clear();
    press(Qt::Key_F6);
    press(Qt::Key_F6, Qt::ShiftModifier);
    press(Qt::Key_F3, Qt::ControlModifier);  // the frame's information menu stays
    EXPECT_TRUE(Said(transcript.take(), {u8"現在 開いているウインドーの数は1"}));
}

namespace {

// The keys to the frame's window, as the user presses them: an open menu
// takes them, else the focused control.
void PressInWindow(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(FrameForm->windowHandle(), key, modifiers);
}

}  // namespace

TEST_F(FrameKeysTest, TheMenusSpeakWhatTheKeyboardHighlightsThroughTheEngine)
{
    ASSERT_NE(newDocument(), nullptr);
    transcript.clear();
    PressInWindow(Qt::Key_J, Qt::AltModifier);
    PressInWindow(Qt::Key_Down);
    PressInWindow(Qt::Key_Return);
    EXPECT_EQ(transcript.lines(),
              (Lines {SpeakLine(u8"Window情報"), SpeakLine(u8"現在のウインドーの名前 シフト F3"),
                      SpeakLine(u8"ウインドーの数 コントロール F3"),
                      SpeakLine(u8"現在 開いているウインドーの数は1")}));
    transcript.clear();
    // The document's Edit menu, refreshed by its title: an empty document
    // and clipboard leave only Select All enabled.
    QApplication::clipboard()->clear();
    PressInWindow(Qt::Key_E, Qt::AltModifier);
    PressInWindow(Qt::Key_Up);
    EXPECT_EQ(transcript.lines(),
              (Lines {SpeakLine(u8"編集"), SpeakLine(u8"全てを選択 コントロール A"),
                      SpeakLine(u8"削除 デリート 利用不可")}));
}

TEST_F(FrameKeysTest, AShortcutPressedWhileAMenuIsOpenRunsNothing)
{
    PressInWindow(Qt::Key_O, Qt::AltModifier);
    transcript.clear();
    PressInWindow(Qt::Key_F7, Qt::ShiftModifier);
    PressInWindow(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_TRUE(transcript.lines().empty());
    EXPECT_TRUE(FrameForm->ui.K7->Checked());
    // Escape twice leaves the menus, back to the bar, then off it; the keys
    // work again.
    PressInWindow(Qt::Key_Escape);
    PressInWindow(Qt::Key_Escape);
    PressInWindow(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(transcript.lines(),
              (Lines {SpeakLine(u8"設定"), SpeakLine(u8"メニューを閉じました"),
                      SpeakLine(u8"現在 開いているウインドーの数は0")}));
}
