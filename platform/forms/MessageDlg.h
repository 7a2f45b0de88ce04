// The platform's message box: modal, centred on the screen, titled by its
// type, with the buttons asked for; the result is the pressed button's. It
// talks: its text is said as it opens, then the focused button's caption,
// and each button's caption as the focus moves to it (DialogSpeech).
#pragma once

#include "platform/system/ModalResult.h"

#include <initializer_list>
#include <string>

namespace platform {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel };

// A set of buttons, written {mbYes, mbNo}; the box shows them in this
// enumeration's order, whatever the order written.
class TMsgDlgButtons
{
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons)
    {
        for (TMsgDlgBtn button : buttons)
            bits_ |= Bit(button);
    }
    constexpr bool Contains(TMsgDlgBtn button) const { return (bits_ & Bit(button)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }

private:
    static constexpr unsigned Bit(TMsgDlgBtn button) { return 1u << static_cast<unsigned>(button); }
    unsigned bits_ = 0;
};

// Whether the box says its text: not when the caller has just said the
// message in words of its own (a question asked aloud before its box).
enum class BoxSpeech { SayText, TextAlreadySaid };

// text is cp932. Escape answers Cancel when there is a Cancel button, No
// when there is a No button, else the only button. An empty set shows OK.
int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
               BoxSpeech speech = BoxSpeech::SayText);

}  // namespace platform
