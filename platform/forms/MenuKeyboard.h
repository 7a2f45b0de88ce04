// Menus by keyboard as on Windows, over one form's bar. Alt and a letter
// opens a menu with its first enabled item highlighted; F10, or Alt pressed
// and released alone, selects the bar with its first title highlighted and no
// menu open. While the bar or a menu is active every key acts on the menus
// only, so no shortcut runs; each new highlight is said with the menu voice.
#pragma once

#include <QObject>
#include <QPointer>

#include "platform/forms/Keys.h"

class QMenu;

namespace platform {

class MenuBarView;
class TMenuItem;

class MenuKeyboard : public QObject
{
    Q_OBJECT

public:
    explicit MenuKeyboard(MenuBarView* view);

    // The bar is selected or one of its menus is open.
    bool Active() const { return state_ != Off; }
    // Every key pressed in the bar's form comes here first, to tell Alt
    // pressed alone from Alt with another key.
    void NoteKeyPressed(WORD key);
    // A key pressed in the bar's form, after its shortcuts while the menus
    // are not active. True when the menus took it; always while active.
    bool KeyPressed(WORD key, TShiftState shift);
    // A key released in the bar's form: Alt alone selects or leaves the bar.
    void KeyReleased(WORD key);
    // Takes the keys of a menu of the bar and follows its opening and closing
    // (the mouse opens and closes menus too).
    void Watch(QMenu* menu, TMenuItem* title);
    // Leaves the menus without a word.
    void Leave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum State { Off, Bar, Open };

    void MenuKeyPressed(WORD key, TShiftState shift);
    void BarKeyPressed(WORD key, TShiftState shift);
    bool OpenByMnemonic(WORD key);
    void SelectTitle(int index, bool say);
    void OpenTitle(int index, bool sayTitle);
    void Highlight(TMenuItem* item);
    void MoveInMenu(int step);
    void Run(TMenuItem* item);
    void RunTitle(TMenuItem* title);
    void CloseMenu();
    void SetState(State state);
    int TitleCount() const;
    TMenuItem* Title(int index) const;
    int Adjacent(int step) const;

    MenuBarView* view_;
    State state_ = Off;
    int title_ = -1;
    QPointer<TMenuItem> item_;
    QPointer<QMenu> menu_;
    bool altAlone_ = false;
    bool opening_ = false;
    bool closing_ = false;
};

}  // namespace platform
