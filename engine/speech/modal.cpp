#include "modal.h"

#include "engine.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace vclib {

void RunModal(QDialog &dialog, Engine &engine)
{
    const QPointer<QWidget> previous = QApplication::activeWindow();
    engine.SpeakUtf8(dialog.windowTitle().toStdString());
    dialog.exec();
    if (previous && previous->isVisible()) {
        previous->raise();
        previous->activateWindow();
    }
}

} // namespace vclib
