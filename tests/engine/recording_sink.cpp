/*
 * Keeps one record per utterance: Begin adds it, Write and End update the newest, and tests read
 * copies or wait on changes under the same mutex. Open must come first, as a real-time Write
 * divides by the sample rate, and Begin must precede Write and End, which use the last record
 * unchecked.
 */
#include "recording_sink.h"

#include <thread>

namespace vclib::test {

bool RecordingSink::Open(int sampleRate, std::string&)
{
    sampleRate_ = sampleRate;
    return true;
}

void RecordingSink::Begin(uint64_t serial)
{
    // An abort holds for one utterance; left set, it would make the next one's first Write fail.
    aborted_ = false;
    std::lock_guard lock(mutex_);
    utterances_.push_back({});
    utterances_.back().serial = serial;
    changed_.notify_all();
}

bool RecordingSink::Write(std::span<const int16_t> samples)
{
    const auto start = Clock::now();
    {
        std::lock_guard lock(mutex_);
        if (utterances_.back().samples == 0)
            utterances_.back().firstSample = start;
    }
    if (realTime_) {
        // Plays the buffer in slices, as a device drains it, so that an
        // abort silences it within a slice.
        const auto length =
            std::chrono::microseconds(samples.size() * 1000000 / static_cast<size_t>(sampleRate_));
        // For example, 441 samples at 22050 Hz last 20 ms, about ten slices. The mutex is free
        // meanwhile, so tests can look on.
        const auto slice = std::chrono::milliseconds(2);
        const auto end = start + length;
        while (!aborted_ && Clock::now() < end)
            std::this_thread::sleep_for(std::min<Clock::duration>(slice, end - Clock::now()));
    }
    std::lock_guard lock(mutex_);
    auto& utterance = utterances_.back();
    utterance.stopped = Clock::now();
    // An aborted buffer is not counted, not even the part already played.
    if (aborted_)
        return false;
    utterance.samples += samples.size();
    changed_.notify_all();
    return true;
}

void RecordingSink::End(bool completed)
{
    std::lock_guard lock(mutex_);
    auto& utterance = utterances_.back();
    utterance.ended = true;
    utterance.completed = completed;
    // Still unset only if no Write came before the end.
    if (utterance.stopped == Clock::time_point {})
        utterance.stopped = Clock::now();
    changed_.notify_all();
}

void RecordingSink::Abort()
{
    aborted_ = true;
}

void RecordingSink::Close() { }

std::vector<RecordingSink::Utterance> RecordingSink::Utterances() const
{
    std::lock_guard lock(mutex_);
    return utterances_;
}

// The mutex is held while done runs, so done must not call Utterances(), which locks it too.
bool RecordingSink::WaitUntil(const std::function<bool(const std::vector<Utterance>&)>& done,
                              std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return done(utterances_); });
}

}  // namespace vclib::test
