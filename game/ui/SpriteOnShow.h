// SpriteOnShow.h
// A picture decoded the first time its object shows, not while the scene is built.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace VantorelLab
{

/**
 * Gives the image on its object the sprite at `Path` when the object first becomes active. Large
 * pictures that most runs never show (the level completed effect) cost nothing at start-up.
 */
class SpriteOnShow final : public Engine::Component
{
public:
    /** The sprite's resource path, e.g. "UI/Rays". */
    std::string Path;

protected:
    void OnEnable() override;
};

} // namespace VantorelLab
