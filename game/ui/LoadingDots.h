// LoadingDots.h
// A row of dots that light up in turn, to show that something is being fetched.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace Engine
{
class Image;
}

namespace VantorelLab
{

/** Every frame, lights its dots one after the other, a full round each `RoundSeconds`. */
class LoadingDots final : public Engine::Component
{
public:
    std::vector<Engine::Image*> Dots;
    float RoundSeconds = 1.2f;
    /** The opacity of a dot at rest; the lit one is opaque. */
    float RestingAlpha = 0.3f;

protected:
    void Update() override;
};

} // namespace VantorelLab
