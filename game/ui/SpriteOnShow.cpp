// SpriteOnShow.cpp
#include "game/ui/SpriteOnShow.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Image.h"

namespace VantorelLab
{

// Loads the sprite on activation only while the image has none, so later activations keep it and
// skip the load.
void SpriteOnShow::OnEnable()
{
    auto* image = GetGameObject().GetComponent<Engine::Image>();
    if (!image || image->GetSprite())
        return;
    image->SetSprite(Engine::Resources::LoadSprite(Path));
}

} // namespace VantorelLab
