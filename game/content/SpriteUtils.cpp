// SpriteUtils.cpp
// Decoding picture files through the engine's image decoder.
#include "game/content/SpriteUtils.h"

#include "engine/platform/Files.h"
#include "engine/platform/Images.h"
#include "engine/platform/Texture.h"

namespace VantorelLab
{

// Turns a picture file into a texture, and that texture into a sprite covering all of it. Each
// step that fails yields a null pointer, which the next passes on, so callers need only one null
// check.
std::shared_ptr<Engine::Texture> SpriteUtils::LoadTexture(const std::string& filePath)
{
    if (!Engine::Files::Exists(filePath))
        return nullptr;
    const auto bytes = Engine::Files::ReadAllBytes(filePath);
    // A file that exists but cannot be read ends here as null, without reaching the decoder.
    return bytes ? Engine::Images::Load(filePath, *bytes) : nullptr;
}

std::shared_ptr<Engine::Sprite> SpriteUtils::LoadSpriteFromFile(const std::string& filePath,
                                                                float pixelsPerUnit,
                                                                Engine::SpriteMeshType spriteType)
{
    std::shared_ptr<Engine::Texture> texture = LoadTexture(filePath);
    if (!texture)
        return nullptr;
    // Measured before the texture pointer is moved into the sprite below, after which it is empty.
    const Engine::Rect whole{0, 0, static_cast<float>(texture->Width()),
                             static_cast<float>(texture->Height())};
    return std::make_shared<Engine::Sprite>(std::move(texture), whole, Engine::Vector2{0, 0}, pixelsPerUnit,
                                            Engine::SpriteBorder{}, spriteType);
}

} // namespace VantorelLab
