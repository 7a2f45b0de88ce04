// Menu merging by group index and the shortcut dispatch rule.
#include <gtest/gtest.h>

#include <QMenuBar>

#include "platform/forms/Menu.h"
#include "tests/platform/forms/TestControl.h"

using namespace platform;

namespace {

// Checks how the menu titles of a frame and a child are merged, how a key is dispatched over the
// merged titles, how shortcut texts parse and how a menu bar mirrors its items. Menus are built in
// code with AddItem, where the parent passed in makes an item a title or an entry under one.
// MergeMenus turns one or two main menus into the list of titles that both DispatchShortCut and
// MenuBarView take. EditMenu records its clicks in order, so a test can compare the whole sequence
// and not just the last click.
std::vector<std::string> Captions(const std::vector<TMenuItem*>& items)
{
    std::vector<std::string> captions;
    for (const TMenuItem* item : items)
        captions.push_back(item->CaptionText().toStdString());
    return captions;
}

TEST(MenuMerge, ChildGroupsReplaceTheFramesAndTheRestKeepGroupOrder)
{
    // The child uses groups 0, 1 and 2, so the frame's File (0) and Window (1) give way to DocFile
    // and Edit, and Read comes in at 2 although the frame has nothing there. Groups 3 and 4 exist
    // only in the frame and stay; Info and Settings share group 3 and keep the order in which they
    // were added.
    TMainMenu frame, child;
    AddItem(&frame, "FrameFile", "File", {}, 0);
    AddItem(&frame, "Window", "Window", {}, 1);
    AddItem(&frame, "Info", "Info", {}, 3);
    AddItem(&frame, "Settings", "Settings", {}, 3);
    AddItem(&frame, "About", "About", {}, 4);
    AddItem(&child, "ChildFile", "DocFile", {}, 0);
    AddItem(&child, "Edit", "Edit", {}, 1);
    AddItem(&child, "Read", "Read", {}, 2);

    EXPECT_EQ(Captions(MergeMenus(&frame, &child)),
              (std::vector<std::string> {"DocFile", "Edit", "Read", "Info", "Settings", "About"}));
    EXPECT_EQ(Captions(MergeMenus(&frame, nullptr)),
              (std::vector<std::string> {"File", "Window", "Info", "Settings", "About"}));
}

// An Edit menu as the document window has it: the title's own shortcut is
// Ctrl+A, its click refreshes the items, and Select All also says Ctrl+A.
struct EditMenu
{
    // The menu must stay the first member: members are initialised in this order, and each item
    // below needs its parent to exist already.
    TMainMenu menu;
    TMenuItem* title = AddItem(&menu, "Edit", "Edit", "Ctrl+A", 1);
    TMenuItem* del = AddItem(title, "Delete", "Delete", "Del");
    TMenuItem* selectAll = AddItem(title, "SelectAll", "Select all", "Ctrl+A");
    TMenuItem* other = AddItem(&menu, "Other", "Other", {}, 2);
    // A second item on Del, under a later title. No case expects its click, which shows that the
    // search ends at the first item with the key even when that item is disabled.
    TMenuItem* otherDel = AddItem(other, "OtherDelete", "Delete too", "Del");
    std::vector<std::string> clicks;
    bool enableOnTitleClick = true;

    EditMenu()
    {
        // The handlers capture this, so an EditMenu must not be copied or moved. The title Other
        // is not connected, so a click on it would leave no trace in clicks.
        for (TMenuItem* item : {title, del, selectAll, otherDel})
            QObject::connect(item, &TMenuItem::OnClick, [this, item] {
                clicks.push_back(item->objectName().toStdString());
                if (item == title)
                    del->SetEnabled(enableOnTitleClick);
            });
    }
};

TEST(MenuShortCuts, DispatchFollowsTheTitleItemRule)
{
    struct Case
    {
        const char* name;
        const char* key;
        bool enabledBefore;
        bool enabledByTitle;
        bool consumed;
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {"title found before its items", "Ctrl+A", true, true, true, {"Edit"}},
        {"enabled item: title, then item", "Del", true, true, true, {"Edit", "Delete"}},
        {"disabled before the key: nothing runs", "Del", false, true, false, {}},
        {"disabled by its title's click: key goes on", "Del", true, false, false, {"Edit"}},
        {"enabled by its title's click is still not taken", "Del", false, true, false, {}},
        {"no item has the key", "Ctrl+Q", true, true, false, {}},
    };
    for (const Case& c : cases) {
        // A new menu for each case, so that neither the clicks nor the enabled state carries over.
        EditMenu edit;
        edit.del->SetEnabled(c.enabledBefore);
        edit.enableOnTitleClick = c.enabledByTitle;
        const bool consumed =
            DispatchShortCut(MergeMenus(&edit.menu, nullptr), ShortCutFromText(c.key));
        EXPECT_EQ(consumed, c.consumed) << c.name;
        EXPECT_EQ(edit.clicks, c.clicks) << c.name;
    }
}

TEST(MenuShortCuts, TextsParseAsTheKeysTheyName)
{
    EXPECT_EQ(ShortCutFromText("Ctrl+N"), ShortCut('N', ssCtrl));
    EXPECT_EQ(ShortCutFromText("Shift+F6"), ShortCut(VK_F6, ssShift));
    EXPECT_EQ(ShortCutFromText("Del"), ShortCut(VK_DELETE, 0));
    EXPECT_EQ(ShortCutFromText("Ctrl+F2"), ShortCut(VK_F2, ssCtrl));
    EXPECT_EQ(ShortCutFromText(""), 0u);
    EXPECT_EQ(ShortCutToText(ShortCut(VK_F7, ssShift)), QStringLiteral("Shift+F7"));
}

TEST(MenuBar, ShowsTheTitlesAndFollowsTheItemsStates)
{
    EditMenu edit;
    QMenuBar bar;
    MenuBarView view(&bar);
    view.Show(MergeMenus(&edit.menu, nullptr));
    // The size is asserted, not just expected, because the next line indexes the list.
    ASSERT_EQ(bar.actions().size(), 2);
    QMenu* menu = bar.actions()[0]->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("Edit"));
    ASSERT_EQ(menu->actions().size(), 2);
    // Qt shows what follows the tab in a menu text in the shortcut column.
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Delete\tDel"));
    // The action has to follow the item without a second call to Show.
    edit.del->SetEnabled(false);
    EXPECT_FALSE(menu->actions()[0]->isEnabled());
    // Opening the menu clicks its title.
    emit menu->aboutToShow();
    EXPECT_EQ(edit.clicks, (std::vector<std::string> {"Edit"}));
    // Delete was disabled above; the title's click handler enabled it again, as enableOnTitleClick
    // is true by default.
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
}

}  // namespace
