// CommonLogger.cpp
// The game's logging front over the engine's platform log.
#include "game/ui/CommonLogger.h"

#include "engine/core/Log.h"

namespace VantorelLab
{

void CommonLogger::Log(std::string_view message)
{
    Engine::Log::Info(message);
}

void CommonLogger::LogWarn(std::string_view message)
{
    Engine::Log::Warning(message);
}

void CommonLogger::LogError(std::string_view message)
{
    Engine::Log::Error(message);
}

void CommonLogger::LogException(const std::exception& exception)
{
    Engine::Log::Exception(exception);
}

} // namespace VantorelLab
