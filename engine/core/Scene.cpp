// Scene.cpp
// Object ownership, the frame's component calls and deferred destruction.
#include "engine/core/Scene.h"

#include "engine/core/Dispatch.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <fmt/format.h>

namespace Engine
{

namespace
{

// Keeps the objects of a scene alive, calls their components during a frame and deletes what was
// destroyed once FlushDestroyed runs. Objects are owned here through unique pointers, while the
// component, start and destroy lists hold raw pointers into them, so those lists must be purged
// before anything is freed. Register feeds the start queue, Update drains it and then updates
// started components, and Destroy merely marks and queues. Engine callbacks may create or destroy
// while a list is being walked, hence the index loops and the deferred deletion. Scenes form a
// stack through the pointer below.
Scene* activeScene = nullptr;
constexpr size_t ReservedComponents = 4096;

} // namespace

// The previous scene is read in the initializer, before the body makes this one active. Scenes
// must therefore end in reverse order of creation for the destructor to restore the right one.
Scene::Scene() : _previousActive(activeScene)
{
    // Reserved up front so that ordinary frames never grow these lists.
    _components.reserve(ReservedComponents);
    _pendingStart.reserve(ReservedComponents);
    // Update swaps this buffer with _pendingStart, so both need the capacity.
    _startBatch.reserve(ReservedComponents);
    activeScene = this;
}

Scene::~Scene()
{
    for (const auto& object : _objects)
        for (const auto& component : object->_components)
            component->TearDown();
    // Cleared by hand so that the objects go while this scene is still the active one and its
    // other lists still exist.
    _objects.clear();
    activeScene = _previousActive;
}

Scene* Scene::Active()
{
    return activeScene;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent)
{
    return CreateObject(std::move(name), std::make_unique<Transform>(), parent);
}

// Links the transform to its parent before the hooks and the active state are worked out, since
// both may look up the hierarchy. An object made under a destroyed parent is marked but not queued
// in _destroyedObjects.
GameObject& Scene::CreateObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent)
{
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), std::move(transform)));
    // Taken before the move empties the pointer; the object stays put on the heap when _objects
    // grows.
    GameObject& created = *object;
    _objects.push_back(std::move(object));
    Transform& createdTransform = created.GetTransform();
    createdTransform._parent = parent;
    createdTransform.Siblings().push_back(&createdTransform);
    createdTransform.OnParentChanged(false);
    // Made under a destroyed parent, it goes with it.
    if (parent && parent->GetGameObject().IsDestroyed())
        created.MarkDestroyed();
    created.RefreshActiveInHierarchy();
    return created;
}

void Scene::Destroy(GameObject& object)
{
    // An object may be queued once: on a second entry FlushDestroyed would not find it among its
    // siblings, and erasing the end iterator is undefined.
    if (object.IsDestroyed())
        return;
    object.MarkDestroyed();
    _destroyedObjects.push_back(&object);
}

void Scene::Destroy(Component& component)
{
    // A second entry would make FlushDestroyed read the component after the first had deleted it.
    if (component._destroyed)
        return;
    component._destroyed = true;
    ++component._deactivationCount;
    _destroyedComponents.push_back(&component);
}

GameObject* Scene::Find(std::string_view nameOrPath) const
{
    // For "Canvas/Popup/Title" the slash is at 6: roots named "Canvas" are searched for
    // "Popup/Title". If one root lacks an active match, the next root of that name is tried.
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos)
    {
        for (Transform* root : _roots)
        {
            if (root->GetGameObject().Name() != nameOrPath.substr(0, slash))
                continue;
            Transform* found = root->Find(nameOrPath.substr(slash + 1));
            // Transform::Find also answers inactive objects, so they are filtered out here.
            if (found && found->GetGameObject().ActiveInHierarchy())
                return &found->GetGameObject();
        }
        return nullptr;
    }
    for (const auto& object : _objects)
        if (object->Name() == nameOrPath && object->ActiveInHierarchy())
            return object.get();
    return nullptr;
}

bool Scene::SendMessage(std::string_view objectName, std::string_view method, const std::string& argument)
{
    GameObject* object = Find(objectName);
    if (!object)
    {
        Log::Warning(
            fmt::format("[SendMessage] No active object named '{0}' for message '{1}'.", objectName, method));
        return false;
    }
    bool handled = false;
    for (size_t i = 0; i < object->_components.size(); ++i)
    {
        Component& component = *object->_components[i];
        // A handler may register more: those wait for the next message, and the one called is a copy,
        // since the list may move while it runs.
        const size_t handlers = component._messageHandlers.size();
        for (size_t j = 0; j < handlers; ++j)
        {
            // Checked again before each handler, so one that disables its component silences the
            // rest of them.
            if (component._messageHandlers[j].first != method || !component.IsActiveAndEnabled())
                continue;
            handled = true;
            const Component::MessageHandler handler = component._messageHandlers[j].second;
            Dispatch([&] { handler(argument); });
        }
    }
    if (!handled)
        Log::Warning(
            fmt::format("[SendMessage] Object '{0}' has no handler for message '{1}'.", objectName, method));
    return handled;
}

void Scene::Register(Component& component)
{
    _components.push_back(&component);
    _pendingStart.push_back(&component);
}

void Scene::Update()
{
    // Components created by a Start call wait for the next frame, like those created in Update.
    _startBatch.swap(_pendingStart);
    for (Component* component : _startBatch)
    {
        if (component->IsDestroyed())
            continue;
        if (!component->IsActiveAndEnabled())
        {
            // Goes to the other list, not the one being walked, and is tried again next frame.
            _pendingStart.push_back(component);
            continue;
        }
        // Set before the loop below, so a component gets its first Update in the same frame as its
        // Start.
        component->_started = true;
        Dispatch([component] { component->Start(); });
    }
    _startBatch.clear();

    // Index loop: an Update may create objects, which appends to the list.
    for (size_t i = 0; i < _components.size(); ++i)
    {
        Component* component = _components[i];
        // A component appended during this loop is reached in it, but is skipped because it has
        // not started.
        if (component->_started && component->IsActiveAndEnabled())
            Dispatch([component] { component->Update(); });
    }
}

void Scene::TearDownTree(GameObject& object)
{
    for (size_t i = 0; i < object._components.size(); ++i)
        object._components[i]->TearDown();
    for (size_t i = 0; i < object._transform->ChildCount(); ++i)
        TearDownTree(object._transform->GetChild(i)->GetGameObject());
}

void Scene::FlushDestroyed()
{
    if (_destroyedObjects.empty() && _destroyedComponents.empty())
        return;
    // OnDestroy may destroy more; keep going until nothing is left.
    size_t components = 0;
    // Both counts persist across rounds, so nothing queued is handled twice. If tearing down the
    // one queued object destroys a component, the component list grows from 0 to 1 and the outer
    // loop runs again.
    size_t objects = 0;
    while (components < _destroyedComponents.size() || objects < _destroyedObjects.size())
    {
        for (; components < _destroyedComponents.size(); ++components)
            _destroyedComponents[components]->TearDown();
        for (; objects < _destroyedObjects.size(); ++objects)
        {
            GameObject& object = *_destroyedObjects[objects];
            TearDownTree(object);
            auto& siblings = object._transform->Siblings();
            siblings.erase(std::find(siblings.begin(), siblings.end(), object._transform.get()));
            // Cut after the sibling list was fetched, as that list depends on the parent.
            object._transform->_parent = nullptr;
        }
    }
    const auto gone = [](const Component* component) { return component->IsDestroyed(); };
    // The raw pointers go first, because the test reads components that the steps below delete.
    std::erase_if(_components, gone);
    std::erase_if(_pendingStart, gone);
    // Runs before the objects are erased, since it reaches the owning list through the component's
    // object.
    for (Component* component : _destroyedComponents)
    {
        auto& owned = component->_gameObject->_components;
        std::erase_if(owned, [component](const auto& held) { return held.get() == component; });
    }
    std::erase_if(_objects, [](const auto& object) { return object->IsDestroyed(); });
    _destroyedObjects.clear();
    _destroyedComponents.clear();
}

void Scene::BroadcastApplicationPause(bool paused)
{
    // By index, as a callback may create components and so move the list.
    for (size_t i = 0; i < _components.size(); ++i)
    {
        Component* component = _components[i];
        // One that never woke has nothing to save or release.
        if (component->_awoken && !component->IsDestroyed())
            Dispatch([component, paused] { component->OnApplicationPause(paused); });
    }
}

void Scene::BroadcastApplicationQuit()
{
    for (size_t i = 0; i < _components.size(); ++i)
    {
        Component* component = _components[i];
        if (component->_awoken && !component->IsDestroyed())
            Dispatch([component] { component->OnApplicationQuit(); });
    }
}

} // namespace Engine
