// Read-all: one line a tick, the gauge, the stop button and Escape, and the
// end of the run however the dialog is closed.
#include "tests/editor/forms/AppFixture.h"

#include <functional>
#include <utility>

#include "platform/system/Cp932.h"

using namespace platform;
using testsupport::Said;

namespace {

class ReadAllTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        document = newDocument();
        ZenbunDlg->ui.Timer1->SetInterval(tickMs);
        // After the dialog's own handler: what the gauge shows after each
        // tick, and the test's action once its tick has come. Acting from the
        // tick itself, not from a timer of its own, keeps the next tick from
        // coming first on a busy machine.
        QObject::connect(ZenbunDlg->ui.Timer1, &TTimer::OnTimer, [this] {
            progress.push_back(ZenbunDlg->ui.Gauge1->Progress());
            if (action && int(progress.size()) == ticksBeforeAction)
                std::exchange(action, {})();
        });
        transcript.clear();
    }

    // Starts read-all with F5; `andThen` runs right after the dialog's
    // `ticks`-th tick.
    void readAll(const std::string& text, int ticks = -1, std::function<void()> andThen = {})
    {
        document->Memo1->SetText(text);
        transcript.clear();
        progress.clear();
        ticksBeforeAction = ticks;
        action = std::move(andThen);
        press(Qt::Key_F5);
        EXPECT_FALSE(ZenbunDlg->isVisible());
        EXPECT_FALSE(action) << "the run ended before its action";
    }

    static constexpr int tickMs = 5;
    TEditForm* document = nullptr;
    std::vector<int> progress;
    int ticksBeforeAction = -1;
    std::function<void()> action;
};

TEST_F(ReadAllTest, ReadsEveryLineThenTheEmptyTextAndTheEnd)
{
    readAll("a\r\nb\r\nc\r\n");
    EXPECT_TRUE(Said(
        transcript.take(),
        {u8"全文読み上げます", u8"中止", u8"ボタン", u8"a", u8"b", u8"c", u8"", u8"読み上げ終了"}));
    EXPECT_EQ(progress, (std::vector<int> {1, 2, 3, 3}));
    EXPECT_EQ(ZenbunDlg->ui.Gauge1->MaxValue(), 3);
    EXPECT_EQ(ZenbunDlg->ui.Timer1->Interval(), tickMs);
}

TEST_F(ReadAllTest, AnEmptyDocumentSpeaksTheEmptyTextAndEnds)
{
    readAll("");
    EXPECT_TRUE(Said(transcript.take(),
                     {u8"全文読み上げます", u8"中止", u8"ボタン", u8"", u8"読み上げ終了"}));
    EXPECT_EQ(progress, (std::vector<int> {0}));
    EXPECT_EQ(ZenbunDlg->ui.Gauge1->PercentDone(), 0);
}

TEST_F(ReadAllTest, StopAfterTheFirstLineJumpsToTheLast)
{
    std::string ten;
    for (int i = 1; i <= 10; ++i)
        ten += "line" + std::to_string(i) + "\r\n";
    readAll(ten, 1, [] { ZenbunDlg->ui.ZButton1->Click(); });
    EXPECT_TRUE(Said(transcript.take(),
                     {u8"全文読み上げます", u8"中止", u8"ボタン", u8"line1", u8"中止", u8"line10",
                      u8"", u8"読み上げ終了"}));
    EXPECT_EQ(progress, (std::vector<int> {1, 10, 10}));
}

TEST_F(ReadAllTest, StopAfterTheLastLineReadsItAgain)
{
    readAll("a\r\nb", 2, [] { ZenbunDlg->ui.ZButton1->Click(); });
    EXPECT_TRUE(Said(transcript.take(),
                     {u8"全文読み上げます", u8"中止", u8"ボタン", u8"a", u8"b", u8"中止", u8"b",
                      u8"", u8"読み上げ終了"}));
}

TEST_F(ReadAllTest, EscapeOnTheStopButtonStops)
{
    readAll("a\r\nb\r\nc", 1, [] { QTest::keyClick(ZenbunDlg->ui.ZButton1, Qt::Key_Escape); });
    EXPECT_TRUE(Said(transcript.take(),
                     {u8"全文読み上げます", u8"中止", u8"ボタン", u8"a", u8"中止", u8"c", u8"",
                      u8"読み上げ終了"}));
}

TEST_F(ReadAllTest, ASecondRunStartsAgainAndTheButtonDoesNotAnnounceItselfAgain)
{
    readAll("a");
    transcript.clear();
    readAll("x\r\ny");
    EXPECT_TRUE(
        Said(transcript.take(), {u8"全文読み上げます", u8"x", u8"y", u8"", u8"読み上げ終了"}));
    EXPECT_EQ(progress, (std::vector<int> {1, 2, 2}));
}

TEST_F(ReadAllTest, ClosingTheDialogOtherwiseEndsTheRunOnce)
{
    readAll("a\r\nb\r\nc", 1, [] { ZenbunDlg->close(); });
    EXPECT_TRUE(Said(transcript.take(),
                     {u8"全文読み上げます", u8"中止", u8"ボタン", u8"a", u8"読み上げ終了"}));
    EXPECT_FALSE(ZenbunDlg->ui.Timer1->Enabled());
    // Nothing more comes from the timer.
    QTest::qWait(tickMs * 5);
    EXPECT_TRUE(transcript.take().empty());
}

}  // namespace
