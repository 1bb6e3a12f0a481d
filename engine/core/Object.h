// Object.h
// What game objects and components share: a life token that weak handles watch.
#pragma once

#include <memory>

namespace Engine
{

/** Base of scene objects and components; its life token expires when it is deleted. */
class Object
{
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /** Expires when this object is deleted (at the end of the frame it was destroyed in). */
    std::weak_ptr<const void> LifeToken() const { return _life; }

protected:
    Object() = default;
    virtual ~Object() = default;

private:
    std::shared_ptr<const void> _life = std::make_shared<char>();
};

/**
 * A non-owning handle to a scene object or component that may be destroyed while the game runs.
 * \returns none from `Get` once the target has been deleted.
 */
template <typename T> class WeakRef final
{
public:
    WeakRef() = default;
    WeakRef(T* target) : _target(target)
    {
        if (target)
            _token = target->LifeToken();
    }

    T* Get() const { return _token.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _token;
};

} // namespace Engine
