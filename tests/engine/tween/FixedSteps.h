// FixedSteps.h
// Applications whose frames cover a binary fraction of a second, so tween values come out exact.
#pragma once

#include "engine/core/Application.h"

inline Engine::ApplicationOptions FixedSteps(float seconds)
{
    Engine::ApplicationOptions options;
    options.FixedStep = seconds;
    return options;
}
