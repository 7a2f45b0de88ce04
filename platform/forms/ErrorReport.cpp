#include "platform/forms/ErrorReport.h"

#include "platform/forms/MessageDlg.h"

namespace platform {

void ShowException(const std::exception& error)
{
    // Platform exceptions carry their message in code page 932.
    MessageDlg(error.what(), mtError, {mbOK});
}

}  // namespace platform
