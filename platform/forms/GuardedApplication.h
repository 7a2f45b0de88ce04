// The Qt application the program runs on: an exception that escapes an
// event handler ends that event and is shown by the default error report,
// instead of crossing into Qt's event loop.
#pragma once

#include <QApplication>

namespace platform {

class GuardedApplication : public QApplication
{
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace platform
