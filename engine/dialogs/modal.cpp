/*
 * Speaking the title, running the dialog and reactivating the window happen in one blocking call.
 */
#include "dialogs/modal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace vclib {

void RunModal(QDialog& dialog, const ControlVoice::Say& say)
{
    // Becomes null if that window is destroyed while the dialog runs.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    say(dialog.windowTitle());
    dialog.exec();
    if (previous && previous->isVisible()) {
        previous->activateWindow();
    }
}

}  // namespace vclib
