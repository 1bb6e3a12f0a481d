// ObjectPool.h
// Reuses copies of one object template instead of creating and destroying them for every use.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace Engine
{
class Transform;
}

namespace VantorelLab
{

/**
 * A pool of copies of the template `objectTemplate` (a name in the template registry). A copy is
 * free while its own active flag is off; the pool grows only when every copy is in use.
 */
class ObjectPool final
{
public:
    /** Makes `initialSize` copies under `parent` (none: the scene root) and deactivates them. */
    ObjectPool(std::string objectTemplate, int initialSize, Engine::Transform* parent);

    /**
     * Activates and answers the first inactive copy, or a new one when all are in use.
     * \returns none when the template cannot be built (an error line says why).
     */
    Engine::GameObject* GetObject();
    /** `GetObject()`, then moves the copy under `parent`, keeping its local values. */
    Engine::GameObject* GetObject(Engine::Transform* parent);
    template <typename T> T* GetObject() { return ComponentOf<T>(GetObject()); }
    template <typename T> T* GetObject(Engine::Transform* parent)
    {
        return ComponentOf<T>(GetObject(parent));
    }

    /**
     * Deactivates `obj` and moves it back under the pool's parent, keeping its local values; a
     * destroyed copy is left to go.
     */
    void ReturnObjectToPool(Engine::GameObject& obj);
    void ReturnAllObjectsToPool();
    /** Destroys every copy and forgets them. */
    void DestroyAllObjects();

    /** Creates an empty object `poolContainerName` under `containerParent`, keeping its world position. */
    static Engine::Transform& CreatePoolContainer(Engine::Transform& containerParent,
                                                  const std::string& poolContainerName);

private:
    Engine::GameObject* CreateObject();
    template <typename T> static T* ComponentOf(Engine::GameObject* obj)
    {
        return obj ? obj->GetComponent<T>() : nullptr;
    }

    std::string _objectTemplate;
    // Weak: a copy may be destroyed by others while the pool lives.
    std::vector<Engine::WeakRef<Engine::GameObject>> _instantiatedObjects;
    Engine::Transform* _parent;
};

} // namespace VantorelLab
