// HintVfx.cpp
// Playing a hint's effect and hiding it afterwards.
#include "game/views/HintVfx.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace VantorelLab
{

// Restarts the effect from full alpha and the start scale at each activation, runs growth and fade
// side by side, and deactivates the object when they end.
void HintVfx::OnEnable()
{
    // A run cut short earlier must not go on driving alpha and scale against the new one.
    _play.Kill();
    Group->SetAlpha(1);
    Picture->SetLocalScale({StartScale, StartScale, 1});
    _play = Engine::Tweens::Sequence(*this);
    _play.Insert(0, Engine::Tweens::Scale(*Picture, {EndScale, EndScale, 1}, Duration));
    _play.Insert(0, Engine::Tweens::To<float>(
                        *Group, [this] { return Group->Alpha(); },
                        [this](float alpha) { Group->SetAlpha(alpha); }, 0, Duration));
    _play.OnComplete([this] { GetGameObject().SetActive(false); });
}

} // namespace VantorelLab
