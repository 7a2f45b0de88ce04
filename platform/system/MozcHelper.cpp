#include "platform/system/MozcHelper.h"

#include <QDeadlineTimer>

namespace platform {

namespace {

// The first key waits for the server to start and load its dictionaries;
// later ones answer in milliseconds. A helper past these bounds is taken
// as gone rather than holding up the keyboard.
constexpr int kStartTimeoutMs = 15000;
constexpr int kReplyTimeoutMs = 5000;
constexpr int kStopTimeoutMs = 2000;
// A reply line longer than this is no reply of the helper's.
constexpr qint64 kMaxLine = 1 << 20;

}  // namespace

MozcHelper::MozcHelper(QString program)
    : program_(std::move(program))
{
    process_.setStandardErrorFile(QProcess::nullDevice());
}

MozcHelper::~MozcHelper()
{
    Stop();
}

bool MozcHelper::Running() const
{
    return process_.state() == QProcess::Running && session_ >= 0;
}

bool MozcHelper::Start()
{
    Kill();
    nextEvent_ = 1;
    answeredOnce_ = false;
    process_.start(program_, {}, QIODevice::ReadWrite | QIODevice::Unbuffered);
    if (!process_.waitForStarted(kStartTimeoutMs)) {
        Kill();
        return false;
    }
    const std::optional<MozcReply> greeting = ReadReply(-1, kStartTimeoutMs);
    if (!greeting || greeting->kind != MozcReply::Kind::Greeting) {
        Kill();
        return false;
    }
    const long long event = nextEvent_++;
    const std::optional<MozcReply> created =
        Request("(" + std::to_string(event) + " CreateSession)", kStartTimeoutMs);
    if (!created || created->sessionId < 0) {
        Kill();
        return false;
    }
    session_ = created->sessionId;
    return true;
}

std::optional<MozcReply> MozcHelper::SendKey(const std::string& key)
{
    if (!Running())
        return std::nullopt;
    const long long event = nextEvent_++;
    const std::optional<MozcReply> reply = Request(
        "(" + std::to_string(event) + " SendKey " + std::to_string(session_) + " " + key + ")",
        answeredOnce_ ? kReplyTimeoutMs : kStartTimeoutMs);
    if (!reply) {
        Kill();
        return std::nullopt;
    }
    answeredOnce_ = true;
    return reply;
}

std::optional<MozcReply> MozcHelper::Request(const std::string& request, int timeoutMs)
{
    const std::string line = request + "\n";
    if (process_.write(line.data(), qint64(line.size())) != qint64(line.size()))
        return std::nullopt;
    const long long eventId = std::stoll(request.substr(1));
    std::optional<MozcReply> reply = ReadReply(eventId, timeoutMs);
    if (!reply || reply->kind == MozcReply::Kind::Error)
        return std::nullopt;
    return reply;
}

// The next reply for eventId (an error answers any request); replies to
// earlier requests are passed over. eventId -1: the greeting.
std::optional<MozcReply> MozcHelper::ReadReply(long long eventId, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray line;
    for (;;) {
        while (!process_.canReadLine()) {
            if (process_.bytesAvailable() > kMaxLine || process_.state() != QProcess::Running
                || !process_.waitForReadyRead(int(deadline.remainingTime())))
                return std::nullopt;
        }
        line = process_.readLine(kMaxLine);
        std::optional<MozcReply> reply = ParseMozcReply(line.trimmed().toStdString());
        if (!reply)
            return std::nullopt;
        if (reply->kind == MozcReply::Kind::Error || reply->eventId == eventId
            || (eventId < 0 && reply->kind == MozcReply::Kind::Greeting))
            return reply;
    }
}

void MozcHelper::Stop()
{
    if (Running()) {
        const long long event = nextEvent_++;
        Request("(" + std::to_string(event) + " DeleteSession " + std::to_string(session_) + ")",
                kStopTimeoutMs);
        process_.closeWriteChannel();
        process_.waitForFinished(kStopTimeoutMs);
    }
    Kill();
}

void MozcHelper::Kill()
{
    session_ = -1;
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(kStopTimeoutMs);
    }
}

}  // namespace platform
