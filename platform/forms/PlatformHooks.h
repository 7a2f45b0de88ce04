// Installs, once per application, what every form relies on: the key
// pipeline (an application event filter), the modal blocker, the focus
// tracker that runs DoEnter, the speech of Qt's dialogs, Qt's Japanese
// translation, and the large high-contrast interface look.
#pragma once

namespace platform {

void EnsurePlatformHooks();

}  // namespace platform
