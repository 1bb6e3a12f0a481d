// LocalizationController.h
// Which language the game is in: the localization package's current language, or a forced one.
#pragma once

#include "game/ui/SingletonComponent.h"

#include <string>
#include <string_view>

namespace VantorelLab
{

/**
 * The game's one question to the localization package. Its code keys the level words shown, the
 * language-dependent storage keys and the language sent to analytics. Create it before the game
 * controller when it forces a language, so that the saved progress is read in that language.
 */
class LocalizationController final : public SingletonComponent<LocalizationController>
{
public:
    /** The language whose words a level falls back to when it has none in the current language. */
    static constexpr std::string_view DefaultLanguageCode = "en";

    /** A scene setting: when not empty, the language the game is put into at creation. */
    std::string ForceLanguageCode;

    explicit LocalizationController(std::string forceLanguageCode = {});

    /** The localization package's current language code, read at every call. */
    std::string CurrentLanguageCode() const;
    /**
     * The localization package's current language code, with or without a controller; the default
     * code only when there is no package.
     */
    static std::string ActiveLanguageCode();

protected:
    void Awake() override;
};

} // namespace VantorelLab
