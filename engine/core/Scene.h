// Scene.h
// Owns every scene object, runs their frame calls and defers their destruction.
#pragma once

#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

/**
 * The loaded scene. It owns every object; lookups search it; `Update` runs the components' Start
 * and Update calls; `FlushDestroyed` ends what was destroyed during the frame.
 */
class Scene final
{
public:
    Scene();
    /** Tears every object down (OnDisable, OnDestroy) before deleting any of them. */
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /** The scene the game runs in (the newest one alive), or none. */
    static Scene* Active();

    /**
     * Creates an active object under `parent` (none: the root), as its last child; under a
     * destroyed parent it is destroyed with it.
     */
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /** The same, with a transform of a derived kind (a UI rectangle, say). */
    GameObject& CreateObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent);

    /**
     * Destroys the object and everything below it at the end of the frame. Until then the
     * destroyed subtree keeps its shape: `Transform::SetParent` refuses to move anything out of it
     * or into it.
     */
    void Destroy(GameObject& object);
    /** Destroys one component at the end of the frame. */
    void Destroy(Component& component);

    /**
     * \returns the first object active in the hierarchy named `nameOrPath`; a path with "/"
     * starts at a root object ("Canvas/Popup/Title").
     */
    GameObject* Find(std::string_view nameOrPath) const;

    /** \returns the first component of type T in creation order, by default active ones only. */
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const
    {
        for (Component* component : _components)
            if (auto* typed = dynamic_cast<T*>(component))
                if (!typed->IsDestroyed() && (includeInactive || typed->IsActiveAndEnabled()))
                    return typed;
        return nullptr;
    }

    template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> found;
        for (Component* component : _components)
            if (auto* typed = dynamic_cast<T*>(component))
                if (!typed->IsDestroyed() && (includeInactive || typed->IsActiveAndEnabled()))
                    found.push_back(typed);
        return found;
    }

    /**
     * Calls the handlers that the components of the active object `objectName` registered for
     * `method`. An unknown object or method is logged as a warning and ignored.
     * \returns whether a handler ran.
     */
    bool SendMessage(std::string_view objectName, std::string_view method, const std::string& argument);

    /** The root objects' transforms in sibling order. */
    const std::vector<Transform*>& Roots() const { return _roots; }

    /** Runs pending Start calls, then Update of every active, enabled, started component. */
    void Update();
    /** Ends the objects and components destroyed since the last call. */
    void FlushDestroyed();
    /** Calls `OnApplicationPause` of every component that has woken and is not destroyed. */
    void BroadcastApplicationPause(bool paused);
    /** Calls `OnApplicationQuit` of every component that has woken and is not destroyed. */
    void BroadcastApplicationQuit();

private:
    friend class GameObject;
    friend class Transform;

    void Register(Component& component);
    void TearDownTree(GameObject& object);

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Transform*> _roots;
    std::vector<Component*> _components;
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _startBatch;
    std::vector<GameObject*> _destroyedObjects;
    std::vector<Component*> _destroyedComponents;
    Scene* _previousActive;
};

} // namespace Engine
