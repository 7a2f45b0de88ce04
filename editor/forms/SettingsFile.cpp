/*
 * Chooses between two places for the settings by testing, on each call, whether the program's
 * folder can be written, and creates the second when needed.
 */
#include "editor/forms/SettingsFile.h"

#include "platform/system/Directories.h"
#include "platform/system/Files.h"

using namespace platform;

FilePath SettingsFileName()
{
    const FilePath program = ParamPath(0);
    if (DirectoryIsWritable(ExtractFilePath(program)))
        return ChangeFileExt(program, ".INI");
    const FilePath folder = UserConfigDirectoryPath().Join(FilePath::FromCp932("winnozast"));
    ForceDirectories(folder);
    return folder.Join(FilePath::FromCp932("winnozast.INI"));
}
