// vclib.dll: the exports, and the engine started when the library
// loads and stopped when it unloads. The engine itself is vclib-engine.so
// beside it, which stays mapped after this library is gone.
#define VCLIB_BUILDING
#include "exports/vclib.h"

#include "exports/library.h"

namespace {

__attribute__((constructor)) void OnLoad()
{
    vclib_engine_start();
}

__attribute__((destructor)) void OnUnload()
{
    vclib_engine_stop();
}

}  // namespace

extern "C" void SPEAK(const char* text)
{
    vclib_engine_speak(text);
}

extern "C" void SPEAKDESCRIBED(const char* text, const char* after)
{
    vclib_engine_speak_described(text, after);
}

extern "C" void ONSEIDICTDIALOG(void)
{
    vclib_engine_dictionary_dialog();
}

extern "C" void ONSEISETTEIDIALOG(void)
{
    vclib_engine_settings_dialog();
}

extern "C" int YOMI(const char* text, char* reading, int size, int* starts)
{
    return vclib_engine_reading(text, reading, size, starts);
}
