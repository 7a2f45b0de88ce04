// The main of every test program: Qt's offscreen platform unless told
// otherwise, one application for the whole run: the program's own, which
// reports exceptions that escape event handlers, set up as the program sets
// it up.
#include "editor/PlatformSetup.h"
#include "platform/forms/GuardedApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    // gtest_discover_tests lists the tests without the test's environment:
    // answer without starting Qt.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0) {
            ::testing::InitGoogleTest(&argc, argv);
            return RUN_ALL_TESTS();
        }
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::GuardedApplication app(argc, argv);
    SetUpPlatform();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
