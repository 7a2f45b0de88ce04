// The braille display through brltty: brltty runs with its Virtual driver,
// whose display is this test's (a Unix socket answering "cells 40", reading
// brltty's Braille "1|12| |..." lines, sending keys), and the view connects
// to it through BrlAPI on a port of the test's own. A document line in
// Japanese braille with the caret's cell marked, the caret following,
// routing and panning keys, and an edit, a button and a menu shown as they
// speak.
#include "tests/editor/talking/TalkingForm.h"

#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "editor/braille/BrailleView.h"
#include "platform/forms/MessageDlg.h"
#include "platform/forms/Voice.h"
#include "tests/support/ModalAnswer.h"

using testsupport::Said;

namespace {

using Clock = std::chrono::steady_clock;

// BrlAPI's port for host 127.0.0.1:N is 4101 + N: a free port makes N.
int FreeBrlapiNumber()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(probe);
    return port > 4101 ? port - 4101 : -1;
}

// The display brltty's Virtual driver connects to, and brltty itself.
class FakeDisplay
{
public:
    FakeDisplay()
    {
        const std::string socketPath = folder_.path().toStdString() + "/display";
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || listen(listener_, 1) != 0) {
            ADD_FAILURE() << "no socket at " << socketPath;
            return;
        }
        number_ = FreeBrlapiNumber();
        const QString t = folder_.path();
        brltty_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        brltty_.start(QStringLiteral("brltty"),
                      {"-n",
                       "-e",
                       "-q",
                       "-b",
                       "vr",
                       "-d",
                       "client:" + QString::fromStdString(socketPath),
                       "-s",
                       "no",
                       "-x",
                       "no",
                       "-A",
                       QStringLiteral("auth=none,host=127.0.0.1:%1").arg(number_),
                       "-f",
                       "/dev/null",
                       "-F",
                       t + "/prefs",
                       "-P",
                       t + "/pid",
                       "-W",
                       t,
                       "-U",
                       t,
                       "-t",
                       "en-nabcc"});
        if (!brltty_.waitForStarted()) {
            ADD_FAILURE() << "brltty does not start";
            return;
        }
        pollfd waiting {listener_, POLLIN, 0};
        if (poll(&waiting, 1, kPatienceMs) != 1) {
            ADD_FAILURE() << "brltty's Virtual driver does not connect";
            return;
        }
        display_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        Send("cells 40");
        // brltty's own message comes first: its BrlAPI server is up by then.
        WaitFor([](const std::string&) { return true; }, false);
        host_ = std::make_unique<testsupport::ScopedEnv>("BRLAPI_HOST",
                                                         "127.0.0.1:" + std::to_string(number_));
        auth_ = std::make_unique<testsupport::ScopedEnv>("BRLAPI_AUTH", "none");
    }

    ~FakeDisplay()
    {
        brltty_.kill();
        brltty_.waitForFinished();
        if (display_ >= 0)
            close(display_);
        if (listener_ >= 0)
            close(listener_);
    }

    void Send(const std::string& command)
    {
        const std::string line = command + "\n";
        ASSERT_EQ(write(display_, line.data(), line.size()), ssize_t(line.size()));
    }

    // Reads brltty's Braille lines, letting the interface run meanwhile,
    // until one whose cells (as "1|12| |...") satisfy `wanted`; returns it.
    std::string WaitFor(const std::function<bool(const std::string&)>& wanted, bool pump = true)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(kPatienceMs);
        while (Clock::now() < end) {
            for (std::size_t newline; (newline = pending_.find('\n')) != std::string::npos;) {
                const std::string line = pending_.substr(0, newline);
                pending_.erase(0, newline + 1);
                const std::string prefix = "Braille \"";
                if (line.starts_with(prefix) && line.ends_with("\"")) {
                    last_ = line.substr(prefix.size(), line.size() - prefix.size() - 1);
                    if (wanted(last_))
                        return last_;
                }
            }
            if (pump)
                QApplication::processEvents();
            pollfd readable {display_, POLLIN, 0};
            if (poll(&readable, 1, 10) == 1) {
                char buffer[4096];
                const ssize_t got = read(display_, buffer, sizeof buffer);
                if (got <= 0)
                    break;
                pending_.append(buffer, std::size_t(got));
            }
        }
        ADD_FAILURE() << "the display never showed what was wanted; last: " << last_;
        return last_;
    }

    // Waits until the display's first cells are `cells`.
    void WaitForStart(const std::string& cells)
    {
        WaitFor([&](const std::string& shown) { return shown.starts_with(cells + "|"); });
    }

private:
    static constexpr int kPatienceMs = 60000;  // a bound for failing, not a timing
    QTemporaryDir folder_;
    int listener_ = -1;
    int display_ = -1;
    int number_ = -1;
    QProcess brltty_;
    std::string pending_;
    std::string last_;
    std::unique_ptr<testsupport::ScopedEnv> host_, auth_;
};

class BrailleViewTest : public TalkingFormTest
{
protected:
    void SetUp() override
    {
        TalkingFormTest::SetUp();
        view = std::make_unique<BrailleView>();
    }
    void TearDown() override
    {
        view.reset();
        TalkingFormTest::TearDown();
    }

    FakeDisplay display;  // before the view: brltty answers by then
    std::unique_ptr<BrailleView> view;
};

// The speech engine's reading: 日本語です as ニ ホ ン (voiced) コ (voiced) テ ス.
class BrailleWithTheEngineTest : public BrailleViewTest
{
protected:
    void SetUp() override
    {
        engineDir_ =
            std::make_unique<testsupport::ScopedEnv>("WINNOZAST_SYSDIR", WZ_SPEECH_ENGINE_DIR);
        wavs_ = std::make_unique<testsupport::ScopedEnv>("VCLIB_WAV_DIR",
                                                         wavFolder_.path().toStdString());
        BrailleViewTest::SetUp();
    }

private:
    QTemporaryDir wavFolder_;
    std::unique_ptr<testsupport::ScopedEnv> engineDir_, wavs_;
};

TEST_F(BrailleWithTheEngineTest, ShowsTheDocumentLineInJapaneseBrailleWithTheCaretMarked)
{
    Focus(form->Memo1);
    Type(form->Memo1, u8"日本語です");
    form->Memo1->SetSelStart(0);
    display.WaitForStart("12378|2346|356|5|246|5|12345|1456");
    Press(form->Memo1, Qt::Key_Right);
    display.WaitForStart("123|234678|356|5|246|5|12345|1456");
}

TEST_F(BrailleViewTest, ARoutingKeyPutsTheCaretOnItsCellsCharacterAndSaysIt)
{
    Focus(form->Memo1);
    form->Memo1->SetText(Sj(u8"はじめに\r\nきゃく"));
    form->Memo1->SetSelStart(10);  // on き, the second line's first character
    display.WaitForStart("478|16|146");  // キャ ク
    transcript.clear();
    // brltty's Virtual driver hands "route N" to the client as the cell
    // counted from 0 (from 1, its README says; it gives what it reads).
    display.Send("route 2");
    display.WaitForStart("4|16|14678");
    EXPECT_EQ(form->Memo1->SelStart(), 14);
    EXPECT_TRUE(Said(transcript.take(), {u8"く"}));
}

TEST_F(BrailleViewTest, PanningShowsTheRestOfALongLine)
{
    Focus(form->Memo1);
    std::string line;
    for (int i = 0; i < 25; ++i)
        line += Sj(u8"が");  // 2 cells each: 50 cells
    form->Memo1->SetText(line);
    form->Memo1->SetSelStart(0);
    display.WaitForStart("578|16|5|16");
    display.Send("fwinrt");
    display.WaitFor([](const std::string& cells) {
        // Cells 40 to 49, then the caret's cell is not on this page.
        return cells.starts_with("5|16|5|16|5|16|5|16|5|16| | ");
    });
    display.Send("fwinlt");
    display.WaitForStart("578|16|5|16");
}

TEST_F(BrailleViewTest, AnEditAButtonAndAMenuShowWhatTheySay)
{
    Focus(form->Edit1);
    form->Edit1->SetText("ab");
    display.WaitForStart("56|1|12|78");  // the caret after the text
    Focus(form->OkButton);
    display.WaitForStart("56|6|6|135|13| |5|2346|135|356");  // OK ボタン
    platform::Say(Sj(u8"ファイル"));  // as a menu says its title
    display.WaitForStart("26|136|12|145| ");
}

// The platform says a message box's button as it takes the focus, before
// the view hears of the focus: the box shows its button as said ("OK"),
// and keeps it.
TEST_F(BrailleViewTest, AMessageBoxShowsItsFocusedButtonAsSaid)
{
    Focus(form->Memo1);
    const std::string ok = "56|6|6|135|13";
    std::string shown;
    testsupport::OnNextModal box([&](QWidget* modal) {
        display.WaitForStart(ok + "| ");
        shown = speech::DotsText(view->Shown());
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            button->click();
    });
    platform::MessageDlg(Sj(u8"あ"), platform::mtInformation, {platform::mbOK});
    ASSERT_TRUE(box.ran());
    EXPECT_EQ(shown, ok);
}

}  // namespace
