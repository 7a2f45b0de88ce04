#include "platform/forms/KeyPipeline.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>

#include "platform/forms/Conversion.h"
#include "platform/forms/ErrorReport.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/MenuKeyboard.h"
#include "platform/forms/WinControl.h"
#include "platform/system/Cp932.h"

namespace platform {

namespace {

int g_characterRemovals = 0;

bool IsArrow(WORD key)
{
    return key >= VK_LEFT && key <= VK_DOWN;
}

// A modal form elsewhere takes the menu keys away from this form.
bool MenusBlocked(TForm* form)
{
    QWidget* modal = ModalForm();
    if (!modal)
        modal = QApplication::activeModalWidget();
    return modal && modal != form->window();
}

// The keyboard's way through the menus of the bar that takes this form's
// keys; nullptr while a modal form elsewhere has the keys.
MenuKeyboard* MenusOf(TForm* form)
{
    TForm* barForm = form->IsMDIChild() ? form->MDIParent() : form;
    if (!barForm || MenusBlocked(form) || !barForm->MenuView())
        return nullptr;
    return &barForm->MenuView()->Keyboard();
}

// The menus while they are active, else menu shortcuts, the MDI keys, menu
// mnemonics and F10. True when consumed.
bool HandleMenuKeys(TForm* form, WORD key, TShiftState shift)
{
    TForm* barForm = form->IsMDIChild() ? form->MDIParent() : form;
    if (!barForm || MenusBlocked(form))
        return false;
    MenuKeyboard* menus = barForm->MenuView() ? &barForm->MenuView()->Keyboard() : nullptr;
    if (menus) {
        menus->NoteKeyPressed(key);
        if (menus->Active())
            return menus->KeyPressed(key, shift);
    }
    if (key == 0)
        return false;
    if (DispatchShortCut(barForm->MenuTitles(), ShortCut(key, shift)))
        return true;
    if (barForm->IsMDIForm()) {
        if (key == VK_F4 && shift == ssCtrl) {
            if (TForm* child = barForm->ActiveMDIChild())
                child->Close();
            return true;
        }
        if (key == VK_F6 && (shift == ssCtrl || shift == (ssCtrl | ssShift))) {
            if (shift & ssShift)
                barForm->Previous();
            else
                barForm->Next();
            return true;
        }
    }
    if (key == VK_F4 && shift == ssAlt) {
        barForm->Close();
        return true;
    }
    return menus && menus->KeyPressed(key, shift);
}

// Tab, arrows, Return and Escape for a control that does not want them.
bool HandleDialogKey(TForm* form, TWinControl* control, WORD key, TShiftState shift)
{
    if (key == VK_TAB && (shift & (ssCtrl | ssAlt)) == 0) {
        form->SelectNext(control, !(shift & ssShift));
        return true;
    }
    if (IsArrow(key)) {
        form->SelectNext(control, key == VK_RIGHT || key == VK_DOWN);
        return true;
    }
    if (key == VK_RETURN) {
        TWinControl* button = control->IsButton() ? control : form->DefaultButton();
        if (!button)
            return false;
        button->Click();
        return true;
    }
    if (key == VK_ESCAPE) {
        TWinControl* button = form->CancelButton();
        if (!button)
            return false;
        button->Click();
        return true;
    }
    return false;
}

void DeliverChar(TForm* form, TWinControl* control, TChar ch)
{
    QPointer<QWidget> alive(control->Widget());
    if (form->KeyPreview())
        form->KeyPress(ch);
    if (ch != 0 && alive)
        control->KeyPress(ch);
    if (ch != 0 && alive)
        control->StandardKeyPress(ch);
}

}  // namespace

void DispatchKey(TForm* form, QWidget* target, const QKeyEvent& event)
{
    WORD key = KeyCodeOf(event);
    const TShiftState shift = ShiftStateOf(event);
    QPointer<TForm> formAlive(form);

    // Kana-kanji conversion first: Return, Escape and the arrows choose and
    // commit what is composed. Not while the menus have the keys.
    MenuKeyboard* menus = MenusOf(form);
    if (!(menus && menus->Active()) && HandleConversionKey(form, ControlOf(target), event))
        return;
    if (!formAlive)
        return;
    if (HandleMenuKeys(form, key, shift))
        return;
    TWinControl* control = ControlOf(target);
    if (!control || !formAlive)
        return;
    QPointer<QWidget> alive(control->Widget());

    if (key != 0 && !control->WantsKey(key, shift) && HandleDialogKey(form, control, key, shift))
        return;

    const int modalRunsBefore = ModalRunsEnded();
    const int removalsBefore = g_characterRemovals;
    if (form->KeyPreview())
        form->KeyDown(key, shift);
    if (key != 0 && alive)
        control->KeyDown(key, shift);
    if (key != 0 && alive)
        control->StandardKeyDown(key, shift, event);
    if (ModalRunsEnded() != modalRunsBefore || !alive || !formAlive)
        return;
    // A key that ended the form's modal run (its result is set; the run
    // returns once this event is done) makes no character either.
    if (form->InModalRun() && form->ModalResult() != 0)
        return;
    if (g_characterRemovals != removalsBefore)
        return;

    for (TChar ch : CharsOf(event)) {
        if (!alive || !formAlive)
            return;
        DeliverChar(form, control, ch);
    }
}

void DispatchCommittedText(TForm* form, TWinControl* control, const QString& text)
{
    QPointer<QWidget> alive(control->Widget());
    QPointer<TForm> formAlive(form);
    for (QChar c : NormalizeOutsideText(text)) {
        if (!alive || !formAlive)
            return;
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            continue;
        DeliverChar(form, control, CharFromBytes(ToCp932Lossless(QString(c))));
    }
}

void RemoveKeyCharacters()
{
    ++g_characterRemovals;
}

KeyPipeline::KeyPipeline(QObject* parent)
    : QObject(parent)
{ }

bool KeyPipeline::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::InputMethod
        && type != QEvent::KeyRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWidgetType())
        return false;
    // A menu bar that has the focus (Qt's own navigation) keeps Qt's
    // handling; the platform's menu keys never give it the focus.
    if (qobject_cast<QMenuBar*>(widget))
        return false;
    TForm* form = FormOf(widget);
    if (!form)
        return false;

    if (type == QEvent::KeyRelease) {
        // Only Alt released alone matters here (it selects the bar); the
        // controls take releases as Qt gives them.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (MenuKeyboard* menus = MenusOf(form); menus && !key->isAutoRepeat())
            menus->KeyReleased(KeyCodeOf(*key));
        return false;
    }
    if (type == QEvent::ShortcutOverride) {
        // Keep Qt's shortcuts (and its widgets' claims on keys) out of the
        // platform's forms: every key arrives here as a key press.
        event->accept();
        return true;
    }
    if (type == QEvent::InputMethod) {
        auto* input = static_cast<QInputMethodEvent*>(event);
        TWinControl* control = ControlOf(widget);
        if (!control || input->commitString().isEmpty())
            return false;
        // While the menus have the keys, no text goes into a document.
        if (MenuKeyboard* menus = MenusOf(form); menus && menus->Active())
            return true;
        const QString committed = input->commitString();
        // The preedit part still goes to the widget, without the commit.
        QInputMethodEvent rest(input->preeditString(), input->attributes());
        QCoreApplication::sendEvent(widget, &rest);
        Guarded([&] { DispatchCommittedText(form, control, committed); });
        return true;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    Guarded([&] { DispatchKey(form, widget, *key); });
    return true;
}

}  // namespace platform
