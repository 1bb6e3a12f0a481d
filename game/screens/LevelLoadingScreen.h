// LevelLoadingScreen.h
// Waits for today's daily challenge to arrive on the device, and offers the way back when it fails.
#pragma once

#include "game/ui/Screen.h"

namespace Engine
{
class GameObject;
class Localize;
class Text;
} // namespace Engine

namespace VantorelLab
{

/**
 * Shown when the player asks for today's challenge before its level is on the device. It starts
 * no download itself: it follows the remote content controller's scheduled ones, and starts the
 * challenge as soon as its level has joined the catalogue. The scene wires every reference before
 * the object is first activated.
 */
class LevelLoadingScreen final : public Screen
{
public:
    Engine::Localize* TitleText = nullptr;
    Engine::Text* CoinsText = nullptr;
    Engine::Text* LevelTitleText = nullptr;
    Engine::Localize* CurrentMessage = nullptr;
    Engine::GameObject* BigBackButton = nullptr;
    /** Shown while the challenge downloads, hidden once it has failed. */
    Engine::GameObject* LoadingDots = nullptr;

    ScreenNames Id() const override { return ScreenNames::LevelLoading; }
    /** Runs the transition, then draws the message, the date and the coins afresh. */
    void Show(bool back, bool immediate) override;
    void GoBack() override { OnBack(); }

    /** Back to the main menu, as a backward move. */
    void OnBack();
    void OnAddCoins();
    void UpdateRender();
    void OnDailyChallengeLevelDownloaded();
    void OnDownloadStarted();
    void OnDownloadFailed();

protected:
    /** Becomes the one listener of the daily challenge levels' download news. */
    void Start() override;
};

} // namespace VantorelLab
