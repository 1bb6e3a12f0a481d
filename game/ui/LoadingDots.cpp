// LoadingDots.cpp
// The dots' turn, from the game's clock.
#include "game/ui/LoadingDots.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

#include <cmath>
#include <numbers>

namespace VantorelLab
{

void LoadingDots::Update()
{
    const auto count = static_cast<double>(Dots.size());
    const double round = std::fmod(Engine::Time::time() / RoundSeconds, 1.0);
    for (size_t i = 0; i < Dots.size(); ++i)
    {
        // Each dot brightens and fades over its own share of the round.
        const double phase = round * count - static_cast<double>(i);
        const double light = phase > 0 && phase < 1 ? std::sin(phase * std::numbers::pi) : 0;
        Engine::Color color = Dots[i]->GetColor();
        color.a = RestingAlpha + (1 - RestingAlpha) * static_cast<float>(light);
        Dots[i]->SetColor(color);
    }
}

} // namespace VantorelLab
