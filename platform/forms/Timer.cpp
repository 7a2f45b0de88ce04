#include "platform/forms/Timer.h"

#include "platform/forms/ErrorReport.h"

namespace platform {

TTimer::TTimer(QWidget* parent)
    : QWidget(parent)
{
    setVisible(false);
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, [this] { Guarded([&] { emit OnTimer(); }); });
    Restart();
}

void TTimer::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    Restart();
}

void TTimer::SetInterval(int milliseconds)
{
    timer_.setInterval(milliseconds);
    Restart();
}

void TTimer::Restart()
{
    // Enabling or changing the interval starts a full period, as the
    // system timer does.
    timer_.stop();
    if (enabled_ && timer_.interval() > 0)
        timer_.start();
}

}  // namespace platform
