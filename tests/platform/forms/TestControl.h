// A bare windowed control for the forms tests: it records what the key
// pipeline hands it and takes the arrows, as an edit does.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/WinControl.h"

// Gives the forms tests a control, a menu item builder and a form that need no form description.
// TestControl appends one line to log for each focus, key or mouse call it receives, so a test can
// check which stages a key reached and in what order. AddItem builds one menu item under a given
// parent. TestForm puts a menu and, unless it is an MDI frame, two such controls on a form, and
// leaves it to the test to call Load.
class TestControl : public QWidget, public platform::TWinControl
{
public:
    explicit TestControl(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        // Strong focus lets the control take the focus both by Tab and by a click.
        setFocusPolicy(Qt::StrongFocus);
    }

    QWidget* Widget() override { return this; }
    void DoEnter() override { log.push_back("enter " + objectName().toStdString()); }
    void KeyDown(platform::WORD& Key, platform::TShiftState) override
    {
        log.push_back("keydown " + std::to_string(Key));
        // Key is a reference, so setting it to 0 tells the caller that the key is used up. The key
        // is logged first and so shows up even when swallowed. With swallow left at 0 no key is
        // changed.
        if (Key == swallow)
            Key = 0;
    }
    void KeyPress(platform::TChar& Key) override
    {
        log.push_back("keypress " + std::to_string(Key));
    }
    bool WantsKey(platform::WORD Key, platform::TShiftState) const override
    {
        // The four arrow codes are consecutive, from left through up and right to down, so a range
        // check covers exactly them.
        return Key >= platform::VK_LEFT && Key <= platform::VK_DOWN;
    }
    void StandardKeyDown(platform::WORD Key, platform::TShiftState, const QKeyEvent&) override
    {
        log.push_back("standard " + std::to_string(Key));
    }
    void StandardKeyPress(platform::TChar Key) override
    {
        log.push_back("char " + std::to_string(Key));
    }

    std::vector<std::string> log;
    platform::WORD swallow = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { log.push_back("mouse"); }
    void RaiseEnter() override { }
    void RaiseKeyDown(platform::WORD&, platform::TShiftState) override { }
    void RaiseKeyPress(platform::TChar&) override { }
};

// Builds a menu item in code as a form description would.
inline platform::TMenuItem* AddItem(QWidget* parent, const char* name, const QString& caption,
                                    const QString& shortCut = {}, int group = 0)
{
    // The parent decides the item's place: a main menu makes it a title, another item makes it an
    // entry below that one.
    auto* item = new platform::TMenuItem(parent);
    item->setObjectName(QLatin1String(name));
    item->SetCaptionText(caption);
    item->SetShortCutText(shortCut);
    item->SetGroupIndex(group);
    return item;
}

// A form whose description is made in code: a menu and two controls.
class TestForm : public platform::TForm
{
public:
    explicit TestForm(bool mdiFrame = false, bool mdiChild = false)
    {
        if (mdiFrame)
            SetFormStyleText(QStringLiteral("fsMDIForm"));
        if (mdiChild) {
            SetFormStyleText(QStringLiteral("fsMDIChild"));
            SetVisibleByDescription(true);
        }
        menu = new platform::TMainMenu(this);
        // An MDI frame gets no controls, so first and second stay null there and must not be used.
        if (!mdiFrame) {
            first = new TestControl(this);
            first->setObjectName(QStringLiteral("first"));
            second = new TestControl(this);
            second->setObjectName(QStringLiteral("second"));
            // Moved down so that it does not lie on top of first, which stays at the origin.
            second->move(0, 40);
        }
    }
    // The constructor does not call Loaded, so a test can still change the form or fill the menu
    // before this.
    void Load() { Loaded(); }

    platform::TMainMenu* menu;
    TestControl* first = nullptr;
    TestControl* second = nullptr;
};
