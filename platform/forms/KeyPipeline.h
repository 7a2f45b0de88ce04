// The platform's key handling for its forms. Every key delivered to a widget
// on a TForm goes, in order, through: the menus, which take every key while
// the bar or a menu is active; the menu shortcuts of the form's bar, the MDI
// keys, Alt with a menu's letter and F10; the dialog keys (Tab, arrows,
// Return, Escape) for a key the focused control does not want; the form's
// KeyDown (KeyPreview) and the control's KeyDown; the control's standard
// handling while the key is still set; then, for each character the key
// makes, KeyPress and the standard character handling. Qt's own dialogs keep
// Qt's handling.
#pragma once

#include <QObject>

class QKeyEvent;
class QInputMethodEvent;
class QWidget;

namespace platform {

class TForm;
class TWinControl;

class KeyPipeline : public QObject
{
    Q_OBJECT

public:
    explicit KeyPipeline(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// One key through the pipeline, as if it had been pressed in `target`.
void DispatchKey(TForm* form, QWidget* target, const QKeyEvent& event);
// Text committed by an input method: one KeyPress per character.
void DispatchCommittedText(TForm* form, TWinControl* control, const QString& text);

// Called while a key is handled (in a KeyDown): the key makes no character,
// as when a program takes the key's character messages out of the queue.
void RemoveKeyCharacters();

}  // namespace platform
