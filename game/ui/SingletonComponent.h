// SingletonComponent.h
// Base of the game's single-instance controllers, which find each other through `Instance()`.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"

#include <fmt/format.h>

namespace VantorelLab
{

/**
 * A component of which one instance of T is in use. `Instance()` may answer none: every caller
 * checks. Its two warnings go straight to the platform log.
 */
template <typename T> class SingletonComponent : public Engine::Component
{
public:
    /**
     * \returns the recorded instance; when none is alive, the first active T in the loaded scene,
     * recorded for next time; none, with a warning, when there is no such component.
     */
    static T* Instance()
    {
        if (!Exists())
        {
            Engine::Scene* scene = Engine::Scene::Active();
            _instance = scene ? scene->FindObjectOfType<T>() : nullptr;
        }
        if (!Exists())
            Engine::Log::Warning(
                fmt::format("[SingletonComponent] Returning null instance for component of type {0}.",
                            Engine::TypeName<T>()));
        return Live();
    }

    /** Whether a live instance is recorded; it does not search. */
    static bool Exists() { return Live() != nullptr; }

    /**
     * Records the T on this component's object as the instance, unless another live one is
     * recorded: then it warns and leaves both alone.
     * \returns whether this object's T is the instance now.
     */
    bool SetInstance()
    {
        T* own = GetGameObject().template GetComponent<T>();
        if (Exists() && Live() != own)
        {
            Engine::Log::Warning("[SingletonComponent] Instance already set for type " +
                                 Engine::TypeName<T>());
            return false;
        }
        _instance = own;
        return true;
    }

protected:
    SingletonComponent() = default;

    /** The creation hook; a derived singleton that extends it calls this first. */
    void Awake() override { SetInstance(); }

private:
    /** The recorded instance unless it has been destroyed. */
    static T* Live()
    {
        T* recorded = _instance.Get();
        return recorded && !recorded->IsDestroyed() ? recorded : nullptr;
    }

    static inline Engine::WeakRef<T> _instance;
};

} // namespace VantorelLab
