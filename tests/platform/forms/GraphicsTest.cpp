// Colours, fonts and the gauge's arithmetic as the forms use them.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "editor/PlatformSetup.h"
#include "platform/forms/Gauge.h"
#include "platform/forms/Graphics.h"
#include "platform/system/Cp932.h"

using namespace platform;

namespace {

// In 0x00FF8000 the bytes from the high end are 00, blue FF, green 80 and red 00, hence QColor(0,
// 128, 255). The decimal text "255" sets the lowest byte alone and so is red.
TEST(Colors, AreBlueGreenRedFromTheHighByteDown)
{
    EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(clGreen), QColor(0, 128, 0));
    EXPECT_EQ(ToQColor(0x00FF8000), QColor(0, 128, 255));
    EXPECT_EQ(FromQColor(QColor(0, 0, 128)), clNavy);
    EXPECT_EQ(ColorFromText("clGreen"), clGreen);
    EXPECT_EQ(ColorFromText("255"), clRed);
    EXPECT_EQ(ColorFromText("0x00FFFFFF"), clWhite);
}

// Three points make four pixels: 24 points give 32, and 27 pixels give 20.25, read back as 20. The
// height is negative while the pixel size of the QFont is positive.
TEST(Fonts, SizeInPointsAndHeightInPixelsFollowEachOther)
{
    TFont font;
    int changes = 0;
    font.OnChange = [&] { ++changes; };
    font.SetSize(24);
    EXPECT_EQ(font.Height(), -32);
    EXPECT_EQ(font.ToQFont().pixelSize(), 32);
    font.SetHeight(-27);
    EXPECT_EQ(font.Size(), 20);
    // A size that is no multiple of three has no whole pixel height, so this holds the rounding to
    // giving back the very size that was set.
    for (int points = 1; points <= 200; ++points) {
        font.SetSize(points);
        ASSERT_EQ(font.Size(), points);
    }
    TFont copy;
    copy = font;
    EXPECT_EQ(copy.Size(), 200);
    EXPECT_GT(changes, 200);
}

// Both spellings of the face name must lead to the same font, in which a kanji is exactly as wide
// as two Latin letters.
TEST(Fonts, TheDocumentFacesRenderInIpaGothicWithTwoToOneMetrics)
{
    SetUpPlatform();  // as the program does at start
    for (const char8_t* face : {u8"ＭＳ ゴシック", u8"MS Gothic"}) {
        TFont font;
        font.SetName(FromUtf8(face));
        font.SetSize(24);
        const QFont qfont = font.ToQFont();
        EXPECT_EQ(QFontInfo(qfont).family(), QStringLiteral("IPAGothic"));
        const QFontMetrics metrics(qfont);
        EXPECT_EQ(metrics.horizontalAdvance(QString::fromUtf8(u8"漢")),
                  2 * metrics.horizontalAdvance(QStringLiteral("a")));
    }
}

// Two of three is 66.67 percent, cut down to 66. A progress of 4 is dropped, not clamped to 3, so
// 2 stays. Lowering the maximum to 0 pulls the progress down with it and must give 0 percent
// without a division by zero.
TEST(Gauge, IgnoresProgressOutsideItsRangeAndShowsThePercentage)
{
    TGauge gauge;
    gauge.SetMaxValue(3);
    gauge.SetProgress(2);
    EXPECT_EQ(gauge.PercentDone(), 66);
    gauge.SetProgress(4);
    EXPECT_EQ(gauge.Progress(), 2);
    gauge.SetProgress(3);
    EXPECT_EQ(gauge.PercentDone(), 100);
    gauge.SetMaxValue(0);
    EXPECT_EQ(gauge.Progress(), 0);
    EXPECT_EQ(gauge.PercentDone(), 0);
}

}  // namespace
