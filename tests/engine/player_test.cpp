// The engine's player: order, interruption by keys through the Qt
// application, and bounded shutdown, with a stand-in sink that plays in
// real time.
#include "host/engine.h"
#include "host/key_watcher.h"
#include "recording_sink.h"
#include "support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vclib {
namespace {

using namespace std::chrono_literals;
using test::RecordingSink;
using Clock = std::chrono::steady_clock;

using test::kMecabDictionary;

// A command bound to a key, as the editor's forms have them: one utterance
// when the key is first seen (ShortcutOverride, where menu shortcuts are
// dispatched), and one from the parent the KeyPress is passed on to.
class CommandChild : public QWidget
{
public:
    CommandChild(Engine& engine, QWidget* parent)
        : QWidget(parent)
        , engine_(engine)
    {
        setFocusPolicy(Qt::StrongFocus);
    }
    std::vector<uint64_t> spoken;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            spoken.push_back(engine_.Speak(test::Cp932("ファイルの終わり")));
            event->accept();
            return true;
        }
        return QWidget::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }

private:
    Engine& engine_;
};

class CommandWindow : public QWidget
{
public:
    explicit CommandWindow(Engine& engine)
        : engine_(engine)
        , child(new CommandChild(engine, this))
    { }
    std::vector<uint64_t> spoken;

protected:
    void keyPressEvent(QKeyEvent*) override
    {
        spoken.push_back(engine_.Speak(test::Cp932("次の行")));
    }

private:
    Engine& engine_;

public:
    CommandChild* child;
};

class Player : public ::testing::Test
{
protected:
    void Start(bool realTime, Settings settings = {})
    {
        auto sink = std::make_unique<RecordingSink>(realTime);
        sink_ = sink.get();
        engine_ = std::make_unique<Engine>(std::move(sink), settings, PronunciationDictionary(),
                                           kMecabDictionary);
        ASSERT_TRUE(engine_->WaitIdle(5s));
        ASSERT_FALSE(engine_->Silent());
        watcher_ = std::make_unique<KeyWatcher>([this] { engine_->KeyPressed(); });
        watcher_->Attach();
        window_ = std::make_unique<CommandWindow>(*engine_);
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        window_->child->setFocus();
    }

    void TearDown() override
    {
        watcher_.reset();
        window_.reset();
        if (engine_)
            engine_->Shutdown(0ms);
    }

    // Waits until the utterance has played for a while.
    void WaitPlaying(uint64_t serial, std::chrono::milliseconds played)
    {
        const size_t samples = static_cast<size_t>(sink_->SampleRate()) * played.count() / 1000;
        ASSERT_TRUE(sink_->WaitUntil(
            [&](const auto& utterances) {
                return !utterances.empty() && utterances.back().serial == serial
                    && utterances.back().samples >= samples;
            },
            10s));
    }

    std::vector<uint64_t> Serials() const
    {
        std::vector<uint64_t> serials;
        for (const auto& u : sink_->Utterances())
            serials.push_back(u.serial);
        return serials;
    }

    static RecordingSink::Utterance Find(const std::vector<RecordingSink::Utterance>& all,
                                         uint64_t serial)
    {
        for (const auto& u : all)
            if (u.serial == serial)
                return u;
        ADD_FAILURE() << "utterance " << serial << " never played";
        return {};
    }

    RecordingSink* sink_ = nullptr;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<KeyWatcher> watcher_;
    std::unique_ptr<CommandWindow> window_;
};

TEST_F(Player, UtterancesOfOneCommandAllPlayInOrder)
{
    Start(true);
    const uint64_t a = engine_->Speak(test::Cp932("全文読み上げます"));
    const uint64_t b = engine_->Speak(test::Cp932("読み上げ終了"));
    const uint64_t c = engine_->Speak("OK");
    ASSERT_TRUE(engine_->WaitIdle(20s));
    EXPECT_EQ(Serials(), (std::vector<uint64_t> {a, b, c}));
    for (const auto& u : sink_->Utterances()) {
        EXPECT_TRUE(u.completed) << u.serial;
        EXPECT_GT(u.samples, static_cast<size_t>(sink_->SampleRate()) / 10) << u.serial;
    }
}

TEST_F(Player, KeyStopsTheUtteranceAtOnceAndDropsTheQueue)
{
    Start(true);
    const uint64_t playing = engine_->Speak(test::LongText());
    engine_->Speak(test::Cp932("全文読み上げます"));
    engine_->Speak(test::Cp932("読み上げ終了"));
    WaitPlaying(playing, 300ms);

    QTest::keyClick(window_->child, Qt::Key_Right);
    // Counted in sound, not time: once the key has been handled, the sink
    // takes at most the one slice that was on its way to it.
    const size_t heardBeforeTheKey = Find(sink_->Utterances(), playing).samples;
    ASSERT_EQ(window_->child->spoken.size(), 1u);
    ASSERT_EQ(window_->spoken.size(), 1u);
    ASSERT_TRUE(engine_->WaitIdle(20s));

    const auto all = sink_->Utterances();
    const auto stopped = Find(all, playing);
    EXPECT_FALSE(stopped.completed);
    EXPECT_LE(stopped.samples - heardBeforeTheKey, static_cast<size_t>(sink_->SampleRate()) / 50);
    // What the key's own command said plays, whole and in order; what was
    // waiting before the key does not.
    EXPECT_EQ(Serials(),
              (std::vector<uint64_t> {playing, window_->child->spoken[0], window_->spoken[0]}));
    EXPECT_TRUE(Find(all, window_->child->spoken[0]).completed);
    EXPECT_TRUE(Find(all, window_->spoken[0]).completed);
}

TEST_F(Player, TypingFastBuildsNoBacklog)
{
    Start(true);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(window_->child, Qt::Key_Down);
    ASSERT_TRUE(engine_->WaitIdle(20s));
    // Each key cut off the one before: only the last key's utterances play
    // to their end.
    std::vector<uint64_t> completed;
    for (const auto& u : sink_->Utterances())
        if (u.completed)
            completed.push_back(u.serial);
    EXPECT_EQ(completed,
              (std::vector<uint64_t> {window_->child->spoken.back(), window_->spoken.back()}));
}

// Two thousand keys with interruption off leave a few seconds of speech,
// not minutes: the oldest waiting echoes are dropped, what plays finishes,
// and the last key's are heard.
TEST_F(Player, WithInterruptionOffFastTypingLeavesAFewSecondsOfSpeech)
{
    Settings settings;
    settings.interruptOnKey = false;
    Start(true, settings);
    for (int i = 0; i < 2000; ++i)
        QTest::keyClick(window_->child, Qt::Key_Down);
    const auto lastKey = Clock::now();
    ASSERT_TRUE(engine_->WaitIdle(30s));
    EXPECT_LT(Clock::now() - lastKey, 10s);
    const auto all = sink_->Utterances();
    for (const auto& u : all)
        EXPECT_TRUE(u.completed) << u.serial;
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all.back().serial, window_->spoken.back());
    EXPECT_EQ(all[all.size() - 2].serial, window_->child->spoken.back());
}

TEST_F(Player, InterruptionCanBeTurnedOff)
{
    Settings settings;
    settings.interruptOnKey = false;
    Start(true, settings);
    const uint64_t playing = engine_->Speak(test::Cp932("現在開いているウインドーの数は"));
    WaitPlaying(playing, 100ms);
    QTest::keyClick(window_->child, Qt::Key_Right);
    ASSERT_TRUE(engine_->WaitIdle(20s));
    EXPECT_EQ(Serials(),
              (std::vector<uint64_t> {playing, window_->child->spoken[0], window_->spoken[0]}));
    for (const auto& u : sink_->Utterances())
        EXPECT_TRUE(u.completed) << u.serial;
}

TEST_F(Player, ModifierKeysAloneDoNotInterruptButCtrlDoes)
{
    Start(true);
    const uint64_t playing = engine_->Speak(test::LongText());
    WaitPlaying(playing, 100ms);
    QTest::keyPress(window_->child, Qt::Key_Shift);
    QTest::keyRelease(window_->child, Qt::Key_Shift);
    QTest::qWait(100);
    ASSERT_FALSE(sink_->Utterances().back().ended);
    QTest::keyClick(window_->child, Qt::Key_Control);
    ASSERT_TRUE(sink_->WaitUntil([](const auto& u) { return u.front().ended; }, 5s));
    EXPECT_FALSE(sink_->Utterances().front().completed);
}

TEST_F(Player, DetachedWatcherNoLongerInterrupts)
{
    Start(true);
    watcher_->Detach();
    const uint64_t playing = engine_->Speak(test::Cp932("全文読み上げます"));
    WaitPlaying(playing, 100ms);
    QTest::keyClick(window_->child, Qt::Key_Right);
    ASSERT_TRUE(engine_->WaitIdle(20s));
    EXPECT_TRUE(Find(sink_->Utterances(), playing).completed);
}

TEST_F(Player, ShutdownLetsTheLastUtteranceFinishWithinTheGrace)
{
    Start(true);
    const uint64_t goodbye = engine_->Speak(test::Cp932("ウィノザストを閉じます"));
    // The grace is for the playing; the start of the synthesis is not timed
    // (a busy machine can take a second for it).
    WaitPlaying(goodbye, 1ms);
    EXPECT_TRUE(engine_->Shutdown(Engine::kUnloadGrace));
    EXPECT_TRUE(Find(sink_->Utterances(), goodbye).completed);
    EXPECT_EQ(engine_->Speak("late"), 0u);
}

TEST_F(Player, ShutdownCutsOffWhatIsLongerThanTheGrace)
{
    Start(true);
    const uint64_t playing = engine_->Speak(test::LongText());
    engine_->Speak(test::Cp932("読み上げ終了"));
    WaitPlaying(playing, 50ms);
    const auto start = Clock::now();
    EXPECT_TRUE(engine_->Shutdown(300ms));
    // Far less than the six seconds the utterance lasts; the margin over the
    // grace is for a busy machine.
    EXPECT_LT(Clock::now() - start, 4s);
    EXPECT_EQ(Serials(), std::vector<uint64_t> {playing});
    EXPECT_FALSE(sink_->Utterances().front().completed);
}

// A device that never gives its write back, whatever it is told; `writing`
// is set once the worker is inside it.
class StuckSink : public AudioSink
{
public:
    explicit StuckSink(std::atomic<bool>& writing)
        : writing_(writing)
    { }
    bool Open(int, std::string&) override { return true; }
    void Begin(uint64_t) override { }
    bool Write(std::span<const int16_t>) override
    {
        writing_.store(true);
        for (;;)
            std::this_thread::sleep_for(1s);
    }
    void End(bool) override { }
    void Abort() override { }
    void Close() override { }

private:
    std::atomic<bool>& writing_;
};

// The unload returns within its grace, the worker is left in the device, and
// the process still exits cleanly (nothing was cancelled, nothing it uses was
// freed).
TEST(PlayerShutdown, StuckDeviceCannotHangItNorTheExit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atomic<bool> writing {false};  // outlives the engine, as its worker does
            {
                Engine engine(std::make_unique<StuckSink>(writing), Settings(),
                              PronunciationDictionary(), kMecabDictionary);
                engine.Speak(test::Cp932("全文読み上げます"));
                // The unload comes once the worker is in the device, however
                // long a busy machine takes to synthesise the text.
                const auto started = Clock::now();
                while (!writing.load() && Clock::now() - started < 30s)
                    std::this_thread::sleep_for(1ms);
                const auto start = Clock::now();
                const bool stopped = engine.Shutdown(200ms);
                // Within the grace it was given and the wait for the stop
                // (700 ms), with room for a busy machine: well short of the
                // default grace, which it would take if it ignored the one
                // given.
                if (stopped || Clock::now() - start > Engine::kUnloadGrace)
                    std::exit(1);
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "the sound device did not stop");
}

// A sound system that is not there.
class MissingSink : public AudioSink
{
public:
    bool Open(int, std::string& error) override
    {
        error = "no audio device";
        return false;
    }
    void Begin(uint64_t) override { ADD_FAILURE() << "a silent engine played"; }
    bool Write(std::span<const int16_t>) override { return false; }
    void End(bool) override { }
    void Abort() override { }
    void Close() override { }
};

TEST(PlayerWithoutDevice, StaysSilentAndSaysSoOnce)
{
    testing::internal::CaptureStderr();
    Engine engine(std::make_unique<MissingSink>(), Settings(), PronunciationDictionary(),
                  kMecabDictionary);
    ASSERT_TRUE(engine.WaitIdle(5s));
    EXPECT_TRUE(engine.Silent());
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(engine.Speak("abc"), 0u);
    EXPECT_TRUE(engine.Shutdown(Engine::kUnloadGrace));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "vclib: no audio device; speech is silent\n");
}

}  // namespace
}  // namespace vclib
