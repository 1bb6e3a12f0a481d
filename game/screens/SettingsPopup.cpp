// SettingsPopup.cpp
// The switches drawn from the sound controller, and the popup's buttons.
#include "game/screens/SettingsPopup.h"

#include "engine/platform/AppInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rules/GameController.h"
#include "game/screens/sounds.h"

namespace VantorelLab
{

void SettingsPopup::Start()
{
    AppVersionText->SetText(Engine::AppInfo::Version());
}

void SettingsPopup::OnShowing(const PopupData&)
{
    UpdateRender();
}

void SettingsPopup::UpdateRender()
{
    UpdateSoundSprite();
    UpdateMusicSprite();
}

void SettingsPopup::UpdateSoundSprite()
{
    const MediaController* media = MediaController::Instance();
    SoundImage->SetSprite(media && media->IsSoundOn() ? SoundOnSprite : SoundOffSprite);
}

void SettingsPopup::UpdateMusicSprite()
{
    const MediaController* media = MediaController::Instance();
    MusicImage->SetSprite(media && media->IsMusicOn() ? MusicOnSprite : MusicOffSprite);
}

void SettingsPopup::OnToggleSound()
{
    // Before the switch, so that turning sound off is heard and turning it on is not.
    PlayTap();
    if (MediaController* media = MediaController::Instance())
        media->ToggleSound();
    UpdateSoundSprite();
}

void SettingsPopup::OnToggleMusic()
{
    PlayTap();
    if (MediaController* media = MediaController::Instance())
        media->ToggleMusic();
    UpdateMusicSprite();
}

void SettingsPopup::OnPrivacyPolicy()
{
    PlayTap();
    if (const GameController* game = GameController::Instance())
        Engine::AppInfo::OpenUrl(game->GameSettings.PrivacyPolicyUrl);
}

void SettingsPopup::OnClose()
{
    PlayTap();
    Hide();
}

} // namespace VantorelLab
