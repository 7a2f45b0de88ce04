// One key through the form's key pipeline into a ZMemo: Right (the
// character at the caret and the boundary tests, then the caret moves),
// Ctrl+Left (line and column) and Ctrl+Right (the current line), with the
// caret near the end of documents of 10 to 1,000 lines of 32 bytes each
// (1,000 lines: 32,000 bytes). The engine is the transcript engine writing
// to /dev/null, so its own time is one write.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/PlatformSetup.h"
#include "controls/Zmemoc.h"
#include "platform/forms/Form.h"
#include "platform/system/Cp932.h"
#include "speech/Speech.h"

namespace {

class BenchForm : public platform::TForm
{
public:
    BenchForm()
    {
        memo = new ZMemo(this);
        memo->setGeometry(0, 0, 600, 400);
        plain = new platform::TMemo(this);
        plain->setGeometry(0, 400, 600, 400);
        plain->SetWordWrap(false);
        resize(600, 800);
        Loaded();
    }
    ZMemo* memo;
    // The same memo without speech: the platform's own share of a key.
    platform::TMemo* plain;
};

// 30 bytes of mixed text and CR LF a line.
std::string Document(int lines)
{
    const std::string line = "abcdefghij" + platform::FromUtf8(u8"日本語のテキストです");
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += line + "\r\n";
    return text;
}

BenchForm* Form()
{
    static BenchForm* form = [] {
        auto* f = new BenchForm;
        f->Show();
        if (!QTest::qWaitForWindowActive(f))
            std::abort();
        f->memo->setFocus();
        QApplication::processEvents();
        return f;
    }();
    return form;
}

// The caret on the second-to-last line, after its ASCII part, before "日".
int CaretNearEnd(platform::TMemo* memo, int lines)
{
    return memo->Lines().LineStart(lines - 2) + 10;
}

void Key(benchmark::State& state, Qt::Key key, Qt::KeyboardModifiers modifiers, bool caretMoves,
         platform::TMemo* memo = Form()->memo)
{
    const int lines = int(state.range(0));
    memo->SetText(Document(lines));
    const int caret = CaretNearEnd(memo, lines);
    memo->SetSelStart(caret);
    const QTextCursor start = memo->textCursor();
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    for (auto _ : state) {
        if (caretMoves) {
            state.PauseTiming();
            memo->setTextCursor(start);
            state.ResumeTiming();
        }
        QApplication::sendEvent(memo, &press);
    }
    if (memo->SelStart() != (caretMoves ? caret + 2 : caret))  // over one double-byte character
        state.SkipWithError("the key did not act as expected");
    state.counters["bytes"] = memo->Lines().TextLength();
}

void BM_Right(benchmark::State& state)
{
    Key(state, Qt::Key_Right, Qt::NoModifier, true);
}
void BM_Right_WithoutSpeech(benchmark::State& state)
{
    Key(state, Qt::Key_Right, Qt::NoModifier, true, Form()->plain);
}
void BM_CtrlLeft_Position(benchmark::State& state)
{
    Key(state, Qt::Key_Left, Qt::ControlModifier, false);
}
void BM_CtrlRight_CurrentLine(benchmark::State& state)
{
    Key(state, Qt::Key_Right, Qt::ControlModifier, false);
}

BENCHMARK(BM_Right)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Right_WithoutSpeech)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CtrlLeft_Position)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CtrlRight_CurrentLine)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VCLIB_RECORD", "/dev/null", 1);
    setenv("WINNOZAST_SYSDIR", WZ_TRANSCRIPT_ENGINE_DIR, 1);
    QApplication app(argc, argv);
    SetUpPlatform();
    if (!speech::LoadSpeechEngine())
        return 1;
    speech::SetVoiceEnabled(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    speech::UnloadSpeechEngine();
    return 0;
}
