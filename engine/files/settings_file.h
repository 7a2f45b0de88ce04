// The engine's voice settings as a file (vclib.ini, voices/settings.h).
#pragma once

#include "voices/settings.h"

#include <string>

namespace vclib {

// A missing file, one that is no regular file or one too long to be
// settings gives the defaults.
Settings ReadSettingsFile(const std::string& path);
// Creates the folder when needed; false when the file could not be written.
bool WriteSettingsFile(const Settings& settings, const std::string& path);

}  // namespace vclib
