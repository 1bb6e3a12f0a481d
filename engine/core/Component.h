// Component.h
// Behaviour attached to a scene object, called by the engine through its life cycle.
#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class GameObject;
class Scene;
class Transform;

/**
 * A component of a scene object. The engine calls, each at most once unless noted:
 * `Awake` when the object is first active in the hierarchy; `OnEnable`/`OnDisable` whenever the
 * component becomes (in)active and enabled (any number of times); `Start` before its first
 * `Update`; `Update` every frame while active and enabled; `OnDestroy` when its destruction takes
 * effect at the end of the frame; `OnApplicationPause` and `OnApplicationQuit` with the
 * application, once it has woken. A failure escaping any of these calls is logged and ends only that call.
 */
class Component : public Object
{
public:
    using MessageHandler = std::function<void(const std::string& argument)>;

    ~Component() override = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return _enabled; }
    /** Enables or disables the component, calling `OnEnable`/`OnDisable` as needed. */
    void SetEnabled(bool enabled);
    /** Enabled, its object active in the hierarchy, and not destroyed. */
    bool IsActiveAndEnabled() const;
    /** Whether `Scene::Destroy` has been called on it or on its object. */
    bool IsDestroyed() const { return _destroyed; }
    /**
     * Counts the times its object left the active hierarchy or it was destroyed; routines and
     * repeating calls compare it to stop with their component.
     */
    uint32_t DeactivationCount() const { return _deactivationCount; }

    /** Makes `method` a message this component answers (see `Scene::SendMessage`). */
    void RegisterMessage(std::string method, MessageHandler handler);

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;

    /** Runs the Awake/OnEnable/OnDisable transitions the current state calls for. */
    void RefreshActiveState();
    /** Ends its life: OnDisable if enabled, OnDestroy if awoken. */
    void TearDown();

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;
    bool _started = false;
    bool _destroyed = false;
    bool _tornDown = false;
    uint32_t _deactivationCount = 0;
    std::vector<std::pair<std::string, MessageHandler>> _messageHandlers;
};

} // namespace Engine
