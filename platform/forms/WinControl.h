// The event model every windowed control of the platform follows. A control
// is a Qt widget that also derives from TWinControl; the key pipeline
// (KeyPipeline.cpp) drives these hooks in this order:
//   dialog keys -> KeyDown -> standard key handling (if Key is still set)
//   -> KeyPress -> standard character handling (if the character is still set).
#pragma once

#include <QRect>
#include <QWidget>

#include <climits>

#include "platform/forms/Keys.h"

namespace platform {

class TForm;

class TWinControl
{
public:
    virtual ~TWinControl() = default;

    virtual QWidget* Widget() = 0;
    const QWidget* Widget() const { return const_cast<TWinControl*>(this)->Widget(); }

    // The form the control sits on (the nearest TForm ancestor).
    TForm* Form() const;

    // Runs when the control becomes the focused control of its form, and only
    // then. The inherited part raises OnEnter.
    virtual void DoEnter() { RaiseEnter(); }

    // Before the standard handling. The inherited part raises OnKeyDown and
    // does nothing else; setting Key to 0 swallows the key.
    virtual void KeyDown(WORD& Key, TShiftState Shift) { RaiseKeyDown(Key, Shift); }
    // For every character. The inherited part raises OnKeyPress; setting
    // Key to 0 keeps the character from the standard handling.
    virtual void KeyPress(TChar& Key) { RaiseKeyPress(Key); }

    // Which keys the control handles itself rather than leaving them to the
    // form's dialog keys (Tab, arrows, Return, Escape).
    virtual bool WantsKey(WORD Key, TShiftState Shift) const = 0;

    // The control's standard handling of a key that is still set after
    // KeyDown (caret movement, selection, Delete) and of a character.
    virtual void StandardKeyDown(WORD Key, TShiftState Shift, const QKeyEvent& event) = 0;
    virtual void StandardKeyPress(TChar Key) = 0;

    // Text controls: whether kana-kanji conversion composes in them, how
    // many bytes may still go in (what replacing the selection leaves), and
    // the caret's rectangle in the widget, where the composed text shows.
    virtual bool AcceptsConversion() const { return false; }
    virtual int TextRoom() const { return INT_MAX; }
    virtual QRect CaretRect() const { return {}; }

    // Push buttons: the button the dialog keys click.
    virtual bool IsButton() const { return false; }
    virtual void Click() { }
    // A button that Return clicks when the focus is on no button, and the
    // one Escape clicks.
    virtual bool IsDefault() const { return false; }
    virtual bool IsCancel() const { return false; }

protected:
    // Event raisers, implemented by each control as Qt signals.
    virtual void RaiseEnter() = 0;
    virtual void RaiseKeyDown(WORD& Key, TShiftState Shift) = 0;
    virtual void RaiseKeyPress(TChar& Key) = 0;
};

// The platform control that owns a widget (the widget itself or an ancestor
// within the same window), or nullptr.
TWinControl* ControlOf(QWidget* widget);

}  // namespace platform
