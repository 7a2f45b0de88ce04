// Menus by keyboard through real key events to the form's window: what each
// key highlights and says, what it runs, and that no shortcut runs while
// the bar or a menu has the keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>

#include "platform/forms/MenuBar.h"
#include "platform/forms/MenuKeyboard.h"
#include "platform/forms/MenuSpeech.h"
#include "platform/forms/Voice.h"
#include "platform/system/Cp932.h"
#include "tests/platform/forms/TestControl.h"

using namespace platform;

namespace {

using Texts = std::vector<std::string>;

struct Key
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// A form with the editor's kind of menu: Japanese captions with bracketed
// mnemonics, a separator, an Edit menu whose title's click decides which
// items are enabled, a checked item and a command on the bar itself.
class MenuForm
{
public:
    // The items, their handlers and the check mark are set before Load(). Each handler records the
    // object name, so `clicks` tells which items ran and in what order.
    MenuForm()
    {
        file = AddItem(form.menu, "File", QString::fromUtf8("ファイル(&F)"));
        newItem = AddItem(file, "New", QString::fromUtf8("新規作成(&N)"), "Ctrl+N");
        AddItem(file, "Separator", "-");
        close = AddItem(file, "Close", QString::fromUtf8("閉じる(&C)"), "Ctrl+F");
        // The title has the same shortcut as the item SelectAll below it; the title's utterance
        // leaves the shortcut out.
        edit = AddItem(form.menu, "Edit", QString::fromUtf8("編集(&E)"), "Ctrl+A", 1);
        cut = AddItem(edit, "Cut", QString::fromUtf8("切り取り(&t)"), "Ctrl+X");
        del = AddItem(edit, "Delete", QString::fromUtf8("削除(&l)"), "Del");
        AddItem(edit, "Separator2", "-");
        selectAll = AddItem(edit, "SelectAll", QString::fromUtf8("全てを選択(&A)"), "Ctrl+A");
        settings = AddItem(form.menu, "Settings", QString::fromUtf8("設定(&O)"), {}, 2);
        voice = AddItem(settings, "Voice", QString::fromUtf8("音声出力"), "Shift+F7");
        voice->SetChecked(true);
        // It has no items below it, so Return runs it directly where the other titles open a menu.
        about = AddItem(form.menu, "About", QStringLiteral("&About"), {}, 3);
        for (TMenuItem* item :
             {file, newItem, close, edit, cut, del, selectAll, settings, voice, about})
            QObject::connect(item, &TMenuItem::OnClick, [this, item] {
                clicks.push_back(item->objectName().toStdString());
                // This runs while the menu is being opened, so the first enabled item must be
                // looked for after the title's click. Cut and Delete then no longer count, and
                // SelectAll is the first one left.
                if (item == edit) {
                    cut->SetEnabled(false);
                    del->SetEnabled(false);
                }
            });
        form.Load();
        form.resize(400, 200);
    }

    // Returns a bool because the fatal assertions of GoogleTest work in void functions only;
    // callers wrap it in ASSERT_TRUE. The log is cleared so that the entry made by setFocus() is
    // not taken for the effect of a key.
    bool ShowAndFocus()
    {
        form.Show();
        if (!QTest::qWaitForWindowActive(&form))
            return false;
        form.first->setFocus();
        QApplication::processEvents();
        form.first->log.clear();
        return true;
    }

    // A key as the user presses it: to the window, which gives it to an
    // open menu or else to the focused control.
    void Press(const Key& key) { QTest::keyClick(form.windowHandle(), key.key, key.modifiers); }

    // The menu state of this form, used to ask whether the bar or a menu has the keys and to take
    // them away again.
    MenuKeyboard& Menus() { return form.MenuView()->Keyboard(); }

    TestForm form;
    // Set in the constructor and owned by the menu tree, so they are valid as long as `form` is.
    TMenuItem *file, *newItem, *close, *edit, *cut, *del, *selectAll, *settings, *voice, *about;
    Texts clicks;
};

// Collects all that is said in UTF-8. The voice belongs to the whole program, not to a form, so
// the previous one is put back after each test.
class MenuKeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousVoice = SetVoice([this](const std::string& text) { said.push_back(ToUtf8(text)); });
    }
    void TearDown() override { SetVoice(previousVoice); }

    Texts said;
    Voice previousVoice;
};

// In C++20 char8_t is a type of its own and does not convert to char. The bytes are the same
// UTF-8, so reading them through the other pointer type is enough, and the returned string is a
// copy.
std::string U8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

const Key kAltAlone {Qt::Key_Alt};
const Key kF10 {Qt::Key_F10};
const Key kDown {Qt::Key_Down};
const Key kUp {Qt::Key_Up};
const Key kLeft {Qt::Key_Left};
const Key kRight {Qt::Key_Right};
const Key kReturn {Qt::Key_Return};
const Key kEscape {Qt::Key_Escape};
// The letter with Alt held, which opens a menu at once. Alt pressed alone, kAltAlone, selects the
// bar without opening one.
Key Alt(Qt::Key key)
{
    return {key, Qt::AltModifier};
}

// Runs a table of key sequences and compares all that was said and clicked, in order, and whether
// the menus still have the keys. Opening a menu counts as a click on its title, which is why
// "File" stands before "New" in the clicks; moving along the bar without opening a menu clicks
// nothing.
TEST_F(MenuKeyboardTest, EachKeyHighlightsSaysAndRunsAsOnWindows)
{
    const std::string file = U8(u8"ファイル"), edit = U8(u8"編集"), settings = U8(u8"設定");
    // An item is said as its caption, then its shortcut, then its state, such as the word for "not
    // available" at the end of the two disabled ones below.
    const std::string newItem = U8(u8"新規作成 コントロール N");
    const std::string closeItem = U8(u8"閉じる コントロール F");
    const std::string selectAll = U8(u8"全てを選択 コントロール A");
    const std::string cut = U8(u8"切り取り コントロール X 利用不可");
    const std::string del = U8(u8"削除 デリート 利用不可");
    const std::string closed = U8(u8"メニューを閉じました");
    struct Case
    {
        const char* name;
        std::vector<Key> keys;
        Texts said;
        Texts clicks;
        // Compared with Active() after the last key. True means that the bar or a menu still has
        // the keys, as after Return on a disabled item, which neither runs nor closes anything.
        bool stillActive;
    };
    // An example for the wrap: the Edit menu holds Cut, Delete, a separator and SelectAll, and its
    // opening disables the first two. The highlight so starts on SelectAll, the last item; Down
    // goes round to Cut, the next Down to Delete, and Return there adds no click to "Edit". On the
    // bar, Left from File goes round to About and Right comes back. The closing phrase belongs to
    // Escape; F10 and Alt leave without it.
    const Case cases[] = {
        {"Alt+letter: the title, then its first enabled item",
         {Alt(Qt::Key_E)},
         {edit, selectAll},
         {"Edit"},
         true},
        {"Return runs the highlighted item after the menu's title",
         {Alt(Qt::Key_F), kReturn},
         {file, newItem},
         {"File", "New"},
         false},
        {"Down steps over the separator, one item a key",
         {Alt(Qt::Key_F), kDown, kReturn},
         {file, newItem, closeItem},
         {"File", "Close"},
         false},
        {"Down wraps round to the disabled items, which say so and do not run",
         {Alt(Qt::Key_E), kDown, kDown, kReturn},
         {edit, selectAll, cut, del},
         {"Edit"},
         true},
        {"Up from the first item goes to the last",
         {Alt(Qt::Key_F), kUp},
         {file, newItem, closeItem},
         {"File"},
         true},
        {"a checked item",
         {Alt(Qt::Key_O)},
         {settings, U8(u8"音声出力 シフト F7 チェック")},
         {"Settings"},
         true},
        {"F10 selects the bar on its first title, no menu open", {kF10}, {file}, {}, true},
        {"Alt pressed and released alone does the same", {kAltAlone}, {file}, {}, true},
        {"Alt alone again leaves the bar", {kAltAlone, kAltAlone}, {file}, {}, false},
        {"a letter after Alt alone opens that menu, typing nothing",
         {kAltAlone, {Qt::Key_E}},
         {file, edit, selectAll},
         {"Edit"},
         true},
        {"Left and Right move between the titles, round the ends",
         {kF10, kLeft, kRight, kRight},
         {file, "About", file, edit},
         {},
         true},
        {"Down opens the highlighted title's menu",
         {kF10, kRight, kDown},
         {file, edit, selectAll},
         {"Edit"},
         true},
        {"Return on a command on the bar runs it",
         {kF10, kLeft, kReturn},
         {file, "About"},
         {"About"},
         false},
        {"a letter in the bar opens that menu",
         {kF10, {Qt::Key_O}},
         {file, settings, U8(u8"音声出力 シフト F7 チェック")},
         {"Settings"},
         true},
        {"Right in an open menu opens the next one",
         {Alt(Qt::Key_F), kRight},
         {file, newItem, edit, selectAll},
         {"File", "Edit"},
         true},
        {"a letter in an open menu runs its item",
         {Alt(Qt::Key_F), {Qt::Key_C}},
         {file, newItem},
         {"File", "Close"},
         false},
        {"Escape in a menu goes back to the bar and says its title; again, it leaves the bar",
         {Alt(Qt::Key_E), kEscape, kEscape},
         {edit, selectAll, edit, closed},
         {"Edit"},
         false},
        {"Escape leaves the bar with one phrase", {kF10, kEscape}, {file, closed}, {}, false},
        {"Escape from a menu opened from the bar says the bar's title, the bar stays",
         {kF10, kDown, kEscape},
         {file, newItem, file},
         {"File"},
         true},
        {"F10 and Alt alone leave the bar as before, silently",
         {kF10, kF10, kAltAlone, kAltAlone},
         {file, file},
         {},
         false},
        {"a shortcut in an open menu runs nothing",
         {Alt(Qt::Key_F), {Qt::Key_N, Qt::ControlModifier}},
         {file, newItem},
         {"File"},
         true},
        {"a shortcut with the bar selected runs nothing",
         {kF10, {Qt::Key_F7, Qt::ShiftModifier}},
         {file},
         {},
         true},
    };
    for (const Case& c : cases) {
        // `said` belongs to the fixture and would carry over from the case before, whereas the
        // form, its clicks and its enabled items are new for each case.
        said.clear();
        MenuForm menus;
        ASSERT_TRUE(menus.ShowAndFocus()) << c.name;
        for (const Key& key : c.keys)
            menus.Press(key);
        EXPECT_EQ(said, c.said) << c.name;
        EXPECT_EQ(menus.clicks, c.clicks) << c.name;
        // Checked before Leave() below, which would make the answer false for all cases.
        EXPECT_EQ(menus.Menus().Active(), c.stillActive) << c.name;
        // No key of the menus reached the control as a character.
        for (const std::string& entry : menus.form.first->log)
            EXPECT_NE(entry.rfind("char", 0), 0u) << c.name << ": " << entry;
        // Some cases end with a menu open or the bar selected; that state is given up while the
        // form still exists and before the next one is shown.
        menus.Menus().Leave();
    }
}

// What is highlighted on the screen has to agree with what is said in the test above: SelectAll on
// opening, then a disabled item after Down, because the highlight wraps round to Cut.
TEST_F(MenuKeyboardTest, TheOpenMenuShowsTheHighlightedItemAndTheBarItsTitle)
{
    MenuForm menus;
    ASSERT_TRUE(menus.ShowAndFocus());
    menus.Press(Alt(Qt::Key_E));
    // The pointer is also needed after the menu has closed, to recognise the title it belongs to.
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->activeAction(), nullptr);
    EXPECT_TRUE(popup->activeAction()->text().startsWith(QString::fromUtf8("全てを選択")));
    // The arrows reach the disabled items, highlighted as well.
    menus.Press(kDown);
    ASSERT_NE(popup->activeAction(), nullptr);
    EXPECT_FALSE(popup->activeAction()->isEnabled());

    menus.Press(kEscape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Bar() is declared in terms of Qt's menu bar; the cast gets at the platform's own class,
    // which knows the highlighted title.
    auto* bar = qobject_cast<MenuBar*>(menus.form.MenuView()->Bar());
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->Highlighted(), nullptr);
    // The first Escape closes the menu but leaves its title highlighted in the bar; the second one
    // takes that away as well.
    EXPECT_EQ(bar->Highlighted()->menu(), popup);
    menus.Press(kEscape);
    EXPECT_EQ(bar->Highlighted(), nullptr);
}

// Goes through a menu and the bar once and then checks that nothing of it lingers: the focus is
// still on the control, a letter is typed as usual and a shortcut runs its item.
TEST_F(MenuKeyboardTest, AfterTheMenusTheKeysReachTheFocusedControlAgain)
{
    MenuForm menus;
    ASSERT_TRUE(menus.ShowAndFocus());
    menus.Press(Alt(Qt::Key_E));
    menus.Press(kEscape);
    menus.Press(kEscape);
    menus.Press(kF10);
    // No title has X as its mnemonic, so the bar stays selected and the Escape after it is what
    // leaves it.
    menus.Press({Qt::Key_X});
    menus.Press(kEscape);
    EXPECT_EQ(QApplication::focusWidget(), menus.form.first);
    // The keys used in the menus may have left entries in the log; this check is about the Q
    // alone.
    menus.form.first->log.clear();
    menus.Press({Qt::Key_Q});
    EXPECT_EQ(menus.form.first->log,
              (Texts {"keydown 81", "standard 81", "keypress 113", "char 113"}));
    // Shortcuts run again.
    menus.Press({Qt::Key_N, Qt::ControlModifier});
    // "Edit" is from the Alt+E at the start. Ctrl+N then clicks the title File before the item
    // New, though no menu is shown: a title's click may decide whether the item is enabled.
    EXPECT_EQ(menus.clicks, (Texts {"Edit", "File", "New"}));
}

// Opening by mouse says nothing and highlights no item, so the first Down lands on New and not on
// the item after it. That item is the sole utterance, while the clicks include the title because
// its menu was opened.
TEST_F(MenuKeyboardTest, AMenuOpenedByTheMouseTakesTheKeysFromThere)
{
    MenuForm menus;
    ASSERT_TRUE(menus.ShowAndFocus());
    QMenuBar* bar = menus.form.MenuView()->Bar();
    QAction* fileTitle = bar->actions().front();
    // Clicks the middle of the title's rectangle within the bar; the bar is one widget, so the
    // position decides which title is meant.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileTitle).center());
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(menus.Menus().Active());
    menus.Press(kDown);
    menus.Press(kReturn);
    EXPECT_EQ(said, (Texts {U8(u8"新規作成 コントロール N")}));
    EXPECT_EQ(menus.clicks, (Texts {"File", "New"}));
    EXPECT_FALSE(menus.Menus().Active());
}

// The parts are caption, shortcut, not available, checked, in that order, as the Alt+F4 case with
// both states shows. A mnemonic in brackets vanishes with its brackets and a single & is dropped,
// but && stands for a real one: "Save && &quit" becomes "Save & quit".
TEST(MenuSpeech, CaptionsWithoutMnemonicsAndShortcutsInKatakana)
{
    TMainMenu menu;
    struct Case
    {
        QString caption;
        const char* shortCut;
        bool enabled;
        bool checked;
        const char8_t* said;
    };
    const Case cases[] = {
        {QString::fromUtf8("重ねて表示(&C)"), "Shift+F6", true, false, u8"重ねて表示 シフト F6"},
        {QString::fromUtf8("行数"), "Ctrl+F5", true, false, u8"行数 コントロール F5"},
        {QString::fromUtf8("全文読み上げ"), "F5", true, false, u8"全文読み上げ F5"},
        {QStringLiteral("&About"), "", true, false, u8"About"},
        {QStringLiteral("Save && &quit"), "Ctrl+Shift+Q", true, false,
         u8"Save & quit コントロール シフト Q"},
        {QString::fromUtf8("削除(&l)"), "Del", false, false, u8"削除 デリート 利用不可"},
        {QString::fromUtf8("音声出力"), "Shift+F7", true, true, u8"音声出力 シフト F7 チェック"},
        {QStringLiteral("x"), "Alt+F4", false, true, u8"x アルト F4 利用不可 チェック"},
    };
    for (const Case& c : cases) {
        TMenuItem* item = AddItem(&menu, "Item", c.caption, c.shortCut);
        item->SetEnabled(c.enabled);
        item->SetChecked(c.checked);
        EXPECT_EQ(ToUtf8(MenuItemUtterance(*item)), U8(c.said)) << c.caption.toStdString();
    }
    // The title has a shortcut, yet it is not said, unlike that of an item; being disabled is said
    // for both.
    TMenuItem* title = AddItem(&menu, "Title", QString::fromUtf8("編集(&E)"), "Ctrl+A");
    EXPECT_EQ(ToUtf8(MenuTitleUtterance(*title)), U8(u8"編集"));
    title->SetEnabled(false);
    EXPECT_EQ(ToUtf8(MenuTitleUtterance(*title)), U8(u8"編集 利用不可"));
}

}  // namespace
