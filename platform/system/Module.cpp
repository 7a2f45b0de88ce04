#include "platform/system/Module.h"

#include "platform/system/Files.h"

#include <dlfcn.h>

#include <cstdlib>
#include <vector>

namespace platform {
namespace {

// Handles are 33 + the slot that holds the dlopen handle.
constexpr HINSTANCE kFirstHandle = 33;

std::vector<void*>& Handles()
{
    static std::vector<void*> table;
    return table;
}

void* SlotOf(HINSTANCE module)
{
    if (module < kFirstHandle)
        return nullptr;
    std::size_t index = module - kFirstHandle;
    return index < Handles().size() ? Handles()[index] : nullptr;
}

std::string SearchPath()
{
    std::string dirs =
        GetWindowsDirectory() + ";" + GetSystemDirectory() + ";" + ExtractFilePath(ParamStr(0));
    if (const char* path = std::getenv("PATH")) {
        std::string entries = FromNativePath(path);
        for (char& c : entries)
            if (c == ':')
                c = ';';
        dirs += ";" + entries;
    }
    return dirs;
}

std::string FindLibrary(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return FileExists(name) ? name : std::string();
    std::string found = FileSearch(name, SearchPath());
    return found;
}

}  // namespace

HINSTANCE LoadLibrary(const std::string& name)
{
    std::string path = FindLibrary(name);
    if (path.empty())
        return kErrorFileNotFound;
    // dlopen searches its own paths for a name without "/": make it a path.
    if (path.find('/') == std::string::npos)
        path = "./" + path;
    void* handle = ::dlopen(NativePath(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return kErrorNotALibrary;
    std::vector<void*>& table = Handles();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!table[i]) {
            table[i] = handle;
            return kFirstHandle + i;
        }
    }
    table.push_back(handle);
    return kFirstHandle + table.size() - 1;
}

void* GetProcAddress(HINSTANCE module, const char* name)
{
    void* handle = SlotOf(module);
    return handle && name ? ::dlsym(handle, name) : nullptr;
}

void FreeLibrary(HINSTANCE module)
{
    void* handle = SlotOf(module);
    if (!handle)
        return;
    Handles()[module - kFirstHandle] = nullptr;
    ::dlclose(handle);
}

}  // namespace platform
