/*
 * Moves settings between their file and the Settings type, which does the parsing and formatting
 * itself.
 */
#include "files/settings_file.h"

#include "files/files.h"

#include "platform/system/RegularFile.h"

namespace vclib {

Settings ReadSettingsFile(const std::string& path)
{
    // The size limit is the platform's for settings files, not one of Settings.
    return Settings::Parse(platform::ReadRegularFile(platform::FilePath::FromNative(path),
                                                     platform::kSettingsFileLimit)
                               .bytes);
}

bool WriteSettingsFile(const Settings& settings, const std::string& path)
{
    return WriteFileAtomically(path, settings.FileBytes());
}

}  // namespace vclib
