// PopupsScene.h
// Builds the six popups, each on a rectangle covering the popups' canvas.
#pragma once

namespace Engine
{
class RectTransform;
}

namespace VantorelLab
{

class CollectVideoRewardPopup;
class ExitGamePopup;
class GameScreen;
class HintsShowcasePopup;
class MessagePopup;
class SettingsPopup;
class WatchAdPopup;
struct Theme;

// Each builds its popup on `popup`, a rectangle that covers the display above the screens: the
// dimming background, which answers taps through the popup controller, and the panel with its
// controls bound to the popup's handlers. The popup controller hides them when it wakes.

SettingsPopup& BuildSettingsPopup(Engine::RectTransform& popup, const Theme& theme);
WatchAdPopup& BuildWatchAdPopup(Engine::RectTransform& popup, const Theme& theme);
CollectVideoRewardPopup& BuildCollectVideoRewardPopup(Engine::RectTransform& popup, const Theme& theme);
MessagePopup& BuildMessagePopup(Engine::RectTransform& popup, const Theme& theme);
/** Presents the hint buttons of `gameScreen`. */
HintsShowcasePopup& BuildHintsShowcasePopup(Engine::RectTransform& popup, const GameScreen& gameScreen,
                                            const Theme& theme);
ExitGamePopup& BuildExitGamePopup(Engine::RectTransform& popup, const Theme& theme);

} // namespace VantorelLab
