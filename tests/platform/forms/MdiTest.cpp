// Document windows in an MDI frame: activation, focus and the merged bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "platform/forms/MdiClient.h"
#include "platform/system/ModalResult.h"
#include "tests/platform/forms/TestControl.h"

using namespace platform;

namespace {

// The frame and its children write their activations to one log, so that the order between
// documents can be checked; the entries of a control stay in that control's own log.
class MdiTest : public ::testing::Test
{
protected:
    // The last argument is the group in which a title merges. A child's titles take the place of
    // the frame's titles with the same number: groups 0 and 1 are replaced while a child is
    // active, and About in group 4 stays.
    void SetUp() override
    {
        AddItem(frame.menu, "FrameFile", "File", {}, 0);
        AddItem(frame.menu, "Window", "Window", {}, 1);
        AddItem(frame.menu, "About", "About", {}, 4);
        frame.Load();
        frame.resize(800, 600);
        frame.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }

    // The handler is connected before Load(), since no Show() follows and the activation comes out
    // of Load() or the events processed after it. `name` is captured as a pointer, so it must
    // outlive the child; the tests pass string literals.
    TestForm* NewChild(const char* name)
    {
        auto* child = new TestForm(false, true);
        child->SetCaptionText(QLatin1String(name));
        AddItem(child->menu, "DocFile", "DocFile", {}, 0);
        AddItem(child->menu, "Edit", "Edit", {}, 1);
        QObject::connect(child, &TForm::OnActivate,
                         [this, name] { log.push_back(std::string("activate ") + name); });
        child->Load();
        QApplication::processEvents();
        return child;
    }

    std::vector<std::string> BarTitles() const
    {
        std::vector<std::string> titles;
        for (QAction* action : frame.MenuView()->Bar()->actions())
            titles.push_back(action->text().toStdString());
        return titles;
    }

    // The two flags are the reverse of those in NewChild: this form is the frame, the others are
    // its children.
    TestForm frame {true, false};
    std::vector<std::string> log;
};

// With a child active the bar shows DocFile and Edit in place of File and Window. The children are
// indexed in the order of their creation.
TEST_F(MdiTest, ANewChildIsActivatedBeforeItsFirstControlIsEntered)
{
    TestForm* one = NewChild("one");
    EXPECT_EQ(log, (std::vector<std::string> {"activate one"}));
    EXPECT_EQ(one->first->log, (std::vector<std::string> {"enter first"}));
    EXPECT_EQ(frame.ActiveMDIChild(), one);
    EXPECT_EQ(BarTitles(), (std::vector<std::string> {"DocFile", "Edit", "About"}));

    TestForm* two = NewChild("two");
    EXPECT_EQ(log, (std::vector<std::string> {"activate one", "activate two"}));
    EXPECT_EQ(frame.MDIChildCount(), 2);
    EXPECT_EQ(frame.MDIChildren(0), one);
    EXPECT_EQ(frame.MDIChildren(1), two);

    // Back to the first document: announced, its memo not entered again.
    frame.Mdi()->Activate(one);
    QApplication::processEvents();
    EXPECT_EQ(log.back(), "activate one");
    EXPECT_EQ(one->first->log, (std::vector<std::string> {"enter first"}));
}

// The dialog takes the activation from the frame and gives it back. The document was the active
// one throughout, so its log must still hold the single entry from its creation.
TEST_F(MdiTest, AModalRunDoesNotAnnounceTheActiveDocumentAgain)
{
    NewChild("one");
    TestForm dialog;
    dialog.Load();
    QTimer::singleShot(0, [&] { dialog.SetModalResult(mrOk); });
    dialog.ShowModal();
    QApplication::processEvents();
    EXPECT_EQ(log, (std::vector<std::string> {"activate one"}));
    EXPECT_EQ(QApplication::activeWindow(), &frame);
}

// caFree makes closing destroy the child, which may happen later in the event loop, so the test
// waits on the QPointer. `one` must not be used after that. With no child left, the frame's own
// File and Window come back into the bar.
TEST_F(MdiTest, ClosingTheLastChildBringsBackTheFramesMenu)
{
    TestForm* one = NewChild("one");
    QObject::connect(one, &TForm::OnClose, [](TCloseAction& action) { action = caFree; });
    QPointer<TestForm> watch(one);
    one->Close();
    QTRY_VERIFY(watch.isNull());
    EXPECT_EQ(frame.MDIChildCount(), 0);
    EXPECT_EQ(frame.ActiveMDIChild(), nullptr);
    EXPECT_EQ(BarTitles(), (std::vector<std::string> {"File", "Window", "About"}));
}

TEST_F(MdiTest, TileMakesFullWidthStripsOneAboveTheOther)
{
    TestForm* one = NewChild("one");
    TestForm* two = NewChild("two");
    frame.Tile();
    // The form fills a sub-window, and it is that parent which is placed in the area, so its
    // geometry is the one to compare.
    const QRect a = one->parentWidget()->geometry();
    const QRect b = two->parentWidget()->geometry();
    const int width = frame.Mdi()->Area()->viewport()->width();
    EXPECT_EQ(a.width(), width);
    EXPECT_EQ(b.width(), width);
    EXPECT_EQ(a.top(), 0);
    // QRect::bottom() is the last row inside the rectangle, so + 1 means that the strips touch
    // without gap or overlap.
    EXPECT_EQ(b.top(), a.bottom() + 1);
}

}  // namespace
