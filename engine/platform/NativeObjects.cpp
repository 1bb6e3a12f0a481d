// NativeObjects.cpp
// The registry of desktop stand-ins.
#include "engine/platform/NativeObjects.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/NativeMessages.h"

#include <fmt/format.h>

#include <map>

namespace Engine
{

namespace
{

// Maps class names to factories and makes native objects from them. Registering and unregistering
// edit one map shared by the whole process; Create looks a name up there, runs its factory and
// passes ownership of the result to the caller.
std::map<std::string, NativeObjects::Factory, std::less<>>& StandIns()
{
    // Built on first use, so code in other files can register during static initialisation.
    static std::map<std::string, NativeObjects::Factory, std::less<>> standIns;
    return standIns;
}

} // namespace

void NativeObjects::RegisterStandIn(const std::string& className, Factory factory)
{
    StandIns()[className] = std::move(factory);
}

void NativeObjects::UnregisterStandIn(const std::string& className)
{
    StandIns().erase(className);
}

std::unique_ptr<NativeObject> NativeObjects::Create(const std::string& className)
{
    const auto found = StandIns().find(className);
    // A factory may itself return null, which ends in the same warning and null result as an
    // unregistered name.
    std::unique_ptr<NativeObject> created = found == StandIns().end() ? nullptr : found->second(className);
    if (!created)
    {
        Log::Warning(fmt::format("[NativeObjects] No native class named '{0}'", className));
        return nullptr;
    }
    // The returned service is not used here; the call is made for its effect on the application.
    // With no application running, the object is still returned.
    if (Application* application = Application::Current())
        application->GetService<NativeMessages>();
    return created;
}

} // namespace Engine
