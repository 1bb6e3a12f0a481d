// GameObject.h
// A scene object: a name, an active flag, a transform and its components.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{

class Scene;

/**
 * A scene object. The scene owns it; create it with `Scene::CreateObject` and end it with
 * `Scene::Destroy`, which takes effect at the end of the frame.
 */
class GameObject final : public Object
{
public:
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /** The object's own flag. */
    bool ActiveSelf() const { return _activeSelf; }
    /** Its own flag and every ancestor's are on. */
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /** Sets the own flag; components below are enabled or disabled to follow. */
    void SetActive(bool active);
    /** Whether `Scene::Destroy` has been called on it or an ancestor. */
    bool IsDestroyed() const { return _destroyed; }

    Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }

    /**
     * Adds a component built from `args`; it is awoken and enabled at once when the object is
     * active in the hierarchy, otherwise when it first becomes so. Added to a destroyed object, it
     * is destroyed with it.
     */
    template <typename T, typename... Args> T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    /** \returns the first component of type T (destroyed ones included until they go), or none. */
    template <typename T> T* GetComponent() const
    {
        for (const auto& component : _components)
            if (auto* typed = dynamic_cast<T*>(component.get()))
                return typed;
        return nullptr;
    }

    /** \returns the first T on this object or below it, depth first; inactive objects only if asked. */
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !_activeInHierarchy)
            return nullptr;
        if (auto* own = GetComponent<T>())
            return own;
        for (size_t i = 0; i < _transform->ChildCount(); ++i)
            if (auto* found =
                    _transform->GetChild(i)->GetGameObject().GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }

    /** \returns every T on this object and below it, depth first. */
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    /** \returns the first T on this object or its nearest ancestor that has one. */
    template <typename T> T* GetComponentInParent() const
    {
        for (const Transform* at = _transform.get(); at; at = at->Parent())
            if (auto* found = at->GetGameObject().GetComponent<T>())
                return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Scene;
    friend class Transform;

    GameObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform);

    void Attach(std::unique_ptr<Component> component);
    /** Recomputes the hierarchy flag here and below after a flag or parent changed. */
    void RefreshActiveInHierarchy();
    void MarkDestroyed();

    template <typename T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const
    {
        if (!includeInactive && !_activeInHierarchy)
            return;
        for (const auto& component : _components)
            if (auto* typed = dynamic_cast<T*>(component.get()))
                found.push_back(typed);
        for (size_t i = 0; i < _transform->ChildCount(); ++i)
            _transform->GetChild(i)->GetGameObject().CollectInChildren(found, includeInactive);
    }

    Scene* _scene;
    std::string _name;
    std::unique_ptr<Transform> _transform;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyed = false;
};

} // namespace Engine
