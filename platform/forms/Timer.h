// TTimer: a component of its form's description that raises OnTimer every
// Interval milliseconds while Enabled.
#pragma once

#include <QTimer>
#include <QWidget>

namespace platform {

class TTimer : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int Interval READ Interval WRITE SetInterval)

public:
    explicit TTimer(QWidget* parent = nullptr);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return timer_.interval(); }
    void SetInterval(int milliseconds);

signals:
    void OnTimer();

private:
    void Restart();

    QTimer timer_;
    bool enabled_ = true;
};

}  // namespace platform
