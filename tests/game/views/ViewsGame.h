// ViewsGame.h
// The views' tests' levels and runs of the game: a new player with no letters revealed in
// advance, the tutorial as asked.
#pragma once

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "game/level/Level.h"
#include "game/rules/GameController.h"
#include "game/rules/HintType.h"
#include "game/rules/TutorialController.h"
#include "game/screens/HintsShowcasePopup.h"
#include "game/storage/GameRepository.h"
#include "game/ui/PopupController.h"
#include "game/ui/ScreenController.h"
#include "game/ui/Theme.h"
#include "game/views/BoardLetterItem.h"
#include "game/views/DedicatedKeyboard.h"
#include "game/views/GameScreen.h"
#include "game/views/KeyboardLetterItem.h"
#include "game/views/UIController.h"
#include "game/views/WordBoard.h"
#include "tests/game/support/TestGame.h"

#include <stdexcept>
#include <string>

namespace ViewsTest
{

using GameTests::TestGame;
using VantorelLab::KeyboardLetter;
using VantorelLab::Level;
using VantorelLab::PopupNames;
using VantorelLab::ScreenNames;
using VantorelLab::Word;

// Board order: OWL, TIGER, ELEPHANT (12 keys), SEA LION (a space in the middle).
inline const std::string Animals = R"({"number": 5, "languages": [{"code": "en", "words": [
    {"value": "TIGER", "letters": "TIGERAB"}, {"value": "SEA LION", "letters": "SEALIONK"},
    {"value": "OWL", "letters": "OWLXZ"}, {"value": "ELEPHANT", "letters": "ELEPHANTQZXW"}]}]})";
// Board order: A (one key), ICE-CREAM (13 keys).
inline const std::string Sweets = R"({"number": 6, "languages": [{"code": "en", "words": [
    {"value": "ICE-CREAM", "letters": "ICECREAMBDFGH"}, {"value": "A", "letters": "A"}]}]})";
// Two short words: the boxes reach their largest size.
inline const std::string Sky = R"({"number": 8, "languages": [{"code": "en", "words": [
    {"value": "SUN", "letters": "SUNAB"}, {"value": "MOON", "letters": "MOONXZ"}]}]})";
// Fourteen words, the first with fourteen keys: the fullest board and keyboard.
inline const std::string Fourteen = R"({"number": 7, "languages": [{"code": "en", "words": [
    {"value": "ANT", "letters": "ANTBCDEFGHIJKL"}, {"value": "BEE", "letters": "BEEX"},
    {"value": "CAT", "letters": "CATX"}, {"value": "DOG", "letters": "DOGX"},
    {"value": "EEL", "letters": "EELX"}, {"value": "FOX", "letters": "FOXZ"},
    {"value": "GNU", "letters": "GNUX"}, {"value": "HEN", "letters": "HENX"},
    {"value": "IBIS", "letters": "IBISX"}, {"value": "JAY", "letters": "JAYX"},
    {"value": "KOALA", "letters": "KOALAX"}, {"value": "LION", "letters": "LIONX"},
    {"value": "MOLE", "letters": "MOLEX"}, {"value": "NEWT", "letters": "NEWTX"}]}]})";

/** The game's settings for these runs: the tutorial as asked, no letters revealed in advance. */
inline VantorelLab::GameSettings ViewsSettings(bool tutorial)
{
    VantorelLab::GameSettings settings;
    settings.IsTutorialEnabled = tutorial;
    settings.StartingCoins = 100;
    settings.HintPrices = {{VantorelLab::HintType::RemoveLetter, 20},
                           {VantorelLab::HintType::RevealRandomLetter, 30},
                           {VantorelLab::HintType::RevealWord, 50}};
    settings.OnboardingRevealedLettersPerWordMin = 0;
    settings.OnboardingRevealedLettersPerWordMax = 0;
    settings.RevealedLettersPerWordMin = 0;
    settings.RevealedLettersPerWordMax = 0;
    return settings;
}

/**
 * A new player who has given consent, on a `width` x `height` window. With `tutorial`, the start plays the
 * packed tutorial level (COW, GRASS, FIELD); without it the player stands on level 5, the start shows the
 * main menu and a test plays its own levels.
 */
inline GameTests::TestGameOptions ViewsOptions(bool tutorial = false, int width = 540, int height = 960)
{
    return {.Width = width,
            .Height = height,
            .Consented = true,
            .Prepare =
                [tutorial](Engine::IPreferenceStore& store) {
                    if (!tutorial)
                        store.SetInt(VantorelLab::GameRepository::CurrentLevelNumberKey, 5);
                },
            .Scene = {.Game = ViewsSettings(tutorial)}};
}

/** The key of the game screen's keyboard that draws `letter`. */
inline VantorelLab::KeyboardLetterItem& KeyOf(const TestGame& game, const KeyboardLetter& letter)
{
    for (VantorelLab::KeyboardLetterItem* key : game.GameScreen->DedicatedKeyboard->KeyboardLetterItems)
        if (key->KeyboardLetter == &letter)
            return *key;
    throw std::logic_error("no key draws the letter");
}

} // namespace ViewsTest
