// GameObject.cpp
// Activation through the hierarchy and attaching components.
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace Engine
{

GameObject::GameObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform)
    : _scene(&scene), _name(std::move(name)), _transform(std::move(transform))
{
    _transform->_gameObject = this;
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy()
{
    const Transform* parent = _transform->Parent();
    const bool active =
        _activeSelf && !_destroyed && (!parent || parent->GetGameObject().ActiveInHierarchy());
    if (active == _activeInHierarchy)
        return;
    _activeInHierarchy = active;
    // Index loops: a life-cycle call may add components or children.
    for (size_t i = 0; i < _components.size(); ++i)
        _components[i]->RefreshActiveState();
    for (size_t i = 0; i < _transform->ChildCount(); ++i)
        _transform->GetChild(i)->GetGameObject().RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& attached = *component;
    attached._gameObject = this;
    // Added to a destroyed object, it goes with it: the end of the frame deletes it with its object.
    if (_destroyed)
    {
        attached._destroyed = true;
        ++attached._deactivationCount;
    }
    _components.push_back(std::move(component));
    _scene->Register(attached);
    attached.RefreshActiveState();
}

void GameObject::MarkDestroyed()
{
    _destroyed = true;
    for (const auto& component : _components)
    {
        component->_destroyed = true;
        ++component->_deactivationCount;
    }
    for (size_t i = 0; i < _transform->ChildCount(); ++i)
        _transform->GetChild(i)->GetGameObject().MarkDestroyed();
}

} // namespace Engine
