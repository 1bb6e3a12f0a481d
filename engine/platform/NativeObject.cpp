// NativeObject.cpp
// The argument check every native call goes through.
#include "engine/platform/NativeObject.h"

#include "engine/core/Dispatch.h"

#include <fmt/format.h>

namespace Engine
{

void NativeObject::Call(const std::string& method, const std::vector<std::string>& arguments)
{
    if (arguments.size() > 2)
    {
        Log::Error(
            fmt::format("[NativeObject] {0}.{1} was called with {2} arguments; at most two are allowed.",
                        _className, method, arguments.size()));
        return;
    }
    // Native code is outside the game: its failure ends the call, not the frame.
    Dispatch([&] { Invoke(method, arguments); });
}

} // namespace Engine
