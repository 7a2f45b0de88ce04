#include "platform/forms/PlatformHooks.h"

#include <QApplication>

#include "platform/forms/FocusTracker.h"
#include "platform/forms/Graphics.h"
#include "platform/forms/KeyPipeline.h"

namespace platform {

void EnsurePlatformHooks()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    qApp->installEventFilter(new KeyPipeline(qApp));
    new FocusTracker(qApp);
    InstallFontSubstitutions();
    QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace platform
