// TutorialController.h
// The tutorial of the first level.
#pragma once

#include "game/ui/SingletonComponent.h"

namespace VantorelLab
{

/** Guides the player through the tutorial level. Only what the screen navigation reads is declared so far. */
class TutorialController final : public SingletonComponent<TutorialController>
{
public:
    /** Whether the saved current level number is above 1. */
    bool HasCompletedTutorial() const;
};

} // namespace VantorelLab
