// Kana-kanji conversion inside the platform's forms, by the converter Mozc
// (its helper process, MozcHelper). While conversion is on, the printable
// keys of a text control compose; while something is composed, the keys that
// convert, choose and commit go to the converter. What is committed goes
// into the control as typed characters do. The program hears every step as
// a ConversionEvent. One converter session serves the whole run.
#pragma once

#include <QString>

#include <functional>

class QKeyEvent;

namespace platform {

class TForm;
class TWinControl;

struct ConversionEvent
{
    enum class Kind {
        SwitchedOn,
        SwitchedOff,
        Unavailable,  // the converter does not run: direct input goes on
        Composed,  // a key changed the text being composed: made, removed
        CandidateFocused,  // a candidate was chosen in the list: candidate, index, count
        SegmentFocused,  // another segment is focused, or it was resized: reading too
        Committed,  // text goes in (what cp932 cannot hold does not: rejected); made
        Cancelled,  // conversion or composing undone: text is what remains composed
        Refused,  // the control has no room for what would be committed
    };

    Kind kind = Kind::Composed;
    QString made;  // the kana a key made (after a commit: what it began)
    QString removed;  // what Backspace or Delete took away
    QString text;
    QString rejected;  // characters of a commit that cp932 cannot hold
    QString reading;
    QString candidate;
    int index = -1;  // the candidate's place in its list, from 0; -1 unknown
    int count = 0;
};

using ConversionListener = std::function<void(TWinControl& control, const ConversionEvent&)>;
// Returns the listener it replaces.
ConversionListener SetConversionListener(ConversionListener listener);

// The helper to start (a program name or path). When checkServer is set,
// the server's known refusals (running as root, no ~/.config to keep its
// files in) are told at once instead of after the helper's long retries.
void SetConverterProgram(const QString& program, bool checkServer);

// One key of `form`, for `control`, before any other handling: true when
// conversion took it.
bool HandleConversionKey(TForm* form, TWinControl* control, const QKeyEvent& event);

bool ConversionOn();
// True while a commit's characters go through KeyPress: they are heard as
// the Committed event, not one by one.
bool InConversionCommit();
// Ends the session and the helper (also done when the application ends).
void EndConversion();

}  // namespace platform
