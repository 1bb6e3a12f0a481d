// SafeAreaOffset.h
// Moves a control anchored to the display's edges in by the cut-outs on those edges.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace Engine
{
class RectTransform;
}

namespace VantorelLab
{

/**
 * For a control on a canvas that covers the whole display (the zoom's overlay): every frame, its
 * place is its built place moved in by the safe area's insets on the edges it is anchored to, so
 * that a notch or a gesture bar never covers it.
 */
class SafeAreaOffset final : public Engine::Component
{
public:
    explicit SafeAreaOffset(Engine::RectTransform& rect) : _rect(rect) {}

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::RectTransform& _rect;
    Engine::Vector2 _builtPosition;
};

} // namespace VantorelLab
