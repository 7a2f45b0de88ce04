// Makes a dialog's controls talk with the engine's voice: each says its name
// and value when it takes the focus, and its new value when the user
// changes it.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace vclib {

class ControlVoice : public QObject
{
public:
    using Say = std::function<void(const QString&)>;

    // Watches every control inside dialog; a control's spoken name is its
    // accessible name.
    ControlVoice(QWidget* dialog, Say say);

    // What a control says when it takes the focus: its name and value.
    static QString Describe(const QWidget* control);

private:
    void Watch(QWidget* control);

    QWidget* dialog_;
    Say say_;
};

}  // namespace vclib
