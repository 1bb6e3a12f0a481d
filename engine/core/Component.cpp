// Component.cpp
// The component life-cycle transitions.
#include "engine/core/Component.h"

#include "engine/core/Dispatch.h"
#include "engine/core/GameObject.h"

namespace Engine
{

// Turns state changes into life-cycle calls. `RefreshActiveState` compares the state the component
// should have with the flags of what was already called and makes up the difference, while
// `TearDown` closes what is still open. Each flag changes before its handler runs, so a handler
// that leads back here does not repeat its own transition.
Transform& Component::GetTransform() const
{
    return _gameObject->GetTransform();
}

Scene& Component::GetScene() const
{
    return _gameObject->GetScene();
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    RefreshActiveState();
}

bool Component::IsActiveAndEnabled() const
{
    return _enabled && !_destroyed && _gameObject->ActiveInHierarchy();
}

void Component::RegisterMessage(std::string method, MessageHandler handler)
{
    _messageHandlers.emplace_back(std::move(method), std::move(handler));
}

void Component::RefreshActiveState()
{
    const bool objectActive = _gameObject->ActiveInHierarchy() && !_destroyed;
    // Does not ask for `_enabled`: a disabled component on an active object still wakes, but gets
    // no `OnEnable`.
    if (objectActive && !_awoken)
    {
        _awoken = true;
        Dispatch([this] { Awake(); });
    }
    // Awake may have changed the state; read it again.
    const bool shouldBeEnabled = IsActiveAndEnabled();
    if (shouldBeEnabled && !_enableCalled)
    {
        _enableCalled = true;
        Dispatch([this] { OnEnable(); });
    }
    else if (!shouldBeEnabled && _enableCalled)
    {
        _enableCalled = false;
        Dispatch([this] { OnDisable(); });
    }
    // Disabling the component alone leaves the count as it is.
    if (!objectActive)
        ++_deactivationCount;
}

void Component::TearDown()
{
    if (_tornDown)
        return;
    _tornDown = true;
    if (_enableCalled)
    {
        _enableCalled = false;
        Dispatch([this] { OnDisable(); });
    }
    // A component whose object was never active gets no `OnDestroy`.
    if (_awoken)
        Dispatch([this] { OnDestroy(); });
}

} // namespace Engine
