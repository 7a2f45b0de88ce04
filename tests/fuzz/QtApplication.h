// One offscreen Qt application for the whole run of a fuzz target whose
// unit needs widgets; made in LLVMFuzzerInitialize.
#pragma once

#include <QApplication>
#include <cstdlib>

namespace fuzz {

inline void StartQtApplication(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication* application = new QApplication(*argc, *argv);
    (void)application;
}

}  // namespace fuzz
