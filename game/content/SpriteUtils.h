// SpriteUtils.h
// Turns a downloaded picture file into a texture or a sprite.
#pragma once

#include "engine/platform/Sprite.h"

#include <memory>
#include <string>

namespace Engine
{
class Texture;
}

namespace VantorelLab
{

/** Loads downloaded photos; a missing or undecodable file gives none and logs nothing. */
class SpriteUtils final
{
public:
    SpriteUtils() = delete;

    /** \returns the JPEG or PNG file at `filePath` decoded at its own size, or none. */
    static std::shared_ptr<Engine::Texture> LoadTexture(const std::string& filePath);
    /** \returns a sprite over the whole picture with its pivot at the lower left corner, or none. */
    static std::shared_ptr<Engine::Sprite>
    LoadSpriteFromFile(const std::string& filePath, float pixelsPerUnit, Engine::SpriteMeshType spriteType);
};

} // namespace VantorelLab
