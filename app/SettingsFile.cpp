#include "app/SettingsFile.h"

#include "platform/system/Directories.h"
#include "platform/system/Files.h"

using namespace platform;

std::string SettingsFileName()
{
    const std::string program = ParamStr(0);
    if (DirectoryIsWritable(ExtractFilePath(program)))
        return ChangeFileExt(program, ".INI");
    const std::string folder = UserConfigDirectory() + "/winnozast";
    ForceDirectories(folder);
    return folder + "/winnozast.INI";
}
