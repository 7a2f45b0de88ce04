// Installs, once per application, what every form relies on: the key
// pipeline (an application event filter), the modal blocker and the focus
// tracker that runs DoEnter.
#pragma once

namespace platform {

void EnsurePlatformHooks();

}  // namespace platform
