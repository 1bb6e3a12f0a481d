// SettingsPopup.h
// The sound and music switches, the application's version and the privacy policy.
#pragma once

#include "game/ui/Popup.h"

#include <memory>

namespace Engine
{
class Image;
class Sprite;
class Text;
} // namespace Engine

namespace VantorelLab
{

/** The switches are stored by the sound controller the moment they change. */
class SettingsPopup final : public Popup
{
public:
    std::shared_ptr<const Engine::Sprite> SoundOnSprite;
    std::shared_ptr<const Engine::Sprite> SoundOffSprite;
    std::shared_ptr<const Engine::Sprite> MusicOnSprite;
    std::shared_ptr<const Engine::Sprite> MusicOffSprite;
    Engine::Image* SoundImage = nullptr;
    Engine::Image* MusicImage = nullptr;
    Engine::Text* AppVersionText = nullptr;

    PopupNames Id() const override { return PopupNames::Settings; }
    void OnShowing(const PopupData& inData) override;
    void OnBackgroundClicked() override { OnClose(); }

    void UpdateRender();
    void OnToggleSound();
    void OnToggleMusic();
    void OnPrivacyPolicy();
    void OnClose();
    void UpdateSoundSprite();
    void UpdateMusicSprite();

protected:
    void Start() override;
};

} // namespace VantorelLab
