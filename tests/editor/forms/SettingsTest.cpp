// The settings file as the frame reads and writes it: section "Font" with
// Size, Color, Name and BGColor, section "Interface" with the menus' and
// dialogs' FontSize, defaults for what is missing or unreadable, and every
// other line of the file kept.
#include "tests/editor/forms/AppFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <cmath>
#include <optional>
#include <string>

#include "platform/forms/InterfaceLook.h"
#include "platform/system/Cp932.h"

using namespace platform;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// "ＭＳ ゴシック" and "ＭＳ 明朝" in code page 932.
const std::string kGothic = "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E";
const std::string kMincho = "\x82\x6C\x82\x72 \x96\xBE\x92\xA9";

// What an absent, empty or wholly unreadable setting comes to: 16777215 is 0xFFFFFF, white, and 0
// is black. Several cases below expect exactly this text back.
const std::string kFirstRun =
    "[Font]\r\nSize=24\r\nColor=16777215\r\nName=" + kGothic + "\r\nBGColor=0\r\n";

// The three values are passed as text, so that a case can hold what no number would give, such as
// "abc" or "0x0000FF". The face is the same in every section built here.
std::string FontSection(const std::string& size, const std::string& color,
                        const std::string& bgColor)
{
    return "[Font]\r\nSize=" + size + "\r\nColor=" + color + "\r\nName=" + kGothic
        + "\r\nBGColor=" + bgColor + "\r\n";
}

// Written after the document font's section: the interface font's size.
std::string InterfaceSection(int size = kDefaultInterfaceFontSize)
{
    // The leading line break makes the blank line between sections, so the result can follow
    // directly on a text that ends with one.
    return "\r\n[Interface]\r\nFontSize=" + std::to_string(size) + "\r\n";
}

struct SettingsCase
{
    const char* what;
    std::optional<std::string> file;  // nothing: no file at all
    int size;
    TColor color;
    std::string name;
    TColor bgColor;
    // The file expected after reading and writing back, without the [Interface] section, which the
    // test appends itself.
    std::string written;
};

// Color and BGColor are missing here, and the section stands between two others, so writing has to
// insert keys in the middle of the file.
const std::string kOtherLines =
    "; Winno Zast\r\n[Window]\r\nLeft=10\r\n\r\n[Font]\r\nSize=30\r\n; the face\r\nName=" + kMincho
    + "\r\nExtra=1\r\n\r\n[Other]\r\nKey=Value\r\n";
// Keys already there keep their places, and the comment and the unknown key stay. The two missing
// keys go in after the last line of [Font], before the blank line that ends it.
const std::string kOtherLinesWritten =
    "; Winno Zast\r\n[Window]\r\nLeft=10\r\n\r\n[Font]\r\nSize=30\r\n; the face\r\nName=" + kMincho
    + "\r\nExtra=1\r\nColor=16777215\r\nBGColor=0\r\n\r\n[Other]\r\nKey=Value\r\n";

// Colours hold red in the low byte, so 0x0000FF is red and is written back as 255. A negative
// colour is kept: -2147483643 is 0x80000005, clWindow. A size is cut to 16 bits first: 65566 -
// 65536 = 30 is used, while 65536 leaves 0 and so gives the default 24, as a negative size does.
const SettingsCase kCases[] = {
    {"first run", std::nullopt, 24, clWhite, kGothic, clBlack, kFirstRun},
    {"empty file", std::string(), 24, clWhite, kGothic, clBlack, kFirstRun},
    {"lower-case hex", FontSection("24", "0x0000FF", "0"), 24, clRed, kGothic, clBlack,
     FontSection("24", "255", "0")},
    {"upper-case hex", FontSection("24", "0X0000FF", "0"), 24, clRed, kGothic, clBlack,
     FontSection("24", "255", "0")},
    {"not a number", FontSection("abc", "16777215", "0"), 24, clWhite, kGothic, clBlack, kFirstRun},
    {"negative", FontSection("-20", "-1", "-2147483643"), 24, TColor(-1), kGothic, clWindow,
     FontSection("24", "-1", "-2147483643")},
    {"size 0", FontSection("0", "16777215", "0"), 24, clWhite, kGothic, clBlack, kFirstRun},
    {"size 65536, 0 in 16 bits", FontSection("65536", "16777215", "0"), 24, clWhite, kGothic,
     clBlack, kFirstRun},
    {"size beyond 16 bits", FontSection("65566", "16777215", "0"), 30, clWhite, kGothic, clBlack,
     FontSection("30", "16777215", "0")},
    {"other sections, keys and comments", kOtherLines, 30, clWhite, kMincho, clBlack,
     kOtherLinesWritten},
};

}  // namespace

using SettingsTest = AppTest;

TEST_F(SettingsTest, ReadAndWrittenBackAsATable)
{
    for (const SettingsCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // The case before has written a file here; without removing it, the first-run case would
        // not start without one.
        QFile::remove(QString::fromStdString(settingsPath()));
        if (c.file)
            WriteFileBytes(settingsPath(), *c.file);

        FrameForm->ReadSettings();
        EXPECT_EQ(FrameForm->Font().Size(), c.size);
        EXPECT_EQ(FrameForm->Font().Color(), c.color);
        EXPECT_EQ(FrameForm->Font().Name(), c.name);
        EXPECT_EQ(FrameForm->BGColor, c.bgColor);

        // Nothing is changed between reading and writing, so the file shows how the values read
        // are put into normal form, for example hex into decimal.
        FrameForm->WriteSettings();
        // None of the cases has an [Interface] section, so the default one is added at the end
        // each time.
        EXPECT_EQ(ReadFileBytes(settingsPath()), c.written + InterfaceSection());
    }
}

TEST_F(SettingsTest, TheInterfaceFontSizeIsReadAppliedAndWrittenBack)
{
    // Sizes from 8 to 72 are taken, both ends included; 7, 73, a negative number and a word give
    // 20. Hex is read here too: 0x10 is 16.
    const struct
    {
        const char* value;
        int size;
    } cases[] = {{nullptr, 20}, {"32", 32},  {"8", 8},    {"72", 72},  {"7", 20},
                 {"73", 20},    {"abc", 20}, {"-20", 20}, {"0x10", 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "missing");
        WriteFileBytes(settingsPath(),
                       kFirstRun
                           + (c.value
                                  ? "\r\n[Interface]\r\nFontSize=" + std::string(c.value) + "\r\n"
                                  : std::string()));
        FrameForm->ReadSettings();
        // The size is in points, the application's font in pixels: 20 points are 26.67 pixels,
        // rounded to 27.
        EXPECT_EQ(InterfaceFontSize(), c.size);
        // Points at 96 pixels an inch, on every window without a font of its own.
        EXPECT_EQ(QApplication::font().pixelSize(), std::lround(c.size * 96 / 72.0));
        // The document's font has a size of its own, which the interface's must not touch.
        EXPECT_EQ(FrameForm->Font().Size(), 24);
        FrameForm->WriteSettings();
        // The size in use is written, not the text that was read: "73" comes back as 20 and "0x10"
        // as 16.
        EXPECT_EQ(ReadFileBytes(settingsPath()), kFirstRun + InterfaceSection(c.size));
    }
    // The size belongs to the whole application and outlives this test, so the default is put back
    // for the tests that follow.
    SetInterfaceFontSize(kDefaultInterfaceFontSize);
}

// Braille is on unless the file's [Braille] On is 0; the switch is the
// user's and is not written back.
TEST_F(SettingsTest, BrailleIsOnUnlessTheFileTurnsItOff)
{
    QFile::remove(QString::fromStdString(settingsPath()));
    FrameForm->ReadSettings();
    EXPECT_TRUE(FrameForm->BrailleOn);
    EXPECT_NE(FrameForm->Braille, nullptr);

    const std::string off = kFirstRun + "\r\n[Braille]\r\nOn=0\r\n";
    WriteFileBytes(settingsPath(), off);
    FrameForm->ReadSettings();
    EXPECT_FALSE(FrameForm->BrailleOn);
    EXPECT_EQ(FrameForm->Braille, nullptr);
    FrameForm->WriteSettings();
    // The [Braille] section passes through untouched like any other foreign lines, and the new
    // [Interface] section lands after it.
    EXPECT_EQ(ReadFileBytes(settingsPath()), off + InterfaceSection());

    // Braille is off at this point, so this also checks that reading the settings again brings the
    // object back within the same run.
    WriteFileBytes(settingsPath(), kFirstRun + "[Braille]\r\nOn=1\r\n");
    FrameForm->ReadSettings();
    EXPECT_NE(FrameForm->Braille, nullptr);
}

TEST_F(SettingsTest, AFirstRunDocumentIsWhiteGothicOnBlack)
{
    // Read before the document is made, since the checks below expect the new document to start
    // with the frame's font and colours.
    FrameForm->ReadSettings();
    TEditForm* document = newDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->Memo1->Font().Name(), kGothic);
    EXPECT_EQ(document->Memo1->Font().Size(), 24);
    EXPECT_EQ(document->Memo1->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(document->Memo1->palette().color(QPalette::Base), QColor(Qt::black));
}

TEST_F(SettingsTest, TheExitWritesTheSettingsOfTheRun)
{
    WriteFileBytes(settingsPath(), FontSection("24", "0x0000FF", "0"));
    FrameForm->ReadSettings();
    // Changed after reading, so the expected file can only come from a write at the exit: clNavy
    // is 0x800000, or 8388608.
    FrameForm->BGColor = clNavy;
    // The test never calls WriteSettings here; destroying the forms has to do it.
    application->DestroyForms();
    EXPECT_EQ(ReadFileBytes(settingsPath()),
              FontSection("24", "255", "8388608") + InterfaceSection());
}

// A folder in the settings file's place: the four defaults, no message at
// start; at the end only the write error, then the goodbye.
TEST_F(SettingsTest, AFolderInTheFilesPlaceGivesTheDefaultsWithoutAMessage)
{
    // A folder of this name can be neither read nor written as a file, so one obstacle serves both
    // halves of the test.
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(settingsPath())));
    // Values unlike the defaults, so that the checks after reading cannot pass on what was there
    // before.
    FrameForm->Font().SetSize(13);
    FrameForm->Font().SetColor(clBlack);
    FrameForm->BGColor = clWhite;
    EXPECT_NO_THROW(FrameForm->ReadSettings());
    EXPECT_EQ(FrameForm->Font().Size(), 24);
    EXPECT_EQ(FrameForm->Font().Color(), clWhite);
    EXPECT_EQ(FrameForm->Font().Name(), kGothic);
    EXPECT_EQ(FrameForm->BGColor, clBlack);

    QString boxText;
    // Set up before the forms are destroyed, because the error box is modal and holds up
    // DestroyForms until its button is clicked. The text is copied out while the box still exists.
    testsupport::OnNextModal report([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        boxText = box->text();
        box->buttons().at(0)->click();
    });
    application->DestroyForms();
    ASSERT_TRUE(report.ran());
    EXPECT_EQ(boxText, FromCp932(settingsPath()) + QString::fromUtf8(u8" に書き込めません"));
    // The failed write must leave the folder as it was, not put a file in its place.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(settingsPath())).isDir());
}
