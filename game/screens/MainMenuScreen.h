// MainMenuScreen.h
// The home screen: the current level to play or news of levels to come, the daily challenge, settings.
#pragma once

#include "game/ui/Screen.h"

#include <string>

namespace Engine
{
class CanvasGroup;
class GameObject;
class Image;
class Localize;
class LocalizeParameters;
} // namespace Engine

namespace VantorelLab
{

class DailyChallengeCountdown;
class UIButton;

/**
 * Shows the level the player is on with its play button or, while no such level is on the device,
 * a placeholder picture and message that follow the downloads of common levels live. The daily
 * challenge button takes its look from today's challenge. The scene wires every reference before
 * the object is first activated.
 */
class MainMenuScreen final : public Screen
{
public:
    Engine::Image* CurrentLevelPhoto = nullptr;
    /** Holds the parameter "value" of the level number's text. */
    Engine::LocalizeParameters* LevelNumber = nullptr;
    Engine::GameObject* CurrentLevelButton = nullptr;
    /** The placeholder pictures' resource paths, decoded when first shown: most runs never show them. */
    std::string LevelsAreComingPicture;
    std::string LevelsAreDownloadingPicture;
    std::string LevelsFailedToDownloadPicture;
    Engine::Localize* LevelsAreText = nullptr;
    VantorelLab::DailyChallengeCountdown* DailyChallengeCountdown = nullptr;
    UIButton* DailyChallengeButton = nullptr;
    Engine::CanvasGroup* DailyChallengeButtonCG = nullptr;
    Engine::GameObject* DailyChallengeNewBadge = nullptr;
    float DailyChallengeUnavailableAlpha = 0.5f;

    ScreenNames Id() const override { return ScreenNames::MainMenu; }
    /** Runs the transition, then draws the level and the daily challenge button afresh. */
    void Show(bool back, bool immediate) override;
    /** Asks whether to leave the game. */
    void GoBack() override;

    void UpdateRender();
    void UpdateDailyChallenge();

    void OnPlayCurrentLevel();
    void OnDailyChallenge();
    void ToSettings();
    void OnCommonLevelsDownloaded();
    void OnDownloadStarted();
    void OnDownloadFailed();
    void OnScreenChanged(ScreenNames screenId);

protected:
    /** Becomes the one listener of the common levels' download news, and follows screen switches. */
    void Start() override;

private:
    /** The placeholder and its message, by what the server has and how the last download went. */
    void RenderNoCurrentLevel();
};

} // namespace VantorelLab
