// One key through the form's key pipeline into a ZMemo, with the caret near
// the end of documents of 1 to 1,000 lines of 32 bytes each (1,000 lines:
// 32,000 bytes). The caret keys: Left and Right (the character the caret
// crosses and the boundary tests, then the caret moves), Ctrl+Left (line and
// column) and Ctrl+Right (the current line); Left and Right also on a bare
// QPlainTextEdit holding the same text. The editing keys (an ASCII and a
// double-byte character typed, Backspace, Return), each iteration feeding
// the same key event to the ZMemo and then to the bare QPlainTextEdit, every
// edit undone, untimed, before the next; the ratio counter is the ZMemo's
// time over the bare widget's. The engine is the transcript engine writing
// to /dev/null, so its own time is one write.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "editor/PlatformSetup.h"
#include "editor/speech/Speech.h"
#include "editor/talking/Zmemoc.h"
#include "platform/forms/Form.h"
#include "platform/system/Cp932.h"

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

// The caret on the second-to-last line (the only one of a one-line
// document), after its ASCII part, before "日".
int CaretLine(int lines)
{
    return std::max(lines - 2, 0);
}
int CaretNearEnd(platform::TMemo* memo, int lines)
{
    return memo->Lines().LineStart(CaretLine(lines)) + 10;
}

// The bare widget the keys are compared with: the same size, no wrapping,
// shown in a window of its own, outside the platform's forms.
QPlainTextEdit* Bare()
{
    static QPlainTextEdit* bare = [] {
        auto* edit = new QPlainTextEdit;
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->resize(600, 400);
        edit->show();
        QApplication::processEvents();
        return edit;
    }();
    return bare;
}

// `caretMoves`: the bytes the key moves the caret by (0: it stays).
void Key(benchmark::State& state, Qt::Key key, Qt::KeyboardModifiers modifiers, int caretMoves,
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
    if (memo->SelStart() != caret + caretMoves)
        state.SkipWithError("the key did not act as expected");
    state.counters["bytes"] = memo->Lines().TextLength();
}

// The same key on the bare widget, the caret at the same place;
// `caretMoves` in characters.
void BareKey(benchmark::State& state, Qt::Key key, int caretMoves)
{
    const int lines = int(state.range(0));
    QPlainTextEdit* bare = Bare();
    bare->setPlainText(platform::FromCp932(Document(lines)));
    QTextCursor start(bare->document());
    start.setPosition(bare->document()->findBlockByNumber(CaretLine(lines)).position() + 10);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    for (auto _ : state) {
        state.PauseTiming();
        bare->setTextCursor(start);
        state.ResumeTiming();
        QApplication::sendEvent(bare, &press);
    }
    if (bare->textCursor().position() != start.position() + caretMoves)
        state.SkipWithError("the key did not act as expected");
}

// Right crosses "日" (two bytes), Left the ASCII "j" before the caret.
void BM_Right(benchmark::State& state)
{
    Key(state, Qt::Key_Right, Qt::NoModifier, 2);
}
void BM_Right_WithoutSpeech(benchmark::State& state)
{
    Key(state, Qt::Key_Right, Qt::NoModifier, 2, Form()->plain);
}
void BM_Left(benchmark::State& state)
{
    Key(state, Qt::Key_Left, Qt::NoModifier, -1);
}
void BM_Bare_Right(benchmark::State& state)
{
    BareKey(state, Qt::Key_Right, 1);
}
void BM_Bare_Left(benchmark::State& state)
{
    BareKey(state, Qt::Key_Left, -1);
}
void BM_CtrlLeft_Position(benchmark::State& state)
{
    Key(state, Qt::Key_Left, Qt::ControlModifier, 0);
}
void BM_CtrlRight_CurrentLine(benchmark::State& state)
{
    Key(state, Qt::Key_Right, Qt::ControlModifier, 0);
}

QKeyEvent EditEvent(int which)
{
    switch (which) {
    case 0:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    case 1:
        return QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(u8"あ"));
    case 2:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    default:
        return QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    }
}

const char* const kEditNames[] = {"ASCII", "double-byte", "Backspace", "Return"};

// One editor under an editing key: the caret put back and the edit undone
// around each key, untimed.
struct EditTarget
{
    QPlainTextEdit* edit;
    int caret;
    QString text;

    void PlaceCaret() const
    {
        QTextCursor cursor(edit->document());
        cursor.setPosition(caret);
        edit->setTextCursor(cursor);
    }
    // The key changes the text and its undo restores it.
    bool Acts(QKeyEvent& press) const
    {
        PlaceCaret();
        QApplication::sendEvent(edit, &press);
        const bool changed = edit->toPlainText() != text;
        edit->undo();
        return changed && edit->toPlainText() == text;
    }
    double Seconds(QKeyEvent& press) const
    {
        PlaceCaret();
        const auto start = std::chrono::steady_clock::now();
        QApplication::sendEvent(edit, &press);
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        edit->undo();
        return taken.count();
    }
};

// Each iteration sends the key to the ZMemo (the time reported) and then to
// the bare widget, so that both see the same load on the machine; the
// counters give the bare widget's time and the ratio of the two.
void BM_EditKey(benchmark::State& state)
{
    const int lines = int(state.range(1));
    ZMemo* memo = Form()->memo;
    memo->SetText(Document(lines));
    memo->SetSelStart(CaretNearEnd(memo, lines));
    const EditTarget talking {memo, memo->textCursor().position(), memo->toPlainText()};

    QPlainTextEdit* bare = Bare();
    bare->setPlainText(talking.text);
    const EditTarget plain {bare, talking.caret, talking.text};

    QKeyEvent press = EditEvent(int(state.range(0)));
    state.SetLabel(kEditNames[state.range(0)]);
    if (!talking.Acts(press) || !plain.Acts(press)) {
        state.SkipWithError("the key did not edit the text, or its undo did not restore it");
        return;
    }
    double talkingSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        const double taken = talking.Seconds(press);
        talkingSeconds += taken;
        bareSeconds += plain.Seconds(press);
        state.SetIterationTime(taken);
    }
    state.counters["bare_us"] =
        benchmark::Counter(bareSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = talkingSeconds / bareSeconds;
}

void DocumentSizes(benchmark::internal::Benchmark* b)
{
    for (int lines : {1, 10, 100, 1000})
        b->Arg(lines);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Right)->Apply(DocumentSizes);
BENCHMARK(BM_Right_WithoutSpeech)->Apply(DocumentSizes);
BENCHMARK(BM_Bare_Right)->Apply(DocumentSizes);
BENCHMARK(BM_Left)->Apply(DocumentSizes);
BENCHMARK(BM_Bare_Left)->Apply(DocumentSizes);
BENCHMARK(BM_CtrlLeft_Position)->Apply(DocumentSizes);
BENCHMARK(BM_CtrlRight_CurrentLine)->Apply(DocumentSizes);
BENCHMARK(BM_EditKey)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 10, 100, 1000}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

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
