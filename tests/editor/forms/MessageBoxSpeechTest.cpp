// Every message box of the frame and the file commands by ear: what each
// says as it opens (its text, unless the command has just said the message
// in its own words, then the focused button) and what Tab says (the next
// button, or nothing where there is one button).
#include "tests/editor/forms/AppFixture.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>

#include <functional>

#include <sys/stat.h>

#include "platform/system/Cp932.h"
#include "platform/system/FilePath.h"

using namespace platform;
using testsupport::OnNextModal;
using testsupport::Said;
using testsupport::U8;
using testsupport::WriteFileBytes;

namespace {

class MessageBoxSpeechTest : public AppTest
{
protected:
    std::string at(const std::string& name) const
    {
        return folder.filePath(QString::fromStdString(name)).toStdString();
    }
    // Leaves a document whose text differs from its file: the file holds "old", and the typed "n"
    // goes through the memo as a user's edit would. The folder part of the name must already
    // exist. Opening and typing may speak, so callers clear the transcript afterwards.
    TEditForm* modified(const std::string& name)
    {
        WriteFileBytes(at(name), "old");
        TEditForm* document = newDocument();
        document->Open(FilePath::FromNative(at(name)));
        QTest::keyClick(document->Memo1, 'n');
        return document;
    }
};

// Filled while the box is open and compared once the command has returned.
struct Heard
{
    // Since each case clears the transcript just before its command, the opening also holds what
    // the command said ahead of the box.
    std::vector<std::string> opening, tab;
    std::string text;  // the box's text, UTF-8
};

TEST_F(MessageBoxSpeechTest, EachBoxOnOpeningAndOnTab)
{
    // An ASSERT that fails inside one of these lambdas leaves only the lambda; the check that the
    // box ran then ends the test.
    const struct
    {
        const char* box;
        std::function<void()> open;
        std::vector<std::string> opening;  // "%text" for the box's own text
        std::vector<std::string> tab;
        bool saveAsFollows = false;  // its dialog is then cancelled
    } cases[] = {
        {"the text too long, said by the command before its box",
         [this] {
             WriteFileBytes(at("BIG.TXT"), std::string(32759, 'a'));
             TEditForm* document = newDocument();
             transcript.clear();
             document->Open(FilePath::FromNative(at("BIG.TXT")));
         },
         {U8(u8"テキストが32Kをこえています"), "OK"},
         {}},
        {"the read error, said by the command before its box",
         [this] {
             // A folder under the file's name makes the read fail without relying on permissions.
             ASSERT_TRUE(QDir(folder.path()).mkdir("FOLDER.TXT"));
             TEditForm* document = newDocument();
             transcript.clear();
             document->Open(FilePath::FromNative(at("FOLDER.TXT")));
         },
         {"%text", "OK"},
         {}},
        {"the question before replacing a file another program changed",
         [this] {
             TEditForm* document = modified("MEMO.TXT");
             // Replaced behind the open document's back, with text of another length than the
             // "old" it read.
             WriteFileBytes(at("MEMO.TXT"), "other text");
             transcript.clear();
             (void)document;
             press(Qt::Key_S, Qt::ControlModifier);
         },
         {U8(u8"MEMO.TXTはほかのプログラムで変更されています 上書きしますか"), U8(u8"はい")},
         {U8(u8"いいえ")}},
        {"the read-only warning",
         [this] {
             TEditForm* document = modified("RO.TXT");
             ::chmod(at("RO.TXT").c_str(), 0444);
             transcript.clear();
             document->Save1Click();
         },
         {"%text", "OK"},
         {},
         true},
        {"the save question, asked aloud before its box",
         [this] {
             TEditForm* document = modified("MEMO.TXT");
             transcript.clear();
             document->Close();
         },
         {U8(u8"MEMO.TXTを保存しますか"), U8(u8"はい")},
         {U8(u8"いいえ")}},
        {"a write error",
         [this] {
             ASSERT_TRUE(QDir(folder.path()).mkdir("gone"));
             TEditForm* document = modified("gone/MEMO.TXT");
             // The document stays open while its folder goes, so the save has nowhere to create
             // the file.
             ASSERT_TRUE(QDir(folder.filePath("gone")).removeRecursively());
             transcript.clear();
             // As the user saves: the key's handling reports the failure.
             (void)document;
             press(Qt::Key_S, Qt::ControlModifier);
         },
         {"%text", "OK"},
         {}},
        {"the settings file that cannot be written at exit",
         [this] {
             // A folder in its place (the cases before wrote the file).
             QFile::remove(QString::fromStdString(settingsPath()));
             ASSERT_TRUE(QDir().mkdir(QString::fromStdString(settingsPath())));
             transcript.clear();
             application->DestroyForms();
         },
         {"%text", "OK"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // The framework has already run SetUp once, so each case takes that down and starts a new
        // editor; the last one is left for the framework's own TearDown.
        TearDown();
        SetUp();
        Heard heard;
        // Declared outside the callback because the dialog it answers comes up only after the box
        // has closed.
        std::unique_ptr<OnNextModal> saveAs;
        // Must be armed before the command runs, which does not return until its box is closed.
        OnNextModal box([&](QWidget* modal) {
            heard.text = qobject_cast<QMessageBox*>(modal)->text().toStdString();
            heard.opening = transcript.take();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Lets anything the focus change has posted run before the speech is collected.
            QApplication::processEvents();
            heard.tab = transcript.take();
            // Armed before the Escape below, since closing the box is what lets the next dialog
            // open.
            if (c.saveAsFollows)
                saveAs = std::make_unique<OnNextModal>(
                    [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
            // Escape rather than Return, so that a question's focused button is not pressed.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        c.open();
        ASSERT_TRUE(box.ran());
        // A copy, as the table is const: {"%text", "OK"} becomes the box's own text followed by
        // "OK".
        std::vector<std::string> opening = c.opening;
        for (std::string& said : opening)
            if (said == "%text")
                said = heard.text;
        EXPECT_EQ(heard.opening, opening);
        EXPECT_EQ(heard.tab, c.tab);
    }
}

}  // namespace
