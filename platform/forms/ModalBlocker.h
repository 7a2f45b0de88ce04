// While a form runs modally, the other forms take no input: mouse and key
// events aimed at them are dropped, as if they were disabled, without
// touching their enabled state or their focus (a disabled window would lose
// its focused control). Qt's own dialogs opened on top stay usable.
#pragma once

#include <QObject>

namespace platform {

class ModalBlocker : public QObject
{
    Q_OBJECT

public:
    explicit ModalBlocker(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace platform
