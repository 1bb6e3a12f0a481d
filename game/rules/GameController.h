// GameController.h
// The central controller of the game: its settings and the level being played.
#pragma once

#include "engine/core/DateTime.h"
#include "game/rules/GameSettings.h"
#include "game/storage/GameSave.h"
#include "game/ui/SingletonComponent.h"

#include <cstdint>
#include <optional>

namespace VantorelLab
{

class Level;

/**
 * Owns the saved game, the catalogue and the hints, and knows which level is played. Only the
 * members the level model, the save repository, the screen navigation and the remote content
 * controller use are declared so far.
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

    /** The number of common levels in the catalogue, packed and downloaded. */
    int32_t GetTotalNumberOfLevels() const;
    int32_t GetTotalNumberOfCommonBundledLevels() const;
    /** The latest day for which the catalogue holds a daily challenge level. */
    std::optional<Engine::DateTime> GetLastDailyChallengeDate() const;
};

} // namespace VantorelLab
