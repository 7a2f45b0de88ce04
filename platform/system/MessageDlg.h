// The platform's message box: modal, centred on the screen, titled by its
// type, with the buttons asked for; the result is the pressed button's.
#pragma once

#include "platform/system/ModalResult.h"

#include <initializer_list>
#include <string>

namespace platform {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel };
using TMsgDlgButtons = std::initializer_list<TMsgDlgBtn>;

// text is cp932. Escape answers Cancel when there is a Cancel button, No
// when there is a No button, else the only button.
int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons);

}  // namespace platform
