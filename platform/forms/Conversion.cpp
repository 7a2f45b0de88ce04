#include "platform/forms/Conversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QScopedValueRollback>

#include <memory>
#include <unistd.h>

#include "platform/forms/ConversionView.h"
#include "platform/forms/Form.h"
#include "platform/forms/KeyPipeline.h"
#include "platform/forms/WinControl.h"
#include "platform/system/Cp932.h"
#include "platform/system/MozcHelper.h"

namespace platform {

namespace {

using Kind = ConversionEvent::Kind;

struct State
{
    QString program = QStringLiteral("mozc_emacs_helper");
    bool checkServer = false;
    ConversionListener listener;
    bool on = false;
    bool unavailable = false;  // the converter would not start: not tried again
    bool committing = false;
    std::unique_ptr<MozcHelper> helper;
    MozcReply composing;  // the converter's last word on what is composed
    // The keys since nothing was composed, sent again to a restarted
    // converter so that what was typed is composed as before.
    std::vector<std::string> keys;
    TWinControl* owner = nullptr;  // the control composed in, while ownerWidget lives
    QPointer<QWidget> ownerWidget;
    ConversionView view;
};

State& TheState()
{
    static State state;
    return state;
}

bool Composing()
{
    return !TheState().composing.preedit.empty();
}

void Raise(TWinControl& control, const ConversionEvent& event)
{
    if (TheState().listener)
        TheState().listener(control, event);
}

void Raise(TWinControl& control, Kind kind)
{
    ConversionEvent event;
    event.kind = kind;
    Raise(control, event);
}

// Where the installed server is known to refuse: as root, and without a
// ~/.config for its files.
bool ServerCanRun()
{
    if (::geteuid() == 0)
        return false;
    const QFileInfo config(QDir::home().filePath(QStringLiteral(".config")));
    return config.isDir() && config.isWritable();
}

// Starts the helper, or restarts it and composes again what was being
// composed. False when it does not run.
bool EnsureConverter()
{
    State& state = TheState();
    if (state.helper && state.helper->Running())
        return true;
    if (state.unavailable)
        return false;
    if (!state.helper) {
        if (state.checkServer && !ServerCanRun()) {
            state.unavailable = true;
            return false;
        }
        state.helper = std::make_unique<MozcHelper>(state.program);
        qAddPostRoutine(EndConversion);
    }
    if (!state.helper->Start()) {
        state.unavailable = true;
        return false;
    }
    for (const std::string& key : state.keys) {
        if (!state.helper->SendKey(key))
            return false;
    }
    return true;
}

// One key to the converter; a helper that died is restarted once for it.
std::optional<MozcReply> Send(const std::string& key)
{
    State& state = TheState();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!EnsureConverter())
            return std::nullopt;
        if (std::optional<MozcReply> reply = state.helper->SendKey(key))
            return reply;
    }
    state.unavailable = true;
    return std::nullopt;
}

// The converter's name for a key, empty for one it does not take.
std::string MozcKeyName(WORD key, TShiftState shift)
{
    std::string name;
    switch (key) {
    case VK_SPACE:
        name = "space";
        break;
    case VK_RETURN:
        name = "enter";
        break;
    case VK_ESCAPE:
        name = "escape";
        break;
    case VK_BACK:
        name = "backspace";
        break;
    case VK_DELETE:
        name = "delete";
        break;
    case VK_LEFT:
        name = "left";
        break;
    case VK_RIGHT:
        name = "right";
        break;
    case VK_UP:
        name = "up";
        break;
    case VK_DOWN:
        name = "down";
        break;
    default:
        if (key >= VK_F6 && key <= VK_F10)
            name = "f" + std::to_string(key - VK_F1 + 1);
        break;
    }
    if (name.empty())
        return name;
    if (shift == ssShift)
        return name + " shift";
    return shift == 0 ? name : std::string();
}

// A printable character typed without Ctrl or Alt, as the converter's key.
std::string PrintableKey(TShiftState shift, const QKeyEvent& event)
{
    if (shift & (ssCtrl | ssAlt))
        return {};
    const QString text = event.text();
    if (text.isEmpty())
        return {};
    const char32_t c = text.toUcs4().value(0);
    if (c <= 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
        return {};
    return std::to_string(unsigned(c));
}

bool IsPendingLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= 0xFF41 && u <= 0xFF5A)
        || (u >= 0xFF21 && u <= 0xFF3A);
}

// What a key made, without the romaji letters still waiting to become kana
// (か is made by "ka"; "k" alone makes nothing yet).
QString WithoutPendingLetters(QString text)
{
    while (!text.isEmpty() && IsPendingLetter(text.back()))
        text.chop(1);
    return text;
}

// A commit's characters that code page 932 holds (as code page 932 reads
// them back), and the others.
void SplitRepresentable(const QString& text, QString& kept, QString& rejected)
{
    for (char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        const std::string bytes = ToCp932(character);
        if (c != U'?' && bytes.find('?') != std::string::npos)
            rejected += character;
        else
            kept += FromCp932(bytes);
    }
}

ConversionEvent Describe(const MozcReply& before, const MozcReply& now, WORD key)
{
    ConversionEvent event;
    if (now.result) {
        event.kind = Kind::Committed;
        SplitRepresentable(*now.result, event.text, event.rejected);
        event.made = WithoutPendingLetters(now.PreeditText());
        return event;
    }
    const int segment = now.FocusedSegment();
    if (segment >= 0) {
        const PreeditSegment& focused = now.preedit[std::size_t(segment)];
        event.candidate = focused.text;
        if (now.focusedCandidate >= 0) {
            event.index = now.focusedCandidate;
            event.count = int(now.candidates.size());
        }
        const bool sameSegment = before.Converting() && before.FocusedSegment() == segment
            && before.preedit.size() == now.preedit.size()
            && before.preedit[std::size_t(segment)].reading == focused.reading;
        event.kind =
            !before.Converting() || sameSegment ? Kind::CandidateFocused : Kind::SegmentFocused;
        event.reading = focused.reading;
        return event;
    }
    if (before.Converting() || key == VK_ESCAPE) {
        event.kind = Kind::Cancelled;
        event.text = now.PreeditText();
        return event;
    }
    const QString old = before.PreeditText();
    const QString text = now.PreeditText();
    qsizetype prefix = 0;
    while (prefix < old.size() && prefix < text.size() && old[prefix] == text[prefix])
        ++prefix;
    event.kind = Kind::Composed;
    event.made = WithoutPendingLetters(text.mid(prefix));
    if (event.made.isEmpty())
        event.removed = old.mid(prefix);
    return event;
}

int BytesOf(const QString& text)
{
    return int(ToCp932(NormalizeOutsideText(text)).size());
}

// Whether the key commits what is composed (Return; a character typed while
// converting), and it would not fit: the key is then refused before the
// converter sees it, and nothing composed is lost. Composing itself is
// never refused: it is not yet part of the text.
bool WouldOverflow(TWinControl& control, WORD key, bool printable)
{
    const MozcReply& composing = TheState().composing;
    if (key != VK_RETURN && !(printable && composing.Converting()))
        return false;
    return BytesOf(composing.PreeditText()) > control.TextRoom();
}

void Deliver(TForm* form, TWinControl& control, const QString& text)
{
    const QScopedValueRollback<bool> committing(TheState().committing, true);
    DispatchCommittedText(form, &control, text);
}

void Forget()
{
    State& state = TheState();
    state.composing = MozcReply();
    state.keys.clear();
    state.owner = nullptr;
    state.ownerWidget = nullptr;
    state.view.Hide();
}

// The converter is gone for good: what was composed goes in as it stood.
void GiveUp(TForm* form, TWinControl& control)
{
    State& state = TheState();
    const QString composed = state.composing.PreeditText();
    TWinControl* owner = state.ownerWidget ? state.owner : nullptr;
    state.on = false;
    Forget();
    Raise(control, Kind::Unavailable);
    if (owner && !composed.isEmpty())
        Deliver(form, *owner, composed);
}

// Sends a key and acts on the reply: false when the key is left to the
// control (the converter did not take it, or is gone).
bool SendAndApply(TForm* form, TWinControl& control, const std::string& name, WORD key)
{
    State& state = TheState();
    const std::optional<MozcReply> reply = Send(name);
    if (!reply) {
        GiveUp(form, control);
        return false;
    }
    const MozcReply before = state.composing;
    if (!reply->consumed && before.preedit.empty() && reply->preedit.empty())
        return false;
    state.keys.push_back(name);
    state.composing = *reply;
    state.composing.result.reset();
    const ConversionEvent event = Describe(before, *reply, key);
    if (reply->preedit.empty()) {
        state.keys.clear();
    } else if (reply->result) {
        state.keys = {name};  // what the key began after the commit
    }
    if (!reply->preedit.empty()) {
        state.owner = &control;
        state.ownerWidget = control.Widget();
        state.view.Show(control, state.composing);
    } else {
        state.owner = nullptr;
        state.ownerWidget = nullptr;
        state.view.Hide();
    }
    Raise(control, event);
    if (event.kind == Kind::Committed && !event.text.isEmpty())
        Deliver(form, control, event.text);
    return true;
}

// What was composed in a control goes in before anything else happens to
// it (another key, the focus elsewhere, conversion switched off).
void CommitComposing()
{
    State& state = TheState();
    if (!Composing())
        return;
    if (!state.ownerWidget) {
        // The control is gone: what was composed goes with it.
        if (state.helper && state.helper->Running())
            state.helper->SendKey("escape");
        Forget();
        return;
    }
    TWinControl& owner = *state.owner;
    if (WouldOverflow(owner, VK_RETURN, false)) {
        // No room: it stays composed, and the user hears why.
        Raise(owner, Kind::Refused);
        return;
    }
    SendAndApply(owner.Form(), owner, "enter", VK_RETURN);
}

void SwitchOn(TWinControl& control)
{
    State& state = TheState();
    if (!EnsureConverter()) {
        state.on = false;
        Raise(control, Kind::Unavailable);
        return;
    }
    state.on = true;
    Raise(control, Kind::SwitchedOn);
}

void SwitchOff(TWinControl& control)
{
    CommitComposing();
    TheState().on = false;
    Raise(control, Kind::SwitchedOff);
}

bool IsModifier(WORD key)
{
    return key == 0 || key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_CAPITAL;
}

}  // namespace

ConversionListener SetConversionListener(ConversionListener listener)
{
    std::swap(TheState().listener, listener);
    return listener;
}

void SetConverterProgram(const QString& program, bool checkServer)
{
    TheState().program = program;
    TheState().checkServer = checkServer;
    TheState().unavailable = false;  // another helper: worth a try
}

bool ConversionOn()
{
    return TheState().on;
}

bool InConversionCommit()
{
    return TheState().committing;
}

bool HandleConversionKey(TForm* form, TWinControl* control, const QKeyEvent& event)
{
    State& state = TheState();
    const WORD key = KeyCodeOf(event);
    const TShiftState shift = ShiftStateOf(event);
    if (!control || IsModifier(key))
        return false;
    if (!control->AcceptsConversion()) {
        // Conversion is for text; a key elsewhere (a button, a list) finds
        // what was composed committed where it was typed.
        CommitComposing();
        return false;
    }

    const bool toggle = (key == VK_KANJI && shift == 0) || (key == VK_SPACE && shift == ssCtrl);
    if (toggle || (key == VK_CONVERT && shift == 0) || (key == VK_NONCONVERT && shift == 0)) {
        const bool wantOn = toggle ? !state.on : key == VK_CONVERT;
        if (wantOn)
            SwitchOn(*control);
        else
            SwitchOff(*control);
        return true;
    }
    if (Composing() && (!state.ownerWidget || state.owner != control))
        CommitComposing();
    if (!state.on)
        return false;

    const std::string printable = PrintableKey(shift, event);
    std::string name = printable;
    if (name.empty() && Composing())
        name = MozcKeyName(key, shift);
    if (name.empty()) {
        // Any other key acts on the text with what was composed in it.
        CommitComposing();
        return Composing();
    }
    if (WouldOverflow(*control, key, !printable.empty())) {
        Raise(*control, Kind::Refused);
        return true;
    }
    return SendAndApply(form, *control, name, key);
}

void EndConversion()
{
    State& state = TheState();
    state.view.Reset();
    if (state.helper)
        state.helper->Stop();
    state.helper.reset();
    state.on = false;
    state.unavailable = false;
    state.composing = MozcReply();
    state.keys.clear();
    state.owner = nullptr;
    state.ownerWidget = nullptr;
}

}  // namespace platform
