// Dispatch.h
// The engine's last catch around every call it makes into game code.
#pragma once

#include "engine/core/Log.h"

#include <exception>
#include <utility>

namespace Engine
{

/**
 * Calls `call()`; a failure that escapes it is logged at exception level and ends only that call.
 * \returns whether the call finished without a failure.
 */
template <typename Call> bool Dispatch(Call&& call) noexcept
{
    try
    {
        std::forward<Call>(call)();
        return true;
    }
    catch (const std::exception& failure)
    {
        Log::Exception(failure);
    }
    catch (...)
    {
        Log::Write(LogLevel::Exception, "Unknown failure");
    }
    return false;
}

} // namespace Engine
