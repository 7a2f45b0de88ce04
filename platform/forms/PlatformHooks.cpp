/*
 * One-time set-up behind a static flag, so callers may repeat the call freely.
 */
#include "platform/forms/PlatformHooks.h"

#include <QApplication>

#include "platform/forms/DialogSpeech.h"
#include "platform/forms/FocusTracker.h"
#include "platform/forms/InterfaceLook.h"
#include "platform/forms/KeyPipeline.h"
#include "platform/forms/ModalBlocker.h"
#include "platform/forms/QtTranslation.h"

namespace platform {

void EnsurePlatformHooks()
{
    static bool installed = false;
    // A call made before the application object exists leaves the flag clear, so a later call
    // still installs.
    if (installed || !qApp)
        return;
    installed = true;
    qApp->installEventFilter(new KeyPipeline(qApp));
    // Installed last, so it sees input before the key pipeline does.
    qApp->installEventFilter(new ModalBlocker(qApp));
    new FocusTracker(qApp);
    new DialogSpeech(qApp);
    InstallQtTranslation();
    ApplyInterfaceLook();
    // Closing the last window no longer ends the event loop by itself.
    QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace platform
