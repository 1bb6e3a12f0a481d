// UIImageExtensions.cpp
// Changing only the opacity of a UI graphic's colour.
#include "game/ui/UIImageExtensions.h"

#include "engine/ui/Graphic.h"

namespace VantorelLab
{

void UIImageExtensions::SetAlpha(Engine::Graphic& graphic, float value)
{
    Engine::Color color = graphic.GetColor();
    color.a = value;
    graphic.SetColor(color);
}

} // namespace VantorelLab
