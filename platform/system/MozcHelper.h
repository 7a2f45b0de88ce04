// The kana-kanji converter's helper process (mozc_emacs_helper): one request
// a line on its standard input, one reply a line on its standard output.
// The helper starts the converter's server itself. Every call waits for its
// reply, within a bound: a helper that dies, hangs or answers with an error
// is ended and reported as gone.
#pragma once

#include <QProcess>
#include <QString>

#include <optional>
#include <string>

#include "platform/system/MozcReply.h"

namespace platform {

class MozcHelper
{
public:
    explicit MozcHelper(QString program);
    ~MozcHelper();
    MozcHelper(const MozcHelper&) = delete;
    MozcHelper& operator=(const MozcHelper&) = delete;

    // Starts the helper, reads its greeting and creates the session; false,
    // with nothing left running, when any of it fails.
    bool Start();
    bool Running() const;
    // One key: a character code ("107"), or a key's name ("space",
    // "enter", "left", "f7"), with modifiers after it ("right shift").
    // nullopt when the helper is gone (it is then ended).
    std::optional<MozcReply> SendKey(const std::string& key);
    // Ends the session and the helper.
    void Stop();

private:
    std::optional<MozcReply> Request(const std::string& request, int timeoutMs);
    std::optional<MozcReply> ReadReply(long long eventId, int timeoutMs);
    void Kill();

    QString program_;
    QProcess process_;
    long long nextEvent_ = 1;
    long long session_ = -1;
    bool answeredOnce_ = false;
};

}  // namespace platform
