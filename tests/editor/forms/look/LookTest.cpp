// The interface as a partially sighted user sees it, measured from the
// pixels that a real X server shows: the menu bar, an open menu, a message
// box and the file dialog are in the large interface font, every text at
// 7:1 or more against its background; the file dialog's edit and lists
// read like a document, in their own colours on the documents' background.
#include "tests/editor/forms/AppFixture.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <iostream>

#include "platform/forms/MdiClient.h"
#include "platform/forms/Menu.h"
#include "platform/forms/MessageDlg.h"
#include "platform/system/Cp932.h"
#include "platform/system/Literals.h"
#include "tests/support/Pixels.h"

using namespace platform;
using namespace platform::literals;
using testsupport::MeasureText;
using testsupport::OnNextModal;
using testsupport::TextLook;

namespace {

constexpr int kLeastTextHeight = 20;
constexpr double kLeastContrast = 7.0;

// The widget's area as the screen shows it, once painted.
TextLook Look(QWidget* widget, const QRect& part = {})
{
    widget->window()->repaint();
    QApplication::processEvents();
    const QRect area = part.isNull() ? widget->rect() : part;
    const QPoint origin = widget->mapToGlobal(area.topLeft());
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, origin.x(), origin.y(),
                                                                      area.width(), area.height());
    return MeasureText(shot.toImage(), shot.rect());
}

std::string Described(const char* what, const TextLook& look)
{
    return std::string(what) + ": " + std::to_string(look.inkHeight) + " px, "
        + std::to_string(look.contrast) + ":1, " + look.ink.name().toStdString() + " on "
        + look.background.name().toStdString();
}

// Reported with the figures, so that a run shows what it measured.
void ExpectLargeAndClear(const char* what, const TextLook& look)
{
    std::cout << Described(what, look) << "\n";
    EXPECT_GE(look.inkHeight, kLeastTextHeight) << Described(what, look);
    EXPECT_GE(look.contrast, kLeastContrast) << Described(what, look);
}

bool Near(const QColor& seen, const QColor& wanted)
{
    return std::abs(seen.red() - wanted.red()) <= 8 && std::abs(seen.green() - wanted.green()) <= 8
        && std::abs(seen.blue() - wanted.blue()) <= 8;
}

// A field of the file dialog: its own font colour on the documents' colour.
void ExpectDocumentLike(const char* what, const TextLook& look, const QColor& ink,
                        const QColor& background)
{
    std::cout << Described(what, look) << "\n";
    EXPECT_EQ(look.background, background) << Described(what, look);
    EXPECT_TRUE(Near(look.ink, ink)) << Described(what, look);
    EXPECT_GE(look.contrast, kLeastContrast) << Described(what, look);
}

using LookTest = AppTest;

TEST_F(LookTest, TheMenuBarIsLargeAndStandsOutFromTheGreenFrame)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FrameForm));
    QMenuBar* bar = FrameForm->MenuView()->Bar();
    ExpectLargeAndClear("menu bar", Look(bar));
    // The frame around it stays green.
    EXPECT_EQ(FrameForm->Mdi()->Area()->background().color(), QColor(0, 128, 0));
}

TEST_F(LookTest, EveryItemOfAnOpenMenuIsLargeAndStandsOut)
{
    newDocument();
    QTest::keyClick(focused(), Qt::Key_E, Qt::AltModifier);  // 編集: items disabled and not
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    int disabled = 0;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        disabled += action->isEnabled() ? 0 : 1;
        const std::string what = "menu item " + action->text().toStdString()
            + (action == menu->activeAction() ? " (highlighted)" : "");
        ExpectLargeAndClear(what.c_str(), Look(menu, menu->actionGeometry(action)));
    }
    EXPECT_GT(disabled, 0);
    QTest::keyClick(menu, Qt::Key_Escape);
    QTest::keyClick(focused(), Qt::Key_Escape);
}

TEST_F(LookTest, AMessageBoxIsLargeAndStandsOut)
{
    OnNextModal look([&](QWidget* box) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        ExpectLargeAndClear("message box text",
                            Look(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))));
        ExpectLargeAndClear("message box button", Look(box->findChild<QPushButton*>()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    MessageDlg("ro.txt is read only.", mtWarning, {mbOK}, BoxSpeech::TextAlreadySaid);
    ASSERT_TRUE(look.ran());
}

TEST_F(LookTest, TheFileDialogsEditAndListsReadLikeADocument)
{
    testsupport::WriteFileBytes(folder.filePath("MEMO.TXT").toStdString(), "memo");
    ASSERT_TRUE(QDir(folder.path()).mkdir("docs"));
    FilerDialog->ui.WDirectoryListBox1->SetDirectory(
        FilePath::FromNative(folder.path().toStdString()));
    FilerDialog->SetFilter(u8"テキストファイル(*.txt)|*.txt"_sj);
    OnNextModal look([&](QWidget* modal) {
        auto* dialog = qobject_cast<TFilerDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        // The edit's text not selected: the end of it, the caret after it.
        dialog->ui.ZEdit1->setText(QStringLiteral("memo.txt"));
        dialog->ui.ZEdit1->deselect();
        const QColor black(0, 0, 0), white(255, 255, 255), lime(0, 255, 0), aqua(0, 255, 255);
        const struct
        {
            const char* what;
            QWidget* field;
            QColor ink;
        } fields[] = {
            {"file name edit", dialog->ui.ZEdit1, white},
            {"drive box", dialog->ui.WDriveComboBox1, lime},
            {"filter box", dialog->ui.WFilterComboBox1, lime},
        };
        for (const auto& field : fields)
            ExpectDocumentLike(field.what, Look(field.field), field.ink, black);
        // Each row of the lists: aqua on black, the selected one white on navy.
        for (QListWidget* list : {static_cast<QListWidget*>(dialog->ui.WDirectoryListBox1),
                                  static_cast<QListWidget*>(dialog->ui.WFileListBox1)}) {
            ASSERT_GT(list->count(), 0);
            for (int row = 0; row < list->count(); ++row) {
                QListWidgetItem* item = list->item(row);
                const bool selected = item->isSelected();
                const std::string what =
                    "list row " + item->text().toStdString() + (selected ? " (selected)" : "");
                ExpectDocumentLike(what.c_str(), Look(list->viewport(), list->visualItemRect(item)),
                                   selected ? white : aqua, selected ? QColor(0, 0, 128) : black);
            }
        }
        for (QLabel* label :
             {dialog->ui.Label2, dialog->ui.Label3, dialog->ui.Label4, dialog->ui.Label5})
            ExpectLargeAndClear(("label " + label->text().toStdString()).c_str(), Look(label));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    FilerDialog->Execute();
    ASSERT_TRUE(look.ran());
}

}  // namespace
