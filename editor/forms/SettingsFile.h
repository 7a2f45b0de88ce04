// Where the editor keeps its settings file.
#pragma once

#include "platform/system/FilePath.h"

// The program's own path with ".INI" for its extension while the program's
// folder can be written (a build, or a copy in a folder of the user's). A
// program installed where the user cannot write keeps winnozast.INI in the
// user's configuration folder instead, which is made here so that the
// settings written at exit are kept; otherwise every exit would fail to
// write them.
platform::FilePath SettingsFileName();
