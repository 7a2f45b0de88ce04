// Main menus as form descriptions hold them: a TMainMenu with title items,
// each title with its items. Items are hidden components of their form; the
// bar the user sees is built from them (MenuBarView) and merged by group
// index for MDI frames. Shortcuts are dispatched here, not by Qt.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/forms/Keys.h"

class QAction;
class QMenuBar;

namespace platform {

class MenuKeyboard;

class TMenuItem : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ CaptionText WRITE SetCaptionText)
    Q_PROPERTY(QString ShortCut READ ShortCutText WRITE SetShortCutText)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)

public:
    explicit TMenuItem(QWidget* parent = nullptr);

    const std::string& Caption() const { return caption_; }  // code page 932
    void SetCaption(const std::string& caption);
    QString CaptionText() const;
    void SetCaptionText(const QString& caption);

    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut shortCut);
    QString ShortCutText() const;
    void SetShortCutText(const QString& text);

    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index) { groupIndex_ = index; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool IsSeparator() const { return caption_ == "-"; }

    // The items of a title, in description order.
    std::vector<TMenuItem*> Items() const;
    int Count() const { return int(Items().size()); }

    // Runs OnClick (a title's click also runs when its menu opens).
    void Click();

signals:
    void OnClick();
    void Changed();

private:
    std::string caption_;
    TShortCut shortCut_ = 0;
    int groupIndex_ = 0;
    bool enabled_ = true;
    bool checked_ = false;
};

class TMainMenu : public QWidget
{
    Q_OBJECT

public:
    explicit TMainMenu(QWidget* parent = nullptr);
    std::vector<TMenuItem*> Items() const;
};

// The titles on the bar while `child` is merged into `frame`: for each group
// index, the child's titles when it has that group, else the frame's.
std::vector<TMenuItem*> MergeMenus(const TMainMenu* frame, const TMainMenu* child);

// Searches the titles in order, each title before its items. Returns true
// when the key was consumed.
bool DispatchShortCut(const std::vector<TMenuItem*>& titles, TShortCut shortCut);

// The mnemonic of a caption: the upper-cased character after a single "&"
// ('A'..'Z', '0'..'9' and others), 0 for none.
WORD MnemonicOf(const QString& caption);

// Shows a list of titles in a QMenuBar and keeps it in step with the items'
// captions, enabled and checked states. Opening a menu clicks its title.
// The keyboard's way through the bar is its MenuKeyboard.
class MenuBarView : public QObject
{
    Q_OBJECT

public:
    explicit MenuBarView(QMenuBar* bar);
    void Show(const std::vector<TMenuItem*>& titles);
    const std::vector<TMenuItem*>& Titles() const { return titles_; }
    QMenuBar* Bar() const { return bar_; }
    // The action that shows a title or an item on the bar; nullptr for one
    // that is not shown.
    QAction* ActionOf(const TMenuItem* item) const;
    MenuKeyboard& Keyboard() const { return *keyboard_; }

private:
    QAction* AddItem(QWidget* menu, TMenuItem* item);

    QMenuBar* bar_;
    MenuKeyboard* keyboard_;
    std::vector<TMenuItem*> titles_;
    std::vector<std::pair<QPointer<TMenuItem>, QAction*>> actions_;
};

}  // namespace platform
