/*
 * Turns key codes into moves over the menu bar with three states: Off, Bar and Open. While Off or
 * Bar, keys come in through KeyPressed and KeyReleased; an open menu is a popup that gets the keys
 * itself, so eventFilter takes them from it and passes them to MenuKeyPressed. SelectTitle,
 * OpenTitle and Leave change the state for the keyboard, and the handlers set up in Watch follow
 * menus that Qt opens or closes. title_, item_ and menu_ describe one position and must change
 * together with state_. opening_ and closing_ keep those handlers quiet while this class itself
 * moves a menu.
 */
#include "platform/forms/MenuKeyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>

#include "platform/forms/ErrorReport.h"
#include "platform/forms/Menu.h"
#include "platform/forms/MenuBar.h"
#include "platform/forms/MenuSpeech.h"
#include "platform/forms/Voice.h"

namespace platform {

namespace {

// Key codes of letters and digits equal their upper-case characters, so such a key can be compared
// directly with the result of MnemonicOf.
bool IsMnemonicKey(WORD key)
{
    return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

// The items the arrows stop at: all but the separators, disabled ones too.
std::vector<TMenuItem*> Stops(const TMenuItem* title)
{
    std::vector<TMenuItem*> stops;
    for (TMenuItem* item : title->Items())
        if (!item->IsSeparator())
            stops.push_back(item);
    return stops;
}

}  // namespace

MenuKeyboard::MenuKeyboard(MenuBarView* view)
    : QObject(view)
    , view_(view)
{ }

int MenuKeyboard::TitleCount() const
{
    return int(view_->Titles().size());
}

// Gives nullptr for an index out of range, which includes the -1 that title_ holds while Off and
// that Adjacent returns for an empty bar.
TMenuItem* MenuKeyboard::Title(int index) const
{
    if (index < 0 || index >= TitleCount())
        return nullptr;
    return view_->Titles()[size_t(index)];
}

int MenuKeyboard::Adjacent(int step) const
{
    const int count = TitleCount();
    // Adding count before the remainder keeps a step to the left from going negative: with 3
    // titles, from 0 by -1 gives (0 - 1 + 3) % 3 = 2, and from 2 by 1 gives 0.
    return count == 0 ? -1 : (title_ + step + count) % count;
}

void MenuKeyboard::NoteKeyPressed(WORD key)
{
    // Any other key clears the mark, so in Alt down, F down, Alt up the release no longer counts
    // as Alt alone. This must run for a key before the key is handled.
    altAlone_ = key == VK_MENU;
}

bool MenuKeyboard::KeyPressed(WORD key, TShiftState shift)
{
    switch (state_) {
    case Bar:
        BarKeyPressed(key, shift);
        return true;
    case Open:
        MenuKeyPressed(key, shift);
        return true;
    case Off:
        break;
    }
    // Alt must be the only modifier here: Alt+Shift+F is left to the caller. So is Alt with a
    // letter that no enabled title has, as OpenByMnemonic then returns false.
    if (shift == ssAlt && IsMnemonicKey(key))
        return OpenByMnemonic(key);
    if (key == VK_F10 && shift == 0 && TitleCount() > 0) {
        SelectTitle(0, true);
        return true;
    }
    return false;
}

void MenuKeyboard::KeyReleased(WORD key)
{
    if (key != VK_MENU || !altAlone_)
        return;
    // The mark is used up before the mouse test, so a release of Alt with a mouse button held does
    // nothing, then or later.
    altAlone_ = false;
    if (QApplication::mouseButtons() != Qt::NoButton)
        return;
    if (state_ == Off) {
        if (TitleCount() > 0)
            SelectTitle(0, true);
    } else {
        Leave();
    }
}

void MenuKeyboard::BarKeyPressed(WORD key, TShiftState shift)
{
    TMenuItem* title = Title(title_);
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        SelectTitle(Adjacent(key == VK_RIGHT ? 1 : -1), true);
        return;
    case VK_DOWN:
    case VK_UP:
        // The title was already said when the bar came to it, so only the item highlighted by the
        // opening is said.
        OpenTitle(title_, false);
        return;
    case VK_RETURN:
        if (title && title->Items().empty())
            RunTitle(title);
        else
            OpenTitle(title_, false);
        return;
    case VK_ESCAPE:
        // The user cannot see that the keys are the document's again.
        Leave();
        Say(MenusClosedUtterance());
        return;
    case VK_F10:
        Leave();
        return;
    default:
        break;
    }
    // Alt and Shift are let through because the letter may be typed with either held; a
    // combination with Ctrl is swallowed without effect.
    if (IsMnemonicKey(key) && (shift & ~(ssAlt | ssShift)) == 0)
        OpenByMnemonic(key);
}

void MenuKeyboard::MenuKeyPressed(WORD key, TShiftState shift)
{
    switch (key) {
    case VK_DOWN:
        MoveInMenu(1);
        return;
    case VK_UP:
        MoveInMenu(-1);
        return;
    case VK_HOME:
    case VK_END: {
        const std::vector<TMenuItem*> stops = Stops(Title(title_));
        if (!stops.empty())
            Highlight(key == VK_HOME ? stops.front() : stops.back());
        return;
    }
    case VK_RETURN:
        Run(item_);
        return;
    case VK_ESCAPE:
        // Back to the bar, the menu's title still highlighted and said: the
        // bar still has the keys.
        SelectTitle(title_, true);
        return;
    case VK_LEFT:
    case VK_RIGHT:
        // Moving sideways wraps around the bar. If the neighbour is a plain command or disabled,
        // OpenTitle only highlights it and the state falls back to Bar.
        OpenTitle(Adjacent(key == VK_RIGHT ? 1 : -1), true);
        return;
    case VK_F10:
        Leave();
        return;
    default:
        break;
    }
    if (!IsMnemonicKey(key) || (shift & ~(ssAlt | ssShift)) != 0)
        return;
    // The open menu's own items come before the bar's titles. The first match ends the search even
    // when it is disabled: Run then does nothing and the menu stays open.
    for (TMenuItem* item : Stops(Title(title_))) {
        if (MnemonicOf(item->CaptionText()) == key) {
            Run(item);
            return;
        }
    }
    // Without Alt an unmatched letter is dropped; with Alt it may still switch to another title's
    // menu.
    if (shift & ssAlt)
        OpenByMnemonic(key);
}

bool MenuKeyboard::OpenByMnemonic(WORD key)
{
    for (int i = 0; i < TitleCount(); ++i) {
        TMenuItem* title = Title(i);
        // Disabled titles are passed over, so a later enabled title with the same mnemonic can
        // still answer.
        if (!title->Enabled() || MnemonicOf(title->CaptionText()) != key)
            continue;
        if (title->Items().empty())
            RunTitle(title);
        else
            OpenTitle(i, true);
        return true;
    }
    return false;
}

void MenuKeyboard::SelectTitle(int index, bool say)
{
    TMenuItem* title = Title(index);
    if (!title)
        return;
    // Closing comes first, while menu_ still names the open menu. Coming from Open, this is what
    // takes the popup down before the bar is highlighted.
    CloseMenu();
    title_ = index;
    item_ = nullptr;
    SetState(Bar);
    if (auto* bar = qobject_cast<MenuBar*>(view_->Bar()))
        bar->SetHighlighted(view_->ActionOf(title));
    if (say)
        Say(MenuTitleUtterance(*title));
}

void MenuKeyboard::OpenTitle(int index, bool sayTitle)
{
    TMenuItem* title = Title(index);
    if (!title)
        return;
    QAction* action = view_->ActionOf(title);
    if (!action || !action->menu() || !title->Enabled()) {
        // A command on the bar, or a disabled menu: highlighted, not opened.
        SelectTitle(index, sayTitle);
        return;
    }
    CloseMenu();
    title_ = index;
    item_ = nullptr;
    if (auto* bar = qobject_cast<MenuBar*>(view_->Bar()))
        bar->SetHighlighted(nullptr);
    // Opening the menu runs its title's click, which may change the items'
    // states; the first enabled item is looked for after it.
    QPointer<TMenuItem> alive(title);
    // Showing the new menu makes Qt send aboutToShow within this call. The flag stops the handler
    // in Watch from taking it for an opening by the mouse.
    opening_ = true;
    view_->Bar()->setActiveAction(action);
    opening_ = false;
    // The title's click may have destroyed the title, or the menu may not have stayed open. The
    // hide handler ignores closings during the opening, so the state is cleared here instead.
    if (!alive || !action->menu()->isVisible()) {
        Leave();
        return;
    }
    menu_ = action->menu();
    SetState(Open);
    if (sayTitle)
        Say(MenuTitleUtterance(*title));
    const std::vector<TMenuItem*> stops = Stops(title);
    const auto first = std::find_if(stops.begin(), stops.end(),
                                    [](const TMenuItem* item) { return item->Enabled(); });
    // With no enabled item nothing is highlighted and item_ stays null; the arrows then start from
    // an end of the menu.
    if (first != stops.end())
        Highlight(*first);
}

void MenuKeyboard::Highlight(TMenuItem* item)
{
    item_ = item;
    if (menu_)
        menu_->setActiveAction(view_->ActionOf(item));
    Say(MenuItemUtterance(*item));
}

void MenuKeyboard::MoveInMenu(int step)
{
    const std::vector<TMenuItem*> stops = Stops(Title(title_));
    if (stops.empty())
        return;
    // item_ is null after an opening by the mouse, and is then not found: Down starts at the first
    // stop and Up at the last. Otherwise the move wraps: with 4 stops, from 3 by 1 gives (3 + 1 +
    // 4) % 4 = 0.
    const auto at = std::find(stops.begin(), stops.end(), item_.data());
    const int count = int(stops.size());
    int next;
    if (at == stops.end())
        next = step > 0 ? 0 : count - 1;
    else
        next = (int(at - stops.begin()) + step + count) % count;
    Highlight(stops[size_t(next)]);
}

// Return with nothing highlighted arrives here as a null item and leaves the menu open, as a
// disabled item does.
void MenuKeyboard::Run(TMenuItem* item)
{
    if (!item || !item->Enabled())
        return;
    // The menus close before the command runs, which may open a dialog.
    QPointer<TMenuItem> alive(item);
    Leave();
    // Tested again because closing the menus runs other handlers, which may destroy or disable the
    // item.
    if (alive && alive->Enabled())
        Guarded([&] { alive->Click(); });
}

void MenuKeyboard::RunTitle(TMenuItem* title)
{
    QPointer<TMenuItem> alive(title);
    Leave();
    if (alive)
        Guarded([&] { alive->Click(); });
}

void MenuKeyboard::CloseMenu()
{
    // menu_ is cleared before the hide, so the aboutToHide handler no longer sees this menu as the
    // current one and does not call Leave in the middle of a switch to another title.
    QPointer<QMenu> menu = menu_;
    menu_ = nullptr;
    if (menu && menu->isVisible()) {
        closing_ = true;
        menu->hide();
        closing_ = false;
    }
}

void MenuKeyboard::Leave()
{
    CloseMenu();
    if (auto* bar = qobject_cast<MenuBar*>(view_->Bar()))
        bar->SetHighlighted(nullptr);
    title_ = -1;
    item_ = nullptr;
    SetState(Off);
}

void MenuKeyboard::SetState(State state)
{
    // While the bar is selected without a menu open, a click anywhere or
    // leaving the window ends it, as an open menu's own popup does.
    if (state == Bar && state_ != Bar)
        qApp->installEventFilter(this);
    else if (state != Bar && state_ == Bar)
        qApp->removeEventFilter(this);
    // Stored last: the tests above compare the old state with the new, so the application filter
    // goes in and out only on entering or leaving Bar.
    state_ = state;
}

void MenuKeyboard::Watch(QMenu* menu, TMenuItem* title)
{
    menu->installEventFilter(this);
    QPointer<TMenuItem> target(title);
    connect(menu, &QMenu::aboutToShow, this, [this, menu, target] {
        if (opening_ || !target)
            return;
        // Opened by the mouse: the keys go on from this menu.
        const std::vector<TMenuItem*>& titles = view_->Titles();
        const auto at = std::find(titles.begin(), titles.end(), target.data());
        // The titles on the bar may have been replaced since Watch was called, so the index is
        // looked up at each opening.
        if (at == titles.end())
            return;
        if (auto* bar = qobject_cast<MenuBar*>(view_->Bar()))
            bar->SetHighlighted(nullptr);
        title_ = int(at - titles.begin());
        item_ = nullptr;
        menu_ = menu;
        SetState(Open);
    });
    connect(menu, &QMenu::aboutToHide, this, [this, menu] {
        // Closed by Qt (a click elsewhere, an item clicked): the menus end.
        if (closing_ || opening_ || menu_ != menu)
            return;
        menu_ = nullptr;
        Leave();
    });
}

bool MenuKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (qobject_cast<QMenu*>(watched) && watched == menu_) {
        // Accepting the override tells Qt to deliver the key as an ordinary key press instead of
        // starting a shortcut with it.
        if (type == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (type == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const WORD code = KeyCodeOf(*key);
            NoteKeyPressed(code);
            MenuKeyPressed(code, ShiftStateOf(*key));
            // Every press is consumed, so QMenu's own key handling never moves the highlight
            // behind item_.
            return true;
        }
        if (type == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat())
                KeyReleased(KeyCodeOf(*key));
            return true;
        }
        return false;
    }
    if (state_ == Bar) {
        // The event itself is not consumed: the click that ends the selection still reaches what
        // was clicked.
        if (type == QEvent::MouseButtonPress || type == QEvent::ApplicationDeactivate
            || (type == QEvent::WindowDeactivate && watched == view_->Bar()->window()))
            Leave();
    }
    return false;
}

}  // namespace platform
