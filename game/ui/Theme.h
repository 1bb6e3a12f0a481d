// Theme.h
// The game's look in one record: every colour, font, text size and control size the scene uses.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace VantorelLab
{

/**
 * The look of every screen and popup. docs/look.md gives each value with its reason; keep the two
 * in step. Sizes are in units of the 1080 x 1920 reference canvas (1080 units across, so 126 units
 * are 48 dp on any phone); text sizes are font sizes in the same units.
 */
struct Theme
{
    /** The game's theme, which every screen and popup is built in. */
    static const Theme& Game()
    {
        static const Theme theme;
        return theme;
    }

    /** A colour written as on a design sheet: 0xRRGGBB, with an alpha of 0..1. */
    static constexpr Engine::Color Rgb(uint32_t hex, float alpha = 1)
    {
        return {static_cast<float>((hex >> 16) & 0xFF) / 255, static_cast<float>((hex >> 8) & 0xFF) / 255,
                static_cast<float>(hex & 0xFF) / 255, alpha};
    }

    /** `color` as rich text writes it: "#RRGGBB". */
    static std::string Hex(Engine::Color color)
    {
        const auto channel = [](float value) {
            return static_cast<unsigned>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
        };
        return fmt::format("#{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
    }

    /** The colours. A `…Text` colour is chosen for at least 4.5:1 against what it is drawn on. */
    struct PaletteColors
    {
        // The screens: a deep blue night sky, darker at the header, with lighter blue cards.
        Engine::Color BackdropTop = Rgb(0x33509A);
        Engine::Color BackdropBottom = Rgb(0x1C2858);
        Engine::Color Header = Rgb(0x17204A);
        Engine::Color Card = Rgb(0x2E4585);
        // The popups: a warm paper panel over a dimmed game.
        Engine::Color Popup = Rgb(0xFFF8EC);
        Engine::Color PopupInset = Rgb(0xF3E7D3);
        Engine::Color Dim = Rgb(0x000000, 0.62f);
        Engine::Color TutorialDim = Rgb(0x000000, 0.72f);
        // Button faces, each behind white text but Accent, which takes dark text.
        Engine::Color Primary = Rgb(0x2A64C8);
        Engine::Color Positive = Rgb(0x1B7F45);
        Engine::Color Accent = Rgb(0xF5A623);
        Engine::Color Danger = Rgb(0xC62F3A);
        Engine::Color Badge = Rgb(0xD7263D);
        Engine::Color SwitchOff = Rgb(0x646A82);
        Engine::Color CoinGold = Rgb(0xFFC533);
        // Texts.
        Engine::Color TextOnDark = Rgb(0xFFFFFF);
        Engine::Color SoftTextOnDark = Rgb(0xC8D4F5);
        Engine::Color TextOnLight = Rgb(0x2A2E45);
        Engine::Color SoftTextOnLight = Rgb(0x5A5F78);
        Engine::Color TextOnAccent = Rgb(0x2A1C05);
        Engine::Color Warning = Rgb(0xB3261E);
        Engine::Color Link = Rgb(0x0B5FCC);
        // The word board and the keyboard: each state's tile face and the letters on them.
        Engine::Color CommonBox = Rgb(0xEEF2FA);
        Engine::Color SelectedBox = Rgb(0xFFD45C);
        Engine::Color HintedBox = Rgb(0xA9D6FF);
        Engine::Color SolvedBox = Rgb(0x7ED48A);
        Engine::Color WrongBox = Rgb(0xFF6B6B);
        Engine::Color BoxLetter = Rgb(0x23283D);
        Engine::Color Marker = Rgb(0xC2410C);
        Engine::Color Key = Rgb(0xFFFFFF);
        Engine::Color KeyLetter = Rgb(0x23283D);
        Engine::Color TutorialLetter = Rgb(0xC2410C);
        Engine::Color PhotoMat = Rgb(0x0E1530);
        Engine::Color ZoomBackdrop = Rgb(0x080B18, 0.94f);
        Engine::Color ZoomChip = Rgb(0x000000, 0.55f);
        // The effects: the tutorial's finger and the pointer, the hint flashes, the completed glow.
        // A dark hand in a wide light halo: it points at light tiles and reads on them, and the
        // halo keeps it clear of the dark screen around them.
        Engine::Color Finger = Rgb(0x17204A);
        Engine::Color FingerOutline = Rgb(0xFFFFFF);
        Engine::Color Pointer = Rgb(0xF5A623);
        Engine::Color RemoveGlow = Rgb(0xFF7350, 0.9f);
        Engine::Color RevealGlow = Rgb(0x80CCFF, 0.9f);
        Engine::Color WordGlow = Rgb(0xFFD95A, 0.8f);
        Engine::Color CompletedGlow = Rgb(0xFFD966, 0.55f);
        // The stand-in advert's and consent form's own colours.
        Engine::Color ConsentPanel = Rgb(0xFFF8EC);
        Engine::Color ConsentText = Rgb(0x2A2E45);
        Engine::Color ConsentButton = Rgb(0x1B7F45);
        /**
         * A disabled button's tint. Its alpha times `DisabledAlpha` is the drawn opacity of a
         * disabled control: 1 x 0.5, so it shows at half strength, greyed.
         */
        Engine::Color DisabledTint = Rgb(0xC7C7C7);
    };

    /** The fonts, by their path in the packed resources. */
    struct Fonts
    {
        /** Rounded, for titles, buttons, the board's and the keyboard's letters. */
        std::string_view Title = "Fonts/Comfortaa-Bold";
        /** For running text: it covers every language the consent form speaks. */
        std::string_view Body = "Fonts/DejaVuSans";
        std::string_view BodyBold = "Fonts/DejaVuSans-Bold";
        /** The icon font: each icon is one private-use character. */
        std::string_view Icons = "Fonts/MaterialIcons-Regular";
    };

    /** The type scale, in font-size units; each step about 1.15 times the one below. */
    struct TypeScale
    {
        int Display = 96;
        int Title = 76;
        int Heading = 66;
        /** A screen's title in its header, between the back button and the coins. */
        int HeaderTitle = 60;
        int Button = 58;
        int Body = 50;
        int Caption = 44;
        int Small = 40;
        int KeyLetter = 64;
        int Icon = 72;
        int SmallIcon = 56;
        int Finger = 100;
        int Pointer = 120;
    };

    /** The icons, as the icon font's UTF-8 characters. */
    struct Icons
    {
        std::string_view Settings = "\xEE\xA2\xB8";     // U+E8B8 settings
        std::string_view Back = "\xEE\x97\x84";         // U+E5C4 arrow_back
        std::string_view Close = "\xEE\x97\x8D";        // U+E5CD close
        std::string_view Play = "\xEE\x80\xB7";         // U+E037 play_arrow
        std::string_view Calendar = "\xEE\xA4\xB5";     // U+E935 calendar_today
        std::string_view Zoom = "\xEE\xA3\xBF";         // U+E8FF zoom_in
        std::string_view Shuffle = "\xEE\x81\x83";      // U+E043 shuffle
        std::string_view RemoveLetter = "\xEE\xA1\xB2"; // U+E872 delete
        std::string_view RevealLetter = "\xEE\x83\xB0"; // U+E0F0 lightbulb
        std::string_view RevealWord = "\xEE\xA3\xB4";   // U+E8F4 visibility
        std::string_view SoundOn = "\xEE\x81\x90";      // U+E050 volume_up
        std::string_view SoundOff = "\xEE\x81\x8F";     // U+E04F volume_off
        std::string_view MusicOn = "\xEE\x90\x85";      // U+E405 music_note
        std::string_view MusicOff = "\xEE\x91\x80";     // U+E440 music_off
        std::string_view Video = "\xEE\x98\xBA";        // U+E63A ondemand_video
        std::string_view Finger = "\xEE\xA4\x93";       // U+E913 touch_app
        std::string_view Pointer = "\xEE\x97\x87";      // U+E5C7 arrow_drop_up
        std::string_view Add = "\xEE\x85\x85";          // U+E145 add
    };

    /** Where things sit: the margins and gaps of the layout. */
    struct Spacing
    {
        float ScreenMargin = 60;
        float HeaderInset = 24;
        float PanelPadding = 60;
        float Gap = 24;
        float BoardGap = 12;
        float KeyGapX = 14;
        float KeyGapY = 18;
    };

    /** The size of every control and picture that the layout does not stretch. */
    struct Sizes
    {
        float HeaderHeight = 160;
        // The photo's place on the game screen and the level completed screen, which show it in
        // the same spot so that finishing a level does not move it.
        float PlayPhotoTop = 172;
        float PlayPhotoHeight = 588;
        Engine::Vector2 IconButton{126, 126};
        Engine::Vector2 CoinChip{350, 126};
        Engine::Vector2 HeaderCoin{76, 76};
        Engine::Vector2 HintButton{210, 160};
        float HintButtonStep = 240;
        Engine::Vector2 PlayButton{600, 180};
        Engine::Vector2 ChallengeButton{820, 200};
        Engine::Vector2 Badge{200, 90};
        float PopupWidth = 960;
        Engine::Vector2 CloseButton{126, 126};
        Engine::Vector2 WideButton{760, 160};
        Engine::Vector2 HalfButton{400, 150};
        Engine::Vector2 Toggle{220, 126};
        Engine::Vector2 RewardCoin{120, 120};
        Engine::Vector2 FlyingCoin{76, 76};
        float ZoomIcon = 126;
        float ZoomChip = 96;
        /** The side of the tutorial finger's square card, the hand inside it. */
        float Finger = 140;
        float MaxBoxSize = 120;
        /** The consent form's button, in the units of its own canvas (400 high). */
        Engine::Vector2 ConsentButton{210, 60};
    };

    /**
     * The corner radii and shadows of the generated art, in pixels of the sprites, which draw one
     * pixel to a canvas unit. tools/tiles reads them from here.
     */
    struct Shapes
    {
        int TileRadius = 18;
        int ButtonRadius = 30;
        int PanelRadius = 52;
        int ShadowBlur = 14;
    };

    PaletteColors Palette;
    Fonts Font;
    TypeScale Type;
    Icons Icon;
    Spacing Space;
    Sizes Size;
    Shapes Shape;
    /** A disabled button's alpha; see `PaletteColors::DisabledTint`. */
    float DisabledAlpha = 0.5f;
};

} // namespace VantorelLab
