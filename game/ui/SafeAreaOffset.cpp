// SafeAreaOffset.cpp
// The safe area's insets in canvas units, on the edges the control is anchored to.
#include "game/ui/SafeAreaOffset.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

namespace VantorelLab
{

// Awake records the anchored position once, and each Update adds the current insets to that
// record, not to the last result, so the shift does not accumulate.
void SafeAreaOffset::Awake()
{
    _builtPosition = _rect.AnchoredPosition();
}

void SafeAreaOffset::Update()
{
    const auto* canvas = GetGameObject().GetComponentInParent<Engine::Canvas>();
    if (!canvas || canvas->ScaleFactor() <= 0)
        return;
    const Engine::Rect screen = canvas->PixelRect();
    const Engine::Rect safe = Engine::Input::Current().SafeArea();
    const float scale = canvas->ScaleFactor();
    const float left = (safe.x - screen.x) / scale;
    const float bottom = (safe.y - screen.y) / scale;
    // A screen 1000 wide from 0 with a safe area 910 wide from 50 leaves 40 pixels, or 20 units at
    // scale 2.
    const float right = (screen.x + screen.width - safe.x - safe.width) / scale;
    const float top = (screen.y + screen.height - safe.y - safe.height) / scale;
    const Engine::Vector2 anchor = _rect.AnchorMin();
    // Right and top insets are negated to point inward; an anchor strictly between 0 and 1 gets no
    // shift on that axis.
    const float x = anchor.x >= 1 ? -right : anchor.x <= 0 ? left : 0;
    const float y = anchor.y >= 1 ? -top : anchor.y <= 0 ? bottom : 0;
    _rect.SetAnchoredPosition(_builtPosition + Engine::Vector2{x, y});
}

} // namespace VantorelLab
