// GameController.h
// The central controller of the game: its settings and the level being played.
#pragma once

#include "game/rules/GameSettings.h"
#include "game/storage/GameSave.h"
#include "game/ui/SingletonComponent.h"

namespace VantorelLab
{

class Level;

/**
 * Owns the saved game, the catalogue and the hints, and knows which level is played. Only the
 * members the level model, the save repository and the screen navigation use are declared so far.
 */
class GameController final : public SingletonComponent<GameController>
{
public:
    /** Set in the scene from the settings asset; never written by code. */
    VantorelLab::GameSettings GameSettings;
    /** The level being played or last played (common or daily challenge); none before the first. */
    Level* CurrentLevel = nullptr;
    /** Loaded when the component is created. */
    VantorelLab::GameSave GameSave;

    /** Starts the common level the player is on, on the game screen (the main menu when there is none). */
    void PlayCurrentCommonLevel();
};

} // namespace VantorelLab
