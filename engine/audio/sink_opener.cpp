/*
 * Runs the sink's Open, which may never return, on a detached thread and lets the caller wait for
 * it only briefly. The state, the error and the abandoned flag are shared with that thread under
 * one mutex. While the state is Opening no second thread is started, so a later Open merely
 * resumes the wait.
 */
#include "audio/sink_opener.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vclib {

namespace {

// How often a wait looks at its stop check.
constexpr auto kStep = std::chrono::milliseconds(5);

}  // namespace

// Owned jointly by the opener and the opening thread, so it lasts until both have let go of it.
struct SinkOpener::Shared
{
    std::unique_ptr<AudioSink> sink;
    mutable std::mutex mutex;
    std::condition_variable ended;
    State state = State::Closed;
    std::string error;
    bool abandoned = false;  // closed while opening: close the sink once opened
};

SinkOpener::SinkOpener(std::unique_ptr<AudioSink> sink)
    : shared_(std::make_shared<Shared>())
{
    shared_->sink = std::move(sink);
}

SinkOpener::~SinkOpener()
{
    Close();
}

void SinkOpener::Close()
{
    std::lock_guard lock(shared_->mutex);
    if (shared_->state == State::Opening) {
        shared_->abandoned = true;
    } else if (shared_->state == State::Open) {
        shared_->sink->Close();
        shared_->state = State::Closed;
    }
}

SinkOpener::State SinkOpener::Open(int sampleRate, std::chrono::milliseconds wait,
                                   const std::function<bool()>& stop)
{
    std::unique_lock lock(shared_->mutex);
    if (shared_->state == State::Closed || shared_->state == State::Failed) {
        shared_->state = State::Opening;
        shared_->abandoned = false;
        // Left to itself: nothing can make a device answer, and nothing
        // waits for the thread to end.
        std::thread([shared = shared_, sampleRate] {
            std::string error;
            // Called without the mutex, so that Close and a waiting Open are not held up by a slow
            // device.
            const bool opened = shared->sink->Open(sampleRate, error);
            std::lock_guard lock(shared->mutex);
            shared->state = opened ? State::Open : State::Failed;
            shared->error = std::move(error);
            if (opened && shared->abandoned) {
                shared->sink->Close();
                shared->state = State::Closed;
            }
            shared->ended.notify_all();
        }).detach();
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // wait_for releases the mutex, which lets the opening thread record its result. stop() runs
    // with the mutex held, so it must not call Open, Close or Error on this opener.
    while (shared_->state == State::Opening && std::chrono::steady_clock::now() < deadline
           && !stop())
        shared_->ended.wait_for(lock, kStep);
    return shared_->state;
}

AudioSink& SinkOpener::Sink() const
{
    return *shared_->sink;
}

std::string SinkOpener::Error() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->error;
}

}  // namespace vclib
