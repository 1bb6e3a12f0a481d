// Transform.cpp
// Hierarchy edits and world/local conversions.
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace Engine
{

namespace
{

// A zero scale cannot be divided out; such an axis keeps the value it had.
float DivideOrKeep(float value, float by, float fallback)
{
    return by == 0 ? fallback : value / by;
}

} // namespace

// Picks the list that holds this object: the parent's children, or the scene's roots without a
// parent. Sibling edits thus work alike at every level.
std::vector<Transform*>& Transform::Siblings() const
{
    return _parent ? _parent->_children : _gameObject->GetScene()._roots;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (parent == _parent)
        return;
    // The end of the frame deletes a destroyed subtree as it stands: an object leaving it would be
    // deleted under its new parent, and one joining it would outlive its deleted parent.
    if (_gameObject->IsDestroyed() || (parent && parent->GetGameObject().IsDestroyed()))
    {
        Log::Error("[Transform] A destroyed object neither moves nor takes children.");
        return;
    }
    // A cycle would leave the walks up the parents, such as Position and IsChildOf, without an
    // end.
    if (parent && (parent == this || parent->IsChildOf(*this)))
    {
        Log::Error("[Transform] Cannot parent an object to itself or to one of its descendants.");
        return;
    }
    // Both values are computed through _parent, so they must be read before it changes.
    const Vector3 worldPosition = Position();
    const Vector3 worldScale = LossyScale();

    // Siblings() follows _parent: the object leaves the old list before the assignment and joins
    // the new one after it. The erase relies on the object being in its list.
    auto& oldSiblings = Siblings();
    oldSiblings.erase(std::find(oldSiblings.begin(), oldSiblings.end(), this));
    _parent = parent;
    Siblings().push_back(this);

    if (worldPositionStays)
    {
        const Vector3 parentScale = _parent ? _parent->LossyScale() : Vector3::One();
        // The fields are written directly, so OnLocalChanged does not run here; OnParentChanged
        // reports the move. With a parent scale of 2, a world scale of 1 becomes a local scale of
        // 0.5.
        _localPosition = ToLocal(_parent, worldPosition);
        _localScale = {DivideOrKeep(worldScale.x, parentScale.x, _localScale.x),
                       DivideOrKeep(worldScale.y, parentScale.y, _localScale.y),
                       DivideOrKeep(worldScale.z, parentScale.z, _localScale.z)};
    }
    OnParentChanged(worldPositionStays);
    _gameObject->RefreshActiveInHierarchy();
}

Transform* Transform::Find(std::string_view path) const
{
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : _children)
    {
        if (child->GetGameObject().Name() != head)
            continue;
        if (slash == std::string_view::npos)
            return child;
        // Siblings may share a name, so a match without the rest of the path does not end the
        // search: "A/B" is found under a second A when the first has no B.
        if (Transform* found = child->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

// Walks up from the parent, so an object does not count as its own child; SetParent tests that
// case separately.
bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* at = _parent; at; at = at->_parent)
        if (at == &ancestor)
            return true;
    return false;
}

int Transform::GetSiblingIndex() const
{
    const auto& siblings = Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index)
{
    auto& siblings = Siblings();
    const auto from = std::find(siblings.begin(), siblings.end(), this);
    const int last = static_cast<int>(siblings.size()) - 1;
    const auto to = siblings.begin() + std::clamp(index, 0, last);
    // Rotating shifts only the objects between the two places and keeps their order. In A B C D,
    // moving A to index 2 gives B C A D; moving D to index 1 gives A D B C.
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
}

void Transform::SetAsLastSibling()
{
    SetSiblingIndex(static_cast<int>(Siblings().size()) - 1);
}

void Transform::SetLocalPosition(Vector3 position)
{
    // Stored before the hook runs, so an override already reads the new value.
    _localPosition = position;
    OnLocalChanged();
}

void Transform::SetLocalScale(Vector3 scale)
{
    _localScale = scale;
    OnLocalChanged();
}

Vector3 Transform::Position() const
{
    if (!_parent)
        return _localPosition;
    // The local offset is stretched by the scale of all ancestors: a parent at 4 with scale 2 puts
    // local 3 at world 10.
    return _parent->Position() + Vector3::Scale(_parent->LossyScale(), _localPosition);
}

void Transform::SetPosition(Vector3 position)
{
    SetLocalPosition(ToLocal(_parent, position));
}

Vector3 Transform::LossyScale() const
{
    if (!_parent)
        return _localScale;
    return Vector3::Scale(_parent->LossyScale(), _localScale);
}

// Inverts Position: world 10 under a parent at 4 with scale 2 gives (10 - 4) / 2 = 3. On an axis
// where the parent's scale is zero the result is 0.
Vector3 Transform::ToLocal(const Transform* parent, Vector3 world)
{
    if (!parent)
        return world;
    const Vector3 offset = world - parent->Position();
    const Vector3 scale = parent->LossyScale();
    return {DivideOrKeep(offset.x, scale.x, 0), DivideOrKeep(offset.y, scale.y, 0),
            DivideOrKeep(offset.z, scale.z, 0)};
}

} // namespace Engine
