// TypeName.cpp
// Demangling the compiler's type names.
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Engine
{

std::string DemangledName(const std::type_info& type)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // Should demangling ever fail, the mangled name still tells the type apart.
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

} // namespace Engine
