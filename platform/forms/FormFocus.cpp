// A form's focus: its active and focused control, the tab order, and the
// buttons that Return and Escape click.
#include <set>

#include "platform/forms/Form.h"
#include "platform/forms/WinControl.h"

namespace platform {

namespace {

TWinControl* FirstInTabOrder(const TForm& form, bool (TWinControl::*test)() const)
{
    for (TWinControl* control : form.TabOrderControls())
        if ((control->*test)())
            return control;
    return nullptr;
}

}  // namespace

TForm* FormOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* form = qobject_cast<TForm*>(w))
            return form;
        if (w->isWindow())
            return nullptr;
    }
    return nullptr;
}

TWinControl* TForm::ActiveControl() const
{
    return ControlOf(activeControl_);
}

void TForm::SetActiveControl(TWinControl* control)
{
    activeControl_ = control ? control->Widget() : nullptr;
    if (control && isVisible())
        control->Widget()->setFocus(Qt::OtherFocusReason);
}

TWinControl* TForm::FocusedControl() const
{
    return ControlOf(focusedControl_);
}

void TForm::SetFocusedControl(TWinControl* control)
{
    focusedControl_ = control->Widget();
    activeControl_ = control->Widget();
}

std::vector<TWinControl*> TForm::TabOrderControls() const
{
    std::vector<TWinControl*> controls;
    std::set<TWinControl*> seen;
    QWidget* w = const_cast<TForm*>(this);
    for (int guard = 0; guard < 100000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == this)
            break;
        auto* control = dynamic_cast<TWinControl*>(w);
        if (control && control->Form() == this && w->isVisibleTo(const_cast<TForm*>(this))
            && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && seen.insert(control).second)
            controls.push_back(control);
    }
    return controls;
}

void TForm::FocusFirstControl()
{
    TWinControl* control = ActiveControl();
    if (!control) {
        const std::vector<TWinControl*> controls = TabOrderControls();
        if (!controls.empty())
            control = controls.front();
    }
    if (control)
        control->Widget()->setFocus(Qt::OtherFocusReason);
}

void TForm::SelectNext(TWinControl* from, bool forward)
{
    const std::vector<TWinControl*> controls = TabOrderControls();
    if (controls.empty())
        return;
    const int count = int(controls.size());
    int index = -1;
    for (int i = 0; i < count; ++i)
        if (controls[size_t(i)] == from)
            index = i;
    const int next = index < 0 ? 0 : (index + (forward ? 1 : count - 1)) % count;
    controls[size_t(next)]->Widget()->setFocus(forward ? Qt::TabFocusReason
                                                       : Qt::BacktabFocusReason);
}

TWinControl* TForm::DefaultButton() const
{
    return FirstInTabOrder(*this, &TWinControl::IsDefault);
}

TWinControl* TForm::CancelButton() const
{
    return FirstInTabOrder(*this, &TWinControl::IsCancel);
}

}  // namespace platform
