// What one reply line of the kana-kanji converter's helper (mozc_emacs_helper)
// says: the text being composed (the preedit) in its segments, the candidates
// of the focused segment with the one focused, and the text committed.
#pragma once

#include <QString>

#include <optional>
#include <string_view>
#include <vector>

namespace platform {

struct PreeditSegment
{
    QString text;
    QString reading;  // the kana it was typed as
    bool focused = false;  // the segment being converted
};

struct MozcReply
{
    enum class Kind { Greeting, Output, Error };

    Kind kind = Kind::Output;
    long long eventId = -1;  // the request's number; -1 when the reply has none
    QString error;  // Error: the error's name and message
    long long sessionId = -1;  // CreateSession's answer

    bool consumed = false;  // the converter took the key
    std::vector<PreeditSegment> preedit;  // empty: nothing is being composed
    // The candidates for the focused segment while converting, and the one
    // focused; empty while only composing (the suggestions are not kept).
    std::vector<QString> candidates;
    int focusedCandidate = -1;
    std::optional<QString> result;  // the committed text

    QString PreeditText() const;
    // The index of the focused segment, -1 when none is (only composing).
    int FocusedSegment() const;
    bool Converting() const { return FocusedSegment() >= 0; }
};

// nullopt for a line that is not a well-formed reply.
std::optional<MozcReply> ParseMozcReply(std::string_view line);

}  // namespace platform
