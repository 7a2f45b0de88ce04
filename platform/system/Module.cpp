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

// After the current directory: the Windows and system directories, the
// executable's directory and PATH, all with their real bytes.
std::vector<FilePath> SearchPath()
{
    std::vector<FilePath> dirs = {WindowsDirectoryPath(), SystemDirectoryPath(),
                                  ExtractFilePath(ParamPath(0))};
    if (const char* path = std::getenv("PATH")) {
        const std::string entries = path;
        std::size_t start = 0;
        while (start <= entries.size()) {
            std::size_t end = entries.find(':', start);
            if (end == std::string::npos)
                end = entries.size();
            dirs.push_back(FilePath::FromNative(entries.substr(start, end - start)));
            start = end + 1;
        }
    }
    return dirs;
}

FilePath FindLibrary(const FilePath& name)
{
    if (name.Native().find('/') != std::string::npos)
        return FileExists(name) ? name : FilePath();
    return FileSearch(name, SearchPath());
}

}  // namespace

HINSTANCE LoadLibrary(const std::string& name)
{
    const FilePath found = FindLibrary(FilePath::FromCp932(name));
    if (found.Empty())
        return kErrorFileNotFound;
    // dlopen searches its own paths for a name without "/": make it a path.
    std::string path = found.Native();
    if (path.find('/') == std::string::npos)
        path = "./" + path;
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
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
