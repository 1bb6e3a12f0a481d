// ObjectPool.cpp
// Making, handing out and taking back the pool's copies.
#include "game/ui/ObjectPool.h"

#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

#include <utility>

namespace VantorelLab
{

// Lends out copies of one template and takes them back, using a copy's own active flag as the only
// mark of whether it is free. The constructor fills the pool with inactive copies, `GetObject`
// activates a free one or adds another, and the return methods switch copies off and put them back
// under the pool's parent. Every copy is listed by weak reference, lent or not, so the whole set
// can be returned or destroyed without the borrowers' help.
ObjectPool::ObjectPool(std::string objectTemplate, int initialSize, Engine::Transform* parent)
    : _objectTemplate(std::move(objectTemplate)), _parent(parent)
{
    for (int i = 0; i < initialSize; ++i)
        if (Engine::GameObject* created = CreateObject())
            created->SetActive(false);
}

Engine::GameObject* ObjectPool::GetObject()
{
    Engine::GameObject* free = nullptr;
    for (const auto& copy : _instantiatedObjects)
    {
        Engine::GameObject* obj = copy.Get();
        // The weak reference can still yield a copy already marked for destruction, so that is
        // tested too. The copy's own flag decides: one that is switched on under an inactive
        // parent still counts as lent.
        if (obj && !obj->IsDestroyed() && !obj->ActiveSelf())
        {
            free = obj;
            break;
        }
    }
    if (!free)
        free = CreateObject();
    if (free)
        free->SetActive(true);
    return free;
}

Engine::GameObject* ObjectPool::GetObject(Engine::Transform* parent)
{
    Engine::GameObject* obj = GetObject();
    if (obj)
        obj->GetTransform().SetParent(parent, false);
    return obj;
}

void ObjectPool::ReturnObjectToPool(Engine::GameObject& obj)
{
    // A copy destroyed with the object it was lent to goes with it at the end of the frame.
    if (obj.IsDestroyed())
        return;
    obj.SetActive(false);
    obj.GetTransform().SetParent(_parent, false);
}

void ObjectPool::ReturnAllObjectsToPool()
{
    for (const auto& copy : _instantiatedObjects)
        if (Engine::GameObject* obj = copy.Get())
            ReturnObjectToPool(*obj);
}

void ObjectPool::DestroyAllObjects()
{
    for (const auto& copy : _instantiatedObjects)
        if (Engine::GameObject* obj = copy.Get())
            obj->GetScene().Destroy(*obj);
    // With the list empty, the next `GetObject` builds a new copy, so the pool stays usable.
    _instantiatedObjects.clear();
}

Engine::Transform& ObjectPool::CreatePoolContainer(Engine::Transform& containerParent,
                                                   const std::string& poolContainerName)
{
    Engine::GameObject& container =
        containerParent.GetGameObject().GetScene().CreateObject(poolContainerName);
    container.GetTransform().SetParent(&containerParent, true);
    return container.GetTransform();
}

Engine::GameObject* ObjectPool::CreateObject()
{
    Engine::GameObject* obj = Engine::Templates::Instantiate(_objectTemplate);
    if (!obj)
        return nullptr;
    // Local scale is set first and kept by the parenting below, so each copy starts at scale 1
    // relative to the pool's parent.
    obj->GetTransform().SetLocalScale(Engine::Vector3::One());
    obj->GetTransform().SetParent(_parent, false);
    _instantiatedObjects.emplace_back(obj);
    return obj;
}

} // namespace VantorelLab
