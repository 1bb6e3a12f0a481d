// SharedLibrary.cpp
// dlopen and dlsym, with their failures kept as text.
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace Engine
{

SharedLibrary::SharedLibrary(const std::string& name) : _handle(dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (!_handle)
        _failure = dlerror();
}

void* SharedLibrary::FindSymbol(const char* name)
{
    if (!_handle)
        return nullptr;
    void* symbol = dlsym(_handle, name);
    if (!symbol && _failure.empty())
        _failure = std::string("No function ") + name + " in the library";
    return symbol;
}

} // namespace Engine
