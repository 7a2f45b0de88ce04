// Run-time loading of shared libraries with the Windows 3.1 conventions:
// a bare name is searched for in the current, Windows and system
// directories, the executable's directory and PATH; a handle above 32 is a
// loaded library, 32 or less an error code.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

using HINSTANCE = std::uintptr_t;

constexpr HINSTANCE kErrorFileNotFound = 2;
constexpr HINSTANCE kErrorNotALibrary = 11;

// name is a cp932 path; a name with "/" is used as given.
HINSTANCE LoadLibrary(const std::string& name);
void* GetProcAddress(HINSTANCE module, const char* name);
void FreeLibrary(HINSTANCE module);

}  // namespace platform
