// Runs a control's DoEnter when it becomes the focused control of its form,
// and only then: re-activating a window, or showing a hidden form again with
// the same focused control, runs nothing. A document window's focus change
// also makes it the active document first, so that its activation is
// announced before its control.
#pragma once

#include <QObject>

class QWidget;

namespace platform {

class FocusTracker : public QObject
{
    Q_OBJECT

public:
    explicit FocusTracker(QObject* parent);

private:
    void OnFocusChanged(QWidget* old, QWidget* now);
};

}  // namespace platform
