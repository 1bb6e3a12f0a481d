// Templates.cpp
// The template registry.
#include "engine/core/Templates.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <fmt/format.h>
#include <map>

namespace Engine
{

namespace
{

// Keeps named factories in one map, built on first use so that even a registration during static
// initialisation finds it ready. Instantiating by name looks the factory up and hands it to the
// free function, which runs it on the active scene.
std::map<std::string, TemplateFactory, std::less<>>& Registry()
{
    static std::map<std::string, TemplateFactory, std::less<>> registry;
    return registry;
}

} // namespace

void Templates::Register(std::string name, TemplateFactory factory)
{
    Registry()[std::move(name)] = std::move(factory);
}

bool Templates::Contains(std::string_view name)
{
    return Registry().find(name) != Registry().end();
}

void Templates::Clear()
{
    Registry().clear();
}

GameObject* Templates::Instantiate(std::string_view name, Transform* parent)
{
    const auto found = Registry().find(name);
    if (found == Registry().end())
    {
        Log::Error(fmt::format("[Templates] No template named '{0}'.", name));
        return nullptr;
    }
    // The qualifier is needed: a plain Instantiate would find this class's member and hide the
    // free function.
    return Engine::Instantiate(found->second, parent);
}

GameObject* Instantiate(const TemplateFactory& factory, Transform* parent)
{
    Scene* scene = Scene::Active();
    if (!scene)
    {
        Log::Error("[Templates] No scene to instantiate into.");
        return nullptr;
    }
    // The factory must hold a callable, since calling an empty std::function throws.
    return &factory(*scene, parent);
}

} // namespace Engine
