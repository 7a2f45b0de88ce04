// Giving the activation back after a modal run: the window is active at
// once, before the window system has answered, so that it takes the next
// key; a window that is not shown is left alone.
#include "platform/forms/Activation.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace {

TEST(Activation, TheWindowGivenBackIsActiveAtOnceAndAHiddenOneIsPassedOver)
{
    QWidget first;
    QWidget second;
    first.show();
    second.show();
    second.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second));

    platform::ReactivateWindow(&first);
    EXPECT_EQ(QApplication::activeWindow(), &first) << "before any event is processed";
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &first);

    QWidget hidden;
    platform::ReactivateWindow(&hidden);
    platform::ReactivateWindow(nullptr);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &first);
}

}  // namespace
