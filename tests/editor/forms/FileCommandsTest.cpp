// The document's file commands: Open's load with its limit and its failure,
// Save with its backup and its safe write, the read-only warning, and the
// save question when a modified document closes or the program exits.
#include "tests/editor/forms/AppFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/Cp932.h"
#include "platform/system/FilePath.h"
#include "tests/support/AsNobody.h"

using namespace platform;
using testsupport::ModalAnswer;
using testsupport::ModalAnswers;
using testsupport::ReadFileBytes;
using testsupport::Said;
using testsupport::U8;
using testsupport::WriteFileBytes;

namespace {

class FileCommandsTest : public AppTest
{
protected:
    // The program's message loop, until an exit ends it; false when none
    // came, so that the test fails instead of waiting for ever.
    bool runUntilTheProgramEnds()
    {
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(1); });
        watchdog.start(20000);
        application->Run();
        return watchdog.isActive();
    }
    // Open of a name that is no file this user can read (below).
    void expectReadErrorOnOpen(const std::string& path);

    std::string at(const std::string& name) const
    {
        return folder.filePath(QString::fromStdString(name)).toStdString();
    }
    // A document window that has opened the file, the transcript cleared.
    TEditForm* opened(const std::string& name)
    {
        TEditForm* document = newDocument();
        document->Open(FilePath::FromNative(at(name)));
        transcript.clear();
        return document;
    }
    // The user's change: a character typed at the caret.
    void type(TEditForm* document, char c)
    {
        QTest::keyClick(document->Memo1, c);
        transcript.clear();
    }
    // Every name in the folder, hidden ones included.
    QStringList names() const
    {
        QStringList all = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        all.removeAll(QStringLiteral("winnozast.INI"));
        return all;
    }
};

// Runs `inside` once a talking file dialog has the keyboard (the shared one
// or Save As's own), from a timer that runs inside its modal loop.
class OnFilerDialog : public QObject
{
public:
    explicit OnFilerDialog(std::function<void(TFilerDialog*)> inside)
        : inside_(std::move(inside))
    {
        timer_.setInterval(1);
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* dialog = qobject_cast<TFilerDialog*>(QApplication::activeModalWidget());
            QWidget* focus = QApplication::focusWidget();
            if (!dialog || !dialog->isVisible() || !focus || focus->window() != dialog)
                return;
            timer_.stop();
            ran_ = true;
            inside_(dialog);
        });
        timer_.start();
    }
    bool ran() const { return ran_; }

private:
    std::function<void(TFilerDialog*)> inside_;
    QTimer timer_;
    bool ran_ = false;
};

// In the dialog: the path typed into the file-name edit, then Return.
std::function<void(TFilerDialog*)> TypePath(const std::string& path)
{
    return [path](TFilerDialog* dialog) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
        dialog->ui.ZEdit1->SetText("");
        QTest::keyClicks(dialog->ui.ZEdit1, QString::fromStdString(path));
        QTest::keyClick(dialog->ui.ZEdit1, Qt::Key_Return);
    };
}

void Escape(TFilerDialog*)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

// Names that exist but are no file that can be read: the system's read
// error, spoken and shown; the window stays unread, so Save asks for a name.
void FileCommandsTest::expectReadErrorOnOpen(const std::string& path)
{
    SCOPED_TRACE(path);
    TEditForm* document = newDocument();
    transcript.clear();
    ModalAnswer ok(QStringLiteral("OK"));
    document->Open(FilePath::FromNative(path));
    const std::string error = path + U8(u8" を読み込めません");
    // Said once by the command; its box then says only its button.
    EXPECT_EQ(transcript.take(), (std::vector<std::string> {error, "OK"}));
    ASSERT_TRUE(ok.answered());
    EXPECT_EQ(ok.title(), U8(u8"エラー"));
    EXPECT_EQ(ok.text(), error);
    EXPECT_EQ(document->Memo1->Text(), "");
    EXPECT_FALSE(document->Memo1->Modified());
    QTest::keyClick(document->Memo1, 'n');
    OnFilerDialog dialog(Escape);
    document->Save1Click();
    EXPECT_TRUE(dialog.ran()) << "Save asks for a name";
    document->Memo1->SetModified(false);
    document->Close();
}

TEST_F(FileCommandsTest, OpenOfWhatIsNoReadableFileSaysTheReadError)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("FOLDER.TXT"));
    ASSERT_EQ(::mkfifo(at("FIFO.TXT").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("LOOP2.TXT", at("LOOP1.TXT").c_str()), 0);
    ASSERT_EQ(::symlink("LOOP1.TXT", at("LOOP2.TXT").c_str()), 0);
    for (const std::string& path :
         {at("FOLDER.TXT"), at("FIFO.TXT"), at("LOOP1.TXT"), std::string("/dev/null")})
        expectReadErrorOnOpen(path);
}

TEST_F(FileCommandsTest, OpenOfAFileThisUserMayNotReadSaysTheReadError)
{
    if (!testsupport::RunsAsOrdinaryUser())
        return;
    WriteFileBytes(at("LOCKED.TXT"), "secret");
    ASSERT_EQ(::chmod(at("LOCKED.TXT").c_str(), 0), 0);
    expectReadErrorOnOpen(at("LOCKED.TXT"));
    ASSERT_EQ(::chmod(at("LOCKED.TXT").c_str(), 0600), 0);
    EXPECT_EQ(ReadFileBytes(at("LOCKED.TXT")), "secret");
}

TEST_F(FileCommandsTest, OpenLoadsUpToTheLimitAndSaysSo)
{
    WriteFileBytes(at("MEMO.TXT"), std::string(32756, 'a') + "\n");  // 32,758 as CR LF
    TEditForm* document = newDocument();
    transcript.clear();
    document->Open(FilePath::FromNative(at("MEMO.TXT")));
    EXPECT_TRUE(Said(transcript.take(), {u8"読み込みました"}));
    EXPECT_EQ(document->Memo1->Text(), std::string(32756, 'a') + "\r\n");
    EXPECT_EQ(document->Caption(), "MEMO.TXT");
    EXPECT_EQ(document->DocPath.Native(), at("MEMO.TXT"));
    EXPECT_EQ(document->Memo1->SelStart(), 0);
    EXPECT_FALSE(document->Memo1->Modified());
}

TEST_F(FileCommandsTest, OpenOfATextTooLongGivesBothMessagesAndAnEmptyWindow)
{
    std::string lfOnly;
    for (int i = 0; i < 10920; ++i)
        lfOnly += "a\n";  // 21,840 bytes, 32,760 once each LF is a CR LF
    struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"big.txt", std::string(32759, 'a')},
        {"lf.txt", lfOnly},
    };
    for (const auto& c : cases) {
        WriteFileBytes(at(c.name), c.bytes);
        TEditForm* document = newDocument();
        transcript.clear();
        ModalAnswer ok(QStringLiteral("OK"));
        document->Open(FilePath::FromNative(at(c.name)));
        EXPECT_TRUE(Said(transcript.take(), {u8"テキストが32Kをこえています", u8"OK"})) << c.name;
        ASSERT_TRUE(ok.answered()) << c.name;
        EXPECT_EQ(ok.title(), U8(u8"エラー"));
        EXPECT_EQ(ok.text(), U8(u8"テキストが３２Ｋをこえています"));
        EXPECT_EQ(document->Memo1->Text(), "") << c.name;
        EXPECT_EQ(document->Caption(), c.name);
        EXPECT_FALSE(document->Memo1->Modified());
    }
}

TEST_F(FileCommandsTest, ABareNameIsTakenInTheCurrentDirectoryWhenOpened)
{
    WriteFileBytes(at("MEMO.TXT"), "text");
    TEditForm* document = newDocument();
    {
        testsupport::ScopedCurrentDirectory here(folder.path().toStdString());
        document->Open(FilePath::FromCp932("MEMO.TXT"));
    }
    EXPECT_EQ(document->Caption(), "MEMO.TXT");
    type(document, 'x');
    document->Save1Click();
    EXPECT_EQ(ReadFileBytes(at("MEMO.TXT")), "xtext");
}

TEST_F(FileCommandsTest, OpenThenSaveChangesNoByteButTheLineEnds)
{
    // Bytes that do not decode, the NEC and IBM codes of "≒" and "纊", a lone
    // CR and LF, and no line end at the end.
    const std::string odd = "\x80\x87\x90\x81\xE0\r\n\xED\x40\xFA\x5C\rab\n\xFD\xFE\xFF\x81";
    WriteFileBytes(at("odd.txt"), odd);
    TEditForm* document = opened("odd.txt");
    document->Save1Click();
    EXPECT_TRUE(Said(transcript.take(), {u8"保存しました"}));
    EXPECT_EQ(ReadFileBytes(at("odd.txt")),
              "\x80\x87\x90\x81\xE0\r\n\xED\x40\xFA\x5C\r\nab\r\n\xFD\xFE\xFF\x81");
    EXPECT_EQ(ReadFileBytes(at("odd.BAK")), odd);
}

TEST_F(FileCommandsTest, EachSaveKeepsTheVersionBeforeItInTheBackup)
{
    WriteFileBytes(at("MEMO.TXT"), "0");
    TEditForm* document = opened("MEMO.TXT");
    type(document, '1');
    document->Save1Click();
    EXPECT_TRUE(Said(transcript.take(), {u8"保存しました"}));
    EXPECT_FALSE(document->Memo1->Modified());
    type(document, '2');
    document->Save1Click();
    EXPECT_EQ(ReadFileBytes(at("MEMO.BAK")), "10");
    EXPECT_EQ(ReadFileBytes(at("MEMO.TXT")), "120");
    EXPECT_EQ(names(), (QStringList {"MEMO.BAK", "MEMO.TXT"}));
}

// Opened through a link, the document is saved into the file the link names;
// the link stays a link.
TEST_F(FileCommandsTest, ASaveThroughASymbolicLinkWritesTheFileItNames)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("real"));
    WriteFileBytes(at("real/MEMO.TXT"), "0");
    ASSERT_EQ(::symlink("real/MEMO.TXT", at("LINK.TXT").c_str()), 0);
    TEditForm* document = opened("LINK.TXT");
    type(document, '1');
    document->Save1Click();
    EXPECT_TRUE(Said(transcript.take(), {u8"保存しました"}));
    EXPECT_EQ(ReadFileBytes(at("real/MEMO.TXT")), "10");
    EXPECT_EQ(ReadFileBytes(at("real/MEMO.BAK")), "0");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(at("LINK.TXT"))).isSymLink());
    EXPECT_EQ(names(), (QStringList {"LINK.TXT"}));
}

TEST_F(FileCommandsTest, BackupNames)
{
    struct
    {
        const char* document;
        const char* backup;  // nullptr: none is made
    } cases[] = {
        {"README", "README.BAK"},
        {".profile", ".profile.BAK"},
        {"X.BAK", nullptr},
    };
    for (const auto& c : cases) {
        WriteFileBytes(at(c.document), "old");
        TEditForm* document = opened(c.document);
        type(document, 'n');
        document->Save1Click();
        EXPECT_TRUE(Said(transcript.take(), {u8"保存しました"})) << c.document;
        EXPECT_EQ(ReadFileBytes(at(c.document)), "nold");
        if (c.backup) {
            EXPECT_EQ(ReadFileBytes(at(c.backup)), "old");
        }
        EXPECT_EQ(names().size(), c.backup ? 2 : 1) << c.document;
        for (const QString& name : names())
            ASSERT_TRUE(QFile::remove(folder.filePath(name)));
    }
}

TEST_F(FileCommandsTest, ASaveKeepsTheFilesPermissions)
{
    WriteFileBytes(at("MEMO.TXT"), "old");
    ASSERT_EQ(::chmod(at("MEMO.TXT").c_str(), 0604), 0);
    TEditForm* document = opened("MEMO.TXT");
    type(document, 'n');
    document->Save1Click();
    struct stat st;
    ASSERT_EQ(::stat(at("MEMO.TXT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
}

TEST_F(FileCommandsTest, AWriteThatFailsHalfWayChangesNoFileAndIsReported)
{
    const std::string old(4000, 'o');
    WriteFileBytes(at("MEMO.TXT"), old);
    WriteFileBytes(at("MEMO.BAK"), "older");
    TEditForm* document = opened("MEMO.TXT");
    type(document, 'n');
    std::string message;
    {
        testsupport::ScopedFileSizeLimit limit(1000);
        ModalAnswer ok(QStringLiteral("OK"));
        press(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(ok.answered());
        EXPECT_EQ(ok.title(), U8(u8"エラー"));
        EXPECT_NE(ok.text().find("MEMO.TXT"), std::string::npos) << ok.text();
        message = ok.text();
    }
    // The box says its message, then its button.
    EXPECT_TRUE(Said(transcript.take(), std::vector<std::string> {message, "OK"}));
    EXPECT_TRUE(document->Memo1->Modified());
    EXPECT_EQ(ReadFileBytes(at("MEMO.TXT")), old);
    EXPECT_EQ(ReadFileBytes(at("MEMO.BAK")), "older");
    EXPECT_EQ(names(), (QStringList {"MEMO.BAK", "MEMO.TXT"}));
}

TEST_F(FileCommandsTest, ASaveIntoADirectoryThatIsGoneIsReportedAndLeavesTheDocumentModified)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("gone"));
    WriteFileBytes(at("gone/MEMO.TXT"), "old");
    TEditForm* document = opened("gone/MEMO.TXT");
    type(document, 'n');
    ASSERT_TRUE(QDir(folder.filePath("gone")).removeRecursively());
    ModalAnswer ok(QStringLiteral("OK"));
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(ok.answered());
    EXPECT_EQ(ok.title(), U8(u8"エラー"));
    EXPECT_TRUE(Said(transcript.take(), std::vector<std::string> {ok.text(), "OK"}));
    EXPECT_TRUE(document->Memo1->Modified());
}

// A folder where no file can be made (immutable: not even root creates one)
// holding a file that can be written: the save writes that file in place.
TEST_F(FileCommandsTest, WithoutRoomBesideTheFileTheSaveWritesInPlace)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("fixed"));
    WriteFileBytes(at("fixed/MEMO.TXT"), "old");
    TEditForm* document = opened("fixed/MEMO.TXT");
    type(document, 'n');
    const std::string fixed = at("fixed");
    if (std::system(("chattr +i '" + fixed + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no immutable folders on this file system";
    const std::string unfix = "chattr -i '" + fixed + "'";
    try {
        document->Save1Click();
    } catch (...) {
        std::system(unfix.c_str());  // so that the folder can be removed
        throw;
    }
    std::system(unfix.c_str());
    EXPECT_TRUE(Said(transcript.take(), {u8"保存しました"}));
    EXPECT_EQ(ReadFileBytes(at("fixed/MEMO.TXT")), "nold");
    EXPECT_EQ(QDir(QString::fromStdString(fixed)).entryList(QDir::Files | QDir::Hidden),
              QStringList {"MEMO.TXT"});
}

// Another program wrote the file after it was opened: Save asks before it
// replaces that text, and No writes nothing.
TEST_F(FileCommandsTest, SaveAsksBeforeReplacingAFileChangedSinceItWasRead)
{
    struct
    {
        const char* other;  // what the other program wrote
        bool sameSize;  // and then only the modification time tells
        const char8_t* button;
        const char8_t* said;
        const char* file;
    } cases[] = {
        {"other text", false, u8"いいえ", u8"保存しませんでした", "other text"},
        {"new", true, u8"はい", u8"保存しました", "nold"},
    };
    for (const auto& c : cases) {
        WriteFileBytes(at("MEMO.TXT"), "old");
        TEditForm* document = opened("MEMO.TXT");
        type(document, 'n');
        WriteFileBytes(at("MEMO.TXT"), c.other);
        if (c.sameSize) {
            struct stat st;
            ASSERT_EQ(::stat(at("MEMO.TXT").c_str(), &st), 0);
            const struct timespec times[2] = {st.st_atim, {st.st_mtim.tv_sec + 2, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, at("MEMO.TXT").c_str(), times, 0), 0);
        }
        ModalAnswer answer(QString::fromUtf8(c.button));
        press(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(answer.answered()) << c.other;
        EXPECT_EQ(answer.title(), U8(u8"確認"));
        EXPECT_EQ(answer.text(),
                  U8(u8"MEMO.TXT はほかのプログラムで変更されています。上書きしますか？"));
        EXPECT_TRUE(Said(
            transcript.take(),
            {u8"MEMO.TXTはほかのプログラムで変更されています 上書きしますか", u8"はい", c.said}));
        EXPECT_EQ(ReadFileBytes(at("MEMO.TXT")), c.file);
        EXPECT_EQ(document->Memo1->Modified(), !c.sameSize);
        if (c.sameSize) {
            // Its own save is no change by another: the next one asks nothing.
            type(document, 'm');
            press(Qt::Key_S, Qt::ControlModifier);
            EXPECT_TRUE(Said(transcript.take(), {u8"保存しました"}));
            EXPECT_EQ(ReadFileBytes(at("MEMO.TXT")), "nmold");
        }
        document->Memo1->SetModified(false);
        document->Close();
        QApplication::processEvents();
    }
}

TEST_F(FileCommandsTest, AMissingNameIsCreatedByTheFirstSave)
{
    TEditForm* document = newDocument();
    transcript.clear();
    document->Open(FilePath::FromNative(at("NEW.TXT")));
    EXPECT_TRUE(Said(transcript.take(), {u8"新しいファイルです"}));
    type(document, 'n');
    document->Save1Click();
    EXPECT_TRUE(Said(transcript.take(), {u8"保存しました"}));
    EXPECT_EQ(ReadFileBytes(at("NEW.TXT")), "n");
    EXPECT_EQ(names(), QStringList {"NEW.TXT"});
}

TEST_F(FileCommandsTest, TheSaveQuestionWhenAModifiedDocumentCloses)
{
    struct
    {
        const char8_t* button;
        const char8_t* said;
        bool closes;
        const char* file;
    } cases[] = {
        {u8"はい", u8"保存しました", true, "nold"},
        {u8"いいえ", u8"保存しませんでした", true, "old"},
        {u8"キャンセル", u8"ｷｬﾝｾﾙ", false, "old"},
    };
    for (const auto& c : cases) {
        WriteFileBytes(at("MEMO.TXT"), "old");
        QPointer<TEditForm> document = opened("MEMO.TXT");
        type(document, 'n');
        ModalAnswer answer(QString::fromUtf8(c.button));
        press(Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(answer.answered());
        EXPECT_EQ(answer.title(), U8(u8"確認"));
        EXPECT_EQ(answer.text(), "Save Changes to 'MEMO.TXT'?");
        EXPECT_TRUE(Said(transcript.take(),
                         {u8"ファイルを閉じます", u8"MEMO.TXTを保存しますか", u8"はい", c.said}));
        EXPECT_EQ(ReadFileBytes(at("MEMO.TXT")), c.file);
        QApplication::processEvents();
        EXPECT_EQ(document.isNull(), c.closes) << U8(c.button);
        delete document.data();
    }
}

TEST_F(FileCommandsTest, AnUnmodifiedDocumentClosesWithoutAQuestion)
{
    WriteFileBytes(at("MEMO.TXT"), "old");
    QPointer<TEditForm> document = opened("MEMO.TXT");
    press(Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(document.isNull());
    EXPECT_TRUE(Said(transcript.take(), {u8"ファイルを閉じます"}));
}

// The whole program's exit, in its message loop: each modified document is
// asked once per Exit, and a Cancel at either stops the exit.
TEST_F(FileCommandsTest, ExitAsksEachModifiedDocumentOnce)
{
    for (const char* name : {"A.TXT", "B.TXT"}) {
        WriteFileBytes(at(name), "old");
        type(opened(name), 'n');
    }
    const QString no = QString::fromUtf8(u8"いいえ"), cancel = QString::fromUtf8(u8"キャンセル");
    bool allAnswered = true;
    QTimer::singleShot(0, [&] {
        for (const std::vector<QString>& answers :
             {std::vector<QString> {cancel}, {no, cancel}, {no, no}}) {
            ModalAnswers answer(answers);
            FrameForm->Exit1Click();
            allAnswered = allAnswered && answer.allAnswered();
        }
    });
    EXPECT_TRUE(runUntilTheProgramEnds());
    EXPECT_TRUE(allAnswered);
    EXPECT_TRUE(
        Said(transcript.take(),
             {u8"A.TXTを保存しますか", u8"はい", u8"ｷｬﾝｾﾙ", u8"A.TXTを保存しますか", u8"はい",
              u8"保存しませんでした", u8"B.TXTを保存しますか", u8"はい", u8"ｷｬﾝｾﾙ",
              u8"A.TXTを保存しますか", u8"はい", u8"保存しませんでした", u8"B.TXTを保存しますか",
              u8"はい", u8"保存しませんでした", u8"ウィノザストを閉じます"}));
    EXPECT_EQ(ReadFileBytes(at("A.TXT")), "old");
}

TEST_F(FileCommandsTest, OpenThroughTheDialogByTypingThePath)
{
    WriteFileBytes(at("MEMO.TXT"), "\x82\xA0\r\n");
    OnFilerDialog dialog(TypePath(at("MEMO.TXT")));
    press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(dialog.ran());
    const std::vector<std::string> said = transcript.take();
    ASSERT_GE(said.size(), 6u);
    EXPECT_EQ(said.front(), U8(u8"ファイルを開きます"));
    EXPECT_TRUE(Said(std::vector<std::string>(said.end() - 4, said.end()),
                     {u8"ファイラーダイアログ終了", u8"Untitledがアクティブになりました", u8"",
                      u8"読み込みました"}));
    auto* document = qobject_cast<TEditForm*>(FrameForm->ActiveMDIChild());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->Caption(), "MEMO.TXT");
    EXPECT_EQ(document->Memo1->Text(), "\x82\xA0\r\n");
    EXPECT_EQ(document->Memo1->Font().Size(), 24);
}

// Two Opens, each by typing a path over what the file-name edit offers: the
// second opens its own file, not the first's name with the second's behind
// it. A FIFO typed as a name is refused at once and the editor answers on.
TEST_F(FileCommandsTest, OpensByTypedPathsEachOpenTheNameTyped)
{
    WriteFileBytes(at("A.TXT"), "a");
    WriteFileBytes(at("B.TXT"), "b");
    ASSERT_EQ(::mkfifo(at("FIFO.TXT").c_str(), 0600), 0);
    const auto typeOver = [](const std::string& path) {
        return [path](TFilerDialog* dialog) {
            ASSERT_EQ(QApplication::focusWidget(), dialog->ui.ZEdit1);
            QTest::keyClicks(dialog->ui.ZEdit1, QString::fromStdString(path));
            QTest::keyClick(dialog->ui.ZEdit1, Qt::Key_Return);
        };
    };
    for (const char* name : {"A.TXT", "B.TXT"}) {
        OnFilerDialog dialog(typeOver(at(name)));
        press(Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(dialog.ran());
    }
    transcript.clear();
    press(Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_TRUE(Said(transcript.take(), {u8"B.TXT"}));
    EXPECT_EQ(FrameForm->DocumentAt(1)->Memo1->Text(), "b");

    // Made in the file dialog, so that its own OK is not the box's.
    std::optional<ModalAnswer> ok;
    OnFilerDialog dialog([&](TFilerDialog* filer) {
        ok.emplace(QStringLiteral("OK"));
        typeOver(at("FIFO.TXT"))(filer);
    });
    press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(dialog.ran());
    EXPECT_TRUE(ok && ok->answered());
    transcript.clear();
    press(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_TRUE(Said(transcript.take(), {u8"現在 開いているウインドーの数は3"}));
}

TEST_F(FileCommandsTest, CancellingOpensNoWindowAndSaysNothingMore)
{
    OnFilerDialog dialog(Escape);
    press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(dialog.ran());
    const std::vector<std::string> said = transcript.take();
    EXPECT_EQ(said.front(), U8(u8"ファイルを開きます"));
    EXPECT_EQ(said.back(), U8(u8"ファイラーダイアログ終了"));
    EXPECT_EQ(FrameForm->MDIChildCount(), 0);
}

TEST_F(FileCommandsTest, SaveOfANewDocumentNamesItFirst)
{
    TEditForm* document = newDocument();
    type(document, 'n');
    {
        OnFilerDialog dialog(Escape);
        press(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(dialog.ran());
        const std::vector<std::string> said = transcript.take();
        EXPECT_EQ(said.front(), U8(u8"ファイルに名前を付けます"));
        EXPECT_EQ(said.back(), U8(u8"保存しませんでした"));
        EXPECT_EQ(document->Caption(), "Untitled");
        EXPECT_TRUE(document->Memo1->Modified());
    }
    OnFilerDialog dialog(TypePath(at("NEW.TXT")));
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(dialog.ran());
    EXPECT_EQ(transcript.take().back(), U8(u8"保存しました"));
    EXPECT_EQ(document->Caption(), "NEW.TXT");
    EXPECT_EQ(ReadFileBytes(at("NEW.TXT")), "n");
    EXPECT_FALSE(document->Memo1->Modified());
    // The shared dialog that Open uses was not touched.
    EXPECT_FALSE(FilerDialog->isVisible());
    EXPECT_TRUE(FilerDialog->FileName.Empty());
}

TEST_F(FileCommandsTest, AReadOnlyFileIsSavedUnderTheNameSaveAsGives)
{
    WriteFileBytes(at("MEMO.TXT"), "old");
    ASSERT_EQ(::chmod(at("MEMO.TXT").c_str(), 0444), 0);
    TEditForm* document = opened("MEMO.TXT");
    type(document, 'n');
    ModalAnswer ok(QStringLiteral("OK"));
    std::string preset;
    OnFilerDialog dialog([&](TFilerDialog* filer) {
        preset = filer->FileName.Native();
        TypePath(at("COPY.TXT"))(filer);
    });
    document->Save1Click();
    ASSERT_TRUE(ok.answered());
    EXPECT_EQ(ok.text(), "MEMO.TXT is read only.");
    ASSERT_TRUE(dialog.ran());
    EXPECT_EQ(preset, at("MEMO.TXT"));
    EXPECT_EQ(ReadFileBytes(at("MEMO.TXT")), "old");
    EXPECT_EQ(ReadFileBytes(at("COPY.TXT")), "nold");
    EXPECT_EQ(document->Caption(), "COPY.TXT");
}

TEST_F(FileCommandsTest, AFileThatFailedToLoadIsNotReplacedUntilNamedAgain)
{
    const std::string big(32759, 'a');
    WriteFileBytes(at("BIG.TXT"), big);
    ModalAnswer ok(QStringLiteral("OK"));
    TEditForm* document = opened("BIG.TXT");
    ASSERT_TRUE(ok.answered());
    type(document, 'n');
    OnFilerDialog dialog(Escape);
    document->Save1Click();
    ASSERT_TRUE(dialog.ran());
    EXPECT_EQ(transcript.take().back(), U8(u8"保存しませんでした"));
    EXPECT_EQ(ReadFileBytes(at("BIG.TXT")), big);
    EXPECT_EQ(names(), QStringList {"BIG.TXT"});
}

// Yes asks for the text to be kept: a Save As cancelled then keeps the
// window open and modified, on a close and during the program's exit.
TEST_F(FileCommandsTest, YesThenCancellingSaveAsKeepsTheDocumentOpen)
{
    QPointer<TEditForm> document = newDocument();
    type(document, 'n');
    {
        ModalAnswer yes(QString::fromUtf8(u8"はい"));
        OnFilerDialog dialog(Escape);
        document->Close1Click();
        ASSERT_TRUE(yes.answered());
        ASSERT_TRUE(dialog.ran());
    }
    const std::vector<std::string> said = transcript.take();
    ASSERT_GE(said.size(), 4u);
    EXPECT_EQ(said[0], U8(u8"ファイルを閉じます"));
    EXPECT_EQ(said[1], U8(u8"Untitledを保存しますか"));
    EXPECT_EQ(said[2], U8(u8"はい"));
    EXPECT_EQ(said[3], U8(u8"ファイルに名前を付けます"));
    EXPECT_EQ(said.back(), U8(u8"保存しませんでした"));
    QApplication::processEvents();
    ASSERT_FALSE(document.isNull());
    EXPECT_TRUE(document->Memo1->Modified());
    EXPECT_EQ(names(), QStringList {});

    bool asked = false, keptAfterExit = false;
    QTimer::singleShot(0, [&] {
        {
            ModalAnswer yes(QString::fromUtf8(u8"はい"));
            OnFilerDialog dialog(Escape);
            FrameForm->Exit1Click();
            asked = yes.answered() && dialog.ran();
        }
        QApplication::processEvents();
        keptAfterExit = !document.isNull() && document->Memo1->Modified();
        const std::vector<std::string> exitSaid = transcript.take();
        EXPECT_FALSE(exitSaid.empty());
        EXPECT_EQ(std::count(exitSaid.begin(), exitSaid.end(), U8(u8"ウィノザストを閉じます")), 0);
        // The program is still running: a second Exit, answered No, ends it.
        ModalAnswer no(QString::fromUtf8(u8"いいえ"));
        FrameForm->Exit1Click();
    });
    EXPECT_TRUE(runUntilTheProgramEnds());
    EXPECT_TRUE(asked);
    EXPECT_TRUE(keptAfterExit);
    EXPECT_TRUE(Said(transcript.take(),
                     {u8"Untitledを保存しますか", u8"はい", u8"保存しませんでした",
                      u8"ウィノザストを閉じます"}));
    EXPECT_EQ(names(), QStringList {});
}

// Yes at Exit with a file that can no longer be written: the error is heard
// from its box, the exit stops with the document still modified, and the
// next Exit asks again.
TEST_F(FileCommandsTest, YesAtExitThatCannotSaveSaysTheErrorAndKeepsTheProgramRunning)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("gone"));
    WriteFileBytes(at("gone/MEMO.TXT"), "old");
    QPointer<TEditForm> document = opened("gone/MEMO.TXT");
    type(document, 'n');
    ASSERT_TRUE(QDir(folder.filePath("gone")).removeRecursively());
    bool answered = false, kept = false;
    std::string error;
    std::vector<std::string> exitSaid;
    QTimer::singleShot(0, [&] {
        {
            ModalAnswers answers({QString::fromUtf8(u8"はい"), QStringLiteral("OK")});
            FrameForm->Exit1Click();
            answered = answers.allAnswered();
            if (answers.seen().size() == 2)
                error = answers.seen()[1].text;
        }
        QApplication::processEvents();
        kept = !document.isNull() && document->Memo1->Modified();
        exitSaid = transcript.take();
        ModalAnswer no(QString::fromUtf8(u8"いいえ"));
        FrameForm->Exit1Click();
    });
    EXPECT_TRUE(runUntilTheProgramEnds());
    EXPECT_TRUE(answered);
    EXPECT_TRUE(kept);
    EXPECT_NE(error.find("MEMO.TXT"), std::string::npos) << error;
    EXPECT_TRUE(
        Said(exitSaid,
             std::vector<std::string> {U8(u8"MEMO.TXTを保存しますか"), U8(u8"はい"), error, "OK"}));
    EXPECT_TRUE(Said(transcript.take(),
                     {u8"MEMO.TXTを保存しますか", u8"はい", u8"保存しませんでした",
                      u8"ウィノザストを閉じます"}));
}

// A file that goes on past a zero byte opens cut there, and says so; Save
// then names the file again, so no save replaces the bytes the load dropped.
TEST_F(FileCommandsTest, AFileCutAtAZeroByteIsNeverSavedOverByItsCutText)
{
    std::mt19937 random(26);
    std::string bytes = std::string("abc") + '\0';
    for (int i = 0; i < 600; ++i)
        bytes += char(random());
    WriteFileBytes(at("CUT.TXT"), bytes);
    TEditForm* document = newDocument();
    transcript.clear();
    document->Open(FilePath::FromNative(at("CUT.TXT")));
    EXPECT_TRUE(
        Said(transcript.take(), {u8"読み込みました", u8"ゼロのバイトから後は読み込んでいません"}));
    EXPECT_EQ(document->Memo1->Text(), "abc");

    for (int save = 0; save < 2; ++save) {
        type(document, 'x');
        OnFilerDialog dialog(Escape);
        document->Save1Click();
        ASSERT_TRUE(dialog.ran());
        EXPECT_EQ(transcript.take().back(), U8(u8"保存しませんでした"));
        EXPECT_EQ(ReadFileBytes(at("CUT.TXT")), bytes);
    }
    // Named again, it is the user's new file, saved as any other.
    OnFilerDialog dialog(TypePath(at("COPY.TXT")));
    document->Save1Click();
    ASSERT_TRUE(dialog.ran());
    document->Save1Click();
    EXPECT_EQ(ReadFileBytes(at("COPY.TXT")), "xxabc");
    EXPECT_EQ(ReadFileBytes(at("CUT.TXT")), bytes);
    EXPECT_EQ(names(), (QStringList {"COPY.BAK", "COPY.TXT", "CUT.TXT"}));
}

// What Open says of a file's encoding, and what Save writes back: the same
// bytes when the text is unedited, the file's own encoding, byte order mark
// and line breaks after an edit.
TEST_F(FileCommandsTest, EachEncodingIsSavedBackAsItWasRead)
{
    const std::string mark = "\xEF\xBB\xBF";
    const std::u8string kanji = u8"あ";
    std::string longUtf8;  // 49,137 bytes, 32,758 in code page 932
    for (int i = 0; i < 16379; ++i)
        longUtf8 += U8(kanji);
    struct
    {
        const char* name;
        std::string bytes;
        bool utf8;
        std::string unedited, edited;  // saved after no edit, after typing "x" at the start
    } cases[] = {
        {"sjis.txt", "\x93\xFA\x96\x7B\n", false, "\x93\xFA\x96\x7B\r\n", "x\x93\xFA\x96\x7B\r\n"},
        {"ascii.txt", "abc\n", false, "abc\r\n", "xabc\r\n"},
        {"lf.txt", U8(u8"日本語のテキスト\n"), true, U8(u8"日本語のテキスト\n"),
         U8(u8"x日本語のテキスト\n")},
        {"mark-crlf.txt", mark + U8(u8"日本\r\nです\r\n"), true, mark + U8(u8"日本\r\nです\r\n"),
         mark + U8(u8"x日本\r\nです\r\n")},
        {"cr.txt", U8(u8"あ\rい"), true, U8(u8"あ\rい"), U8(u8"xあ\rい")},
        // Mixed line breaks come back unedited; an edit writes the first form throughout.
        {"mixed.txt", U8(u8"あ\r\nい\nう"), true, U8(u8"あ\r\nい\nう"), U8(u8"xあ\r\nい\r\nう")},
        // 日本 in UTF-8 is valid code page 932 as well (three characters).
        {"both.txt", "\xE6\x97\xA5\xE6\x9C\xAC", true, "\xE6\x97\xA5\xE6\x9C\xAC",
         "x\xE6\x97\xA5\xE6\x9C\xAC"},
        {"long.txt", longUtf8, true, longUtf8, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(at(c.name), c.bytes);
        TEditForm* document = newDocument();
        transcript.clear();
        document->Open(FilePath::FromNative(at(c.name)));
        if (c.utf8)
            EXPECT_TRUE(Said(transcript.take(), {u8"読み込みました", u8"UTF-8です"}));
        else
            EXPECT_TRUE(Said(transcript.take(), {u8"読み込みました"}));
        document->Save1Click();
        EXPECT_EQ(ReadFileBytes(at(c.name)), c.unedited);
        if (c.edited.empty())
            continue;
        type(document, 'x');
        document->Save1Click();
        EXPECT_EQ(ReadFileBytes(at(c.name)), c.edited);
        // Save As keeps the encoding.
        OnFilerDialog dialog(TypePath(at(std::string("as-") + c.name)));
        document->SaveAs1Click();
        ASSERT_TRUE(dialog.ran());
        EXPECT_EQ(ReadFileBytes(at(std::string("as-") + c.name)), c.edited);
    }
}

// A UTF-8 file with a character that code page 932 does not have is not
// opened, and no save touches it.
TEST_F(FileCommandsTest, AUtf8FileWithACharacterCodePage932LacksIsRefused)
{
    const std::string bytes = U8(u8"絵文字😀\n");
    WriteFileBytes(at("emoji.txt"), bytes);
    TEditForm* document = newDocument();
    transcript.clear();
    ModalAnswer ok(QStringLiteral("OK"));
    document->Open(FilePath::FromNative(at("emoji.txt")));
    ASSERT_TRUE(ok.answered());
    const std::string message = U8(u8"emoji.txt には表示できない文字があるため読み込めません");
    // Said once by the command; its box then says only its button.
    EXPECT_EQ(transcript.take(), (std::vector<std::string> {message, "OK"}));
    EXPECT_EQ(ok.text(), message);
    EXPECT_EQ(document->Memo1->Text(), "");
    type(document, 'x');
    OnFilerDialog dialog(Escape);
    document->Save1Click();
    ASSERT_TRUE(dialog.ran());
    EXPECT_EQ(ReadFileBytes(at("emoji.txt")), bytes);
    EXPECT_EQ(names(), QStringList {"emoji.txt"});
}

// The limit is on the memo's text: a UTF-8 file of 32,760 bytes of text
// once converted is too long, as a code page 932 file is.
TEST_F(FileCommandsTest, AUtf8FileOverTheLimitOnceConvertedIsRefused)
{
    std::string bytes;
    for (int i = 0; i < 8190; ++i)
        bytes += U8(u8"あ\n");
    WriteFileBytes(at("over.txt"), bytes);
    TEditForm* document = newDocument();
    transcript.clear();
    ModalAnswer ok(QStringLiteral("OK"));
    document->Open(FilePath::FromNative(at("over.txt")));
    ASSERT_TRUE(ok.answered());
    EXPECT_TRUE(Said(transcript.take(), {u8"テキストが32Kをこえています", u8"OK"}));
    EXPECT_EQ(document->Memo1->Text(), "");
}

}  // namespace
