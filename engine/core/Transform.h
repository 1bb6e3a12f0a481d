// Transform.h
// Position, scale and place in the hierarchy of a scene object.
#pragma once

#include "engine/core/Vector3.h"

#include <string_view>
#include <vector>

namespace Engine
{

class GameObject;

/**
 * Where an object is: its parent and children in sibling order (the last child is drawn on top),
 * and its local position and scale. World values compose the parents' (no rotation).
 */
class Transform
{
public:
    Transform() = default;
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *_gameObject; }

    Transform* Parent() const { return _parent; }
    /**
     * Moves the object under `parent` (none: the scene's root), as its last child. With
     * `worldPositionStays` the world position and scale are kept, otherwise the local ones.
     * A parent that is the object itself or one of its descendants is refused with an error line,
     * and so is any move of a destroyed object or under one.
     */
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(size_t index) const { return _children[index]; }
    /** \returns the descendant at a "Child/Grandchild" path (inactive ones included), or none. */
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    int GetSiblingIndex() const;
    /** Moves the object to `index` among its siblings (clamped). */
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);
    /** The world position. */
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    /** The world scale: the product of the local scales up the hierarchy. */
    Vector3 LossyScale() const;

protected:
    /**
     * Called after the parent changed; `worldPositionStays` tells whether the world values were
     * kept (the local position already holds the converted value) or the local ones.
     */
    virtual void OnParentChanged(bool worldPositionStays) { (void)worldPositionStays; }
    /** Called after the local position or scale changed. */
    virtual void OnLocalChanged() {}

private:
    friend class GameObject;
    friend class Scene;

    std::vector<Transform*>& Siblings() const;
    /** Turns a world position into a position local to `parent` (none: the root). */
    static Vector3 ToLocal(const Transform* parent, Vector3 world);

    GameObject* _gameObject = nullptr;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition;
    Vector3 _localScale = Vector3::One();
};

} // namespace Engine
