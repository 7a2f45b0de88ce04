// A full disk under the settings file: the write fails with the program's
// message, the file keeps its bytes and nothing is left beside it; at the
// end of a run the error is shown and the goodbye still said. Under a
// document: its save fails with an error box, the file and its backup keep
// their bytes, the document stays modified, and once there is room again
// the next save works. With no inode left, the same.
#include "tests/editor/forms/AppFixture.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/system/Cp932.h"
#include "platform/system/Exception.h"
#include "platform/system/IniFile.h"
#include "tests/faults/SmallDisk.h"

using namespace platform;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

const std::string kSettings = "[Font]\r\nSize=24\r\nColor=16777215\r\nBGColor=0\r\n";

TEST(FullDisk, ASettingsWriteFailsWithItsMessageAndTheFileKeepsItsBytes)
{
    faults::SmallDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Refusal();
    const std::string path = disk.PathOf("winnozast.INI");
    WriteFileBytes(path, kSettings);
    ASSERT_TRUE(disk.Fill());

    TIniFile ini(path);
    try {
        ini.WriteString("Font", "Name", FromUtf8(u8"ＭＳ ゴシック"));
        ADD_FAILURE() << "the write did not fail";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), path + FromUtf8(u8" に書き込めません"));
    }
    EXPECT_EQ(ReadFileBytes(path), kSettings);
    EXPECT_EQ(disk.Listing(), "winnozast.INI");
    EXPECT_EQ(ini.ReadInteger("Font", "Size", 0), 24);
}

class FullDiskAtExit : public AppTest
{ };

TEST_F(FullDiskAtExit, TheErrorIsShownTheFileKeptAndTheGoodbyeSaid)
{
    faults::SmallDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Refusal();
    const std::string path = disk.PathOf("winnozast.INI");
    WriteFileBytes(path, kSettings);
    FrameForm->IniFileName = FilePath::FromNative(path);
    FrameForm->ReadSettings();
    FrameForm->BGColor = clNavy;
    ASSERT_TRUE(disk.Fill());

    QString boxText;
    testsupport::OnNextModal report([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        boxText = box->text();
        box->buttons().at(0)->click();
    });
    application->DestroyForms();
    ASSERT_TRUE(report.ran());
    EXPECT_EQ(boxText, FromCp932(path) + QString::fromUtf8(u8" に書き込めません"));
    EXPECT_EQ(ReadFileBytes(path), kSettings);
    EXPECT_EQ(disk.Listing(), "winnozast.INI");
    const std::vector<std::string> said = transcript.utterances();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), testsupport::U8(u8"ウィノザストを閉じます"));
    EXPECT_EQ(transcript.lines().back(), "UNLOAD");
}

// MEMO.TXT open with a change typed, beside an older MEMO.BAK, on the small disk.
class FullDiskDocument : public AppTest
{
protected:
    TEditForm* openChanged()
    {
        WriteFileBytes(path(), "old text\r\n");
        WriteFileBytes(disk.PathOf("MEMO.BAK"), "older\r\n");
        TEditForm* document = newDocument();
        document->Open(FilePath::FromNative(path()));
        QTest::keyClick(document->Memo1, 'n');
        return document;
    }
    // A save that fails: its error box, and no file changed.
    void expectAFailedSave(TEditForm* document)
    {
        {
            testsupport::ModalAnswer ok(QStringLiteral("OK"));
            press(Qt::Key_S, Qt::ControlModifier);
            ASSERT_TRUE(ok.answered());
            EXPECT_EQ(ok.title(), testsupport::U8(u8"エラー"));
            EXPECT_NE(ok.text().find("MEMO.TXT"), std::string::npos) << ok.text();
        }
        EXPECT_TRUE(document->Memo1->Modified());
        EXPECT_EQ(ReadFileBytes(path()), "old text\r\n");
        EXPECT_EQ(ReadFileBytes(disk.PathOf("MEMO.BAK")), "older\r\n");
        EXPECT_EQ(disk.Listing(), "MEMO.BAK MEMO.TXT");
    }
    std::string path() const { return disk.PathOf("MEMO.TXT"); }

    faults::SmallDisk disk;
};

TEST_F(FullDiskDocument, ASaveFailsAndChangesNoFileThenSavesOnceThereIsRoom)
{
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Refusal();
    TEditForm* document = openChanged();
    ASSERT_TRUE(disk.Fill());
    expectAFailedSave(document);

    disk.Free();
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(document->Memo1->Modified());
    EXPECT_EQ(ReadFileBytes(path()), "nold text\r\n");
    EXPECT_EQ(ReadFileBytes(disk.PathOf("MEMO.BAK")), "old text\r\n");
}

// No inode left: the temporary file cannot be made, and the save fails
// before any file changes; a second save does the same.
TEST_F(FullDiskDocument, WithNoInodeLeftASaveFailsAndChangesNoFile)
{
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Refusal();
    TEditForm* document = openChanged();
    ASSERT_TRUE(disk.FillInodes());
    expectAFailedSave(document);
    expectAFailedSave(document);
}

}  // namespace
