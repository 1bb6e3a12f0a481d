// UIImageExtensions.h
// Changing only the opacity of a UI graphic's colour.
#pragma once

namespace Engine
{
class Graphic;
}

namespace VantorelLab
{

/** Operations on UI graphics. */
class UIImageExtensions final
{
public:
    /** Sets the alpha of the graphic's colour and keeps its red, green and blue. */
    static void SetAlpha(Engine::Graphic& graphic, float value);
};

} // namespace VantorelLab
