#include "platform/forms/FocusTracker.h"

#include <QApplication>

#include "platform/forms/ErrorReport.h"
#include "platform/forms/Form.h"
#include "platform/forms/MdiClient.h"
#include "platform/forms/WinControl.h"

namespace platform {

FocusTracker::FocusTracker(QObject* parent)
    : QObject(parent)
{
    connect(qApp, &QApplication::focusChanged, this, &FocusTracker::OnFocusChanged);
}

void FocusTracker::OnFocusChanged(QWidget*, QWidget* now)
{
    TWinControl* control = ControlOf(now);
    if (!control)
        return;
    TForm* form = control->Form();
    if (!form || form->FocusedControl() == control)
        return;
    if (TForm* frame = form->MDIParent(); frame && frame->Mdi())
        frame->Mdi()->NotifyActivated(form);
    form->SetFocusedControl(control);
    Guarded([&] { control->DoEnter(); });
}

}  // namespace platform
