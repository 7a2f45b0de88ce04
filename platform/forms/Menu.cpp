#include "platform/forms/Menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <set>

#include "platform/forms/ErrorReport.h"
#include "platform/forms/MenuBar.h"
#include "platform/forms/MenuKeyboard.h"
#include "platform/system/Cp932.h"

namespace platform {

namespace {

template<class T>
std::vector<T*> DirectChildren(const QObject* parent)
{
    std::vector<T*> result;
    for (QObject* child : parent->children())
        if (auto* item = qobject_cast<T*>(child))
            result.push_back(item);
    return result;
}

QString DisplayText(const TMenuItem* item)
{
    QString text = item->CaptionText();
    const QString keys = ShortCutToText(item->ShortCut());
    if (!keys.isEmpty())
        text += QLatin1Char('\t') + keys;
    return text;
}

void SyncAction(QAction* action, const TMenuItem* item)
{
    action->setText(DisplayText(item));
    action->setEnabled(item->Enabled());
    action->setCheckable(item->Checked());
    action->setChecked(item->Checked());
}

}  // namespace

WORD MnemonicOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        const QChar next = caption[i + 1];
        if (next == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return WORD(next.toUpper().unicode());
    }
    return 0;
}

TMenuItem::TMenuItem(QWidget* parent)
    : QWidget(parent)
{
    // A component of the description, never a widget on screen.
    setVisible(false);
}

void TMenuItem::SetCaption(const std::string& caption)
{
    caption_ = caption;
    emit Changed();
}

QString TMenuItem::CaptionText() const
{
    return FromCp932(caption_);
}

void TMenuItem::SetCaptionText(const QString& caption)
{
    SetCaption(ToCp932(caption));
}

void TMenuItem::SetShortCut(TShortCut shortCut)
{
    shortCut_ = shortCut;
    emit Changed();
}

QString TMenuItem::ShortCutText() const
{
    return ShortCutToText(shortCut_);
}

void TMenuItem::SetShortCutText(const QString& text)
{
    SetShortCut(ShortCutFromText(text));
}

void TMenuItem::SetEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    emit Changed();
}

void TMenuItem::SetChecked(bool checked)
{
    if (checked_ == checked)
        return;
    checked_ = checked;
    emit Changed();
}

std::vector<TMenuItem*> TMenuItem::Items() const
{
    return DirectChildren<TMenuItem>(this);
}

void TMenuItem::Click()
{
    emit OnClick();
}

TMainMenu::TMainMenu(QWidget* parent)
    : QWidget(parent)
{
    setVisible(false);
}

std::vector<TMenuItem*> TMainMenu::Items() const
{
    return DirectChildren<TMenuItem>(this);
}

std::vector<TMenuItem*> MergeMenus(const TMainMenu* frame, const TMainMenu* child)
{
    std::vector<TMenuItem*> frameItems = frame ? frame->Items() : std::vector<TMenuItem*> {};
    std::vector<TMenuItem*> childItems = child ? child->Items() : std::vector<TMenuItem*> {};
    std::set<int> groups;
    for (const TMenuItem* item : frameItems)
        groups.insert(item->GroupIndex());
    for (const TMenuItem* item : childItems)
        groups.insert(item->GroupIndex());

    std::vector<TMenuItem*> merged;
    for (int group : groups) {
        const auto inGroup = [group](const TMenuItem* item) { return item->GroupIndex() == group; };
        const bool childHasGroup = std::any_of(childItems.begin(), childItems.end(), inGroup);
        for (TMenuItem* item : childHasGroup ? childItems : frameItems)
            if (inGroup(item))
                merged.push_back(item);
    }
    return merged;
}

bool DispatchShortCut(const std::vector<TMenuItem*>& titles, TShortCut shortCut)
{
    if (shortCut == 0)
        return false;
    for (TMenuItem* title : titles) {
        if (title->ShortCut() == shortCut) {
            Guarded([&] { title->Click(); });
            return true;
        }
        for (TMenuItem* item : title->Items()) {
            if (item->IsSeparator() || item->ShortCut() != shortCut)
                continue;
            // The first item with the key decides: disabled now, or disabled
            // by its title's click, it leaves the key to the focused control.
            if (!item->Enabled())
                return false;
            QPointer<TMenuItem> guard(item);
            Guarded([&] { title->Click(); });
            if (!guard || !item->Enabled())
                return false;
            Guarded([&] { item->Click(); });
            return true;
        }
    }
    return false;
}

MenuBarView::MenuBarView(QMenuBar* bar)
    : QObject(bar)
    , bar_(bar)
    , keyboard_(new MenuKeyboard(this))
{ }

QAction* MenuBarView::ActionOf(const TMenuItem* item) const
{
    for (const auto& [shown, action] : actions_)
        if (shown == item)
            return action;
    return nullptr;
}

void MenuBarView::Show(const std::vector<TMenuItem*>& titles)
{
    keyboard_->Leave();
    for (QAction* action : bar_->actions()) {
        bar_->removeAction(action);
        if (QMenu* menu = action->menu())
            menu->deleteLater();
        else
            action->deleteLater();
    }
    titles_ = titles;
    actions_.clear();
    for (TMenuItem* title : titles)
        AddItem(bar_, title);
}

QAction* MenuBarView::AddItem(QWidget* container, TMenuItem* item)
{
    const std::vector<TMenuItem*> items = item->Items();
    QAction* action = nullptr;
    if (items.empty()) {
        if (item->IsSeparator()) {
            action = new QAction(container);
            action->setSeparator(true);
        } else {
            action = new QAction(container);
            SyncAction(action, item);
            QPointer<TMenuItem> target(item);
            connect(action, &QAction::triggered, this, [target] {
                if (target && target->Enabled())
                    Guarded([&] { target->Click(); });
            });
        }
        container->addAction(action);
    } else {
        auto* menu = new QMenu(item->CaptionText(), container);
        menu->setStyle(MenuStyle());
        action = menu->menuAction();
        QPointer<TMenuItem> target(item);
        // Opening a menu clicks its title (an Edit menu refreshes its items).
        connect(menu, &QMenu::aboutToShow, this, [target] {
            if (target)
                Guarded([&] { target->Click(); });
        });
        keyboard_->Watch(menu, item);
        for (TMenuItem* child : items)
            AddItem(menu, child);
        container->addAction(action);
        action->setEnabled(item->Enabled());
    }
    actions_.emplace_back(item, action);
    connect(item, &TMenuItem::Changed, action, [action, item] {
        if (action->menu()) {
            action->setText(item->CaptionText());
            action->setEnabled(item->Enabled());
        } else if (!action->isSeparator()) {
            SyncAction(action, item);
        }
    });
    return action;
}

}  // namespace platform
