// Installs, once per application, what every form relies on: the key
// pipeline (an application event filter), the modal blocker, the focus
// tracker that runs DoEnter, and Qt's Japanese translation.
#pragma once

namespace platform {

void EnsurePlatformHooks();

}  // namespace platform
