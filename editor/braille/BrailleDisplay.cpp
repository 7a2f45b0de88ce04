/*
 * Keeps a braille display in step with the cells handed to Show, from a thread that owns the whole
 * BrlAPI conversation. Show and the destructor change the state under a mutex and then write to an
 * eventfd, which ends the thread's poll. Run connects and retries, and Serve writes cells and
 * reads keys until a call fails or the display stops. What the thread has to report goes back
 * through Tell as queued signals.
 */
#include "editor/braille/BrailleDisplay.h"

#include <brlapi.h>

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QMetaObject>
#include <QPointer>

#include <cstdlib>
#include <mutex>
#include <thread>

namespace speech {
namespace {

// BrlAPI reports a failed request of a connection here; the calls' own
// results tell the thread to connect again.
void IgnoreException(brlapi_handle_t*, int, brlapi_packetType_t, const void*, size_t) { }

}  // namespace

struct BrailleDisplay::Shared
{
    // Guards cells and stopping, which both threads touch. It does not cover owner, which is set
    // before the thread starts.
    std::mutex mutex;
    BrailleCells cells;
    bool stopping = false;
    int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    QPointer<BrailleDisplay> owner;
    std::thread thread;

    ~Shared()
    {
        if (wake >= 0)
            close(wake);
    }

    // Wake-ups add up in the eventfd and one read clears them. One sent before the thread polls
    // still ends that poll at once.
    void Wake()
    {
        const uint64_t one = 1;
        ssize_t ignored = write(wake, &one, sizeof one);
        (void)ignored;
    }
    bool Stopping()
    {
        std::lock_guard lock(mutex);
        return stopping;
    }
    // Waits for a wake-up, or for `milliseconds` (-1: no end); drains it.
    void Wait(int milliseconds, int other = -1, bool* otherReady = nullptr)
    {
        pollfd fds[2] = {{wake, POLLIN, 0}, {other, POLLIN, 0}};
        // Without a second descriptor just the first entry is polled, so fds[1].revents stays 0
        // and otherReady becomes false, as it does on a timeout.
        const int count = poll(fds, other >= 0 ? 2 : 1, milliseconds);
        if (count > 0 && (fds[0].revents & POLLIN)) {
            uint64_t value;
            ssize_t ignored = read(wake, &value, sizeof value);
            (void)ignored;
        }
        if (otherReady)
            *otherReady = count > 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR));
    }

    // Called on the display's thread; the queued call copies the arguments and emits the signal on
    // the owner's thread.
    template<typename Signal, typename... Args>
    void Tell(Signal signal, Args... args)
    {
        QPointer<BrailleDisplay> to = owner;
        if (!to)
            return;
        QMetaObject::invokeMethod(
            to.data(),
            [to, signal, args...] {
                if (to)
                    (to.data()->*signal)(args...);
            },
            Qt::QueuedConnection);
    }

    void Run();
    // Until the connection fails or the display stops.
    void Serve(brlapi_handle_t* handle, int fd, unsigned width);
};

void BrailleDisplay::Shared::Run()
{
    // A server that went away makes a write fail, not the program end.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    // The mask belongs to this thread alone, so the rest of the program keeps its own handling of
    // SIGPIPE.
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    // The handle's type is opaque and its size is known at run time. The same memory serves one
    // connection after another.
    std::unique_ptr<brlapi_handle_t, decltype(&std::free)> handle(
        static_cast<brlapi_handle_t*>(std::malloc(brlapi_getHandleSize())), &std::free);
    while (!Stopping()) {
        const int fd = brlapi__openConnection(handle.get(), nullptr, nullptr);
        if (fd >= 0) {
            brlapi__setExceptionHandler(handle.get(), IgnoreException);
            // Connected waits until the terminal is entered too, so it is paired with a
            // Disconnected once Serve returns. The null driver name asks for keys as brltty
            // commands, the kind Serve understands.
            unsigned width = 0, height = 0;
            // A server without a display yet has no size: try again later.
            if (brlapi__getDisplaySize(handle.get(), &width, &height) == 0 && width > 0
                && brlapi__enterTtyModeWithPath(handle.get(), nullptr, 0, nullptr) >= 0) {
                Tell(&BrailleDisplay::Connected, int(width));
                Serve(handle.get(), fd, width);
                Tell(&BrailleDisplay::Disconnected);
            }
            brlapi__closeConnection(handle.get());
        }
        // Serve may already have drained the destructor's wake-up, so without this check stopping
        // could take the full three seconds. A Show during the pause ends it early and brings the
        // next attempt forward.
        if (!Stopping())
            Wait(kRetrySeconds * 1000);
    }
}

void BrailleDisplay::Shared::Serve(brlapi_handle_t* handle, int fd, unsigned width)
{
    BrailleCells shown;
    bool first = true;
    for (;;) {
        BrailleCells wanted;
        {
            std::lock_guard lock(mutex);
            if (stopping)
                return;
            // Copied so that the lock is not held while writing to the server, and Show need not
            // wait for it.
            wanted = cells;
        }
        // writeDots reads exactly width cells: with a width of 40, 3 cells gain 37 blanks and 50
        // lose their last 10.
        wanted.resize(width, 0);
        if (first || wanted != shown) {
            if (brlapi__writeDots(handle, wanted.data()) < 0)
                return;
            shown = wanted;
            first = false;
        }
        bool keys = false;
        // A hang-up counts as ready as well, so that readKey meets the error and Serve returns.
        // Cells that arrived together with a key are picked up on the next turn of the loop.
        Wait(-1, fd, &keys);
        if (!keys)
            continue;
        brlapi_keyCode_t code;
        int got;
        // The 0 means not to wait: the loop ends with 0 when no key is left and with a negative
        // result on failure.
        while ((got = brlapi__readKey(handle, 0, &code)) > 0) {
            brlapi_expandedKeyCode_t key;
            if (brlapi_expandKeyCode(code, &key) < 0 || key.type != BRLAPI_KEY_TYPE_CMD)
                continue;
            if (key.command == BRLAPI_KEY_CMD_ROUTE)
                Tell(&BrailleDisplay::Routed, int(key.argument));
            else if (key.command == BRLAPI_KEY_CMD_FWINLT
                     || key.command == BRLAPI_KEY_CMD_FWINLTSKIP)
                Tell(&BrailleDisplay::PannedLeft);
            else if (key.command == BRLAPI_KEY_CMD_FWINRT
                     || key.command == BRLAPI_KEY_CMD_FWINRTSKIP)
                Tell(&BrailleDisplay::PannedRight);
        }
        if (got < 0)
            return;
    }
}

BrailleDisplay::BrailleDisplay(QObject* parent)
    : QObject(parent)
    , shared_(std::make_shared<Shared>())
{
    shared_->owner = this;
    // The thread holds its own reference to the shared state.
    shared_->thread = std::thread([shared = shared_] { shared->Run(); });
}

BrailleDisplay::~BrailleDisplay()
{
    {
        std::lock_guard lock(shared_->mutex);
        // Set before the wake-up: the other way round the thread could drain it, see no stop and
        // wait again, and the join would hang.
        shared_->stopping = true;
    }
    shared_->Wake();
    shared_->thread.join();
}

void BrailleDisplay::Show(const BrailleCells& cells)
{
    {
        std::lock_guard lock(shared_->mutex);
        // Replaces cells not yet written, so several quick calls may end in one write. Without a
        // connection they stay here until there is one.
        shared_->cells = cells;
    }
    shared_->Wake();
}

}  // namespace speech
