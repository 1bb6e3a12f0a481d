// ZoomIcon.cpp
// The icon's horizontal shift from the display's aspect and the reference resolution.
#include "game/views/ZoomIcon.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Input.h"
#include "game/ui/TransformExtensions.h"

namespace VantorelLab
{

void ZoomIcon::Awake()
{
    const Engine::Vector2 display = Engine::Input::Current().ScreenSize();
    const Engine::Vector2 reference = _canvasScaler->ReferenceResolution();
    if (display.y <= 0 || reference.y <= 0)
        return; // no aspect to compare
    const float aspect = display.x / display.y;
    if (aspect >= reference.x / reference.y)
        return;
    TransformExtensions::SetAnchoredPositionX(*_rectTransform, -(reference.x - reference.y * aspect) / 2);
}

} // namespace VantorelLab
