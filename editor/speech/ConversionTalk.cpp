/*
 * Turns the events of kana-kanji input into speech: TalkConversion picks what to say by the
 * event's kind, and the helpers before it build the texts. Event texts go through Cp932 on the
 * way, except rejected characters, which that code page cannot hold and which are spelled out
 * instead. Nothing is kept between events, so each is spoken from its own fields alone.
 */
#include "editor/speech/ConversionTalk.h"

#include <QList>

#include "editor/speech/Speech.h"
#include "platform/system/Chars.h"
#include "platform/system/Cp932.h"
#include "platform/system/Strings.h"

namespace speech {

namespace {

using platform::ConversionEvent;
using Kind = ConversionEvent::Kind;

const std::string kOn = platform::FromUtf8(u8"かな漢字変換");
const std::string kOff = platform::FromUtf8(u8"直接入力");
const std::string kUnavailable = platform::FromUtf8(u8"かな漢字変換を使えません 直接入力です");
const std::string kFull = platform::FromUtf8(u8"これ以上入りません");
const std::string kCannotEnter = platform::FromUtf8(u8"は入力できません");
const std::string kUnicode = platform::FromUtf8(u8"ユニコード");

std::string Cp932(const QString& text)
{
    return platform::ToCp932(platform::NormalizeOutsideText(text));
}

// "2の38": the second of 38 candidates.
std::string Place(const ConversionEvent& event)
{
    // A negative index yields an empty place; otherwise it counts from 0, so index 1 with count 38
    // gives the text above.
    if (event.index < 0)
        return {};
    return platform::IntToStr(event.index + 1) + platform::FromUtf8(u8"の")
        + platform::IntToStr(event.count);
}

// Characters code page 932 cannot hold are named by their code points.
std::string Rejection(const QString& rejected)
{
    std::string names;
    // Going by code points keeps a character outside the 16-bit range whole: U+1F600 is said as
    // 1F600, not as two surrogates.
    for (char32_t c : rejected.toUcs4())
        names += kUnicode + QString::number(uint(c), 16).toUpper().toStdString() + ' ';
    return names + kCannotEnter;
}

void Join(std::string& said, const std::string& more)
{
    if (more.empty())
        return;
    if (!said.empty())
        said += ' ';
    said += more;
}

// A committed text is heard as typed text is: a single character by its
// name, anything longer as it reads.
void SayCommitted(const ConversionEvent& event)
{
    const std::string text = Cp932(event.text);
    // Rejected or made text has to be heard too, so a single character accompanied by either takes
    // the longer path below.
    if (event.text.toUcs4().size() == 1 && event.rejected.isEmpty() && event.made.isEmpty()) {
        SpeakChar(platform::CharFromBytes(text));
        return;
    }
    std::string said = text;
    if (!event.rejected.isEmpty())
        Join(said, Rejection(event.rejected));
    Join(said, Cp932(event.made));
    Speak(said);
}

}  // namespace

void TalkConversion(platform::TWinControl&, const ConversionEvent& event)
{
    switch (event.kind) {
    case Kind::SwitchedOn:
        Speak(kOn);
        break;
    case Kind::SwitchedOff:
        Speak(kOff);
        break;
    case Kind::Unavailable:
        Speak(kUnavailable);
        break;
    case Kind::Composed:
        // Made text wins over removed text; with both empty the step stays silent.
        if (!event.made.isEmpty())
            Speak(Cp932(event.made));
        else if (!event.removed.isEmpty())
            Speak(Cp932(event.removed));
        break;
    case Kind::CandidateFocused:
        SpeakDescribed(Cp932(event.candidate), Place(event));
        break;
    case Kind::SegmentFocused:
        SpeakDescribed(Cp932(event.reading) + ' ' + Cp932(event.candidate), Place(event));
        break;
    case Kind::Committed:
        SayCommitted(event);
        break;
    case Kind::Cancelled:
        Speak(Cp932(event.text));
        break;
    case Kind::Refused:
        Speak(kFull);
        break;
    }
}

}  // namespace speech
