// Installs, once per application, what every form relies on: the key
// pipeline (an application event filter), the focus tracker that runs
// DoEnter, and the document font substitutions.
#pragma once

namespace platform {

void EnsurePlatformHooks();

}  // namespace platform
