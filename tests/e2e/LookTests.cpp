// LookTests.cpp
// What a player sees, measured on the real scene over every screen and popup in every language the
// game ships: tap areas, the sizes of the board's boxes and the keys, the contrast of every text
// against what is drawn behind it, the disabled look, and whether each text fits its box.
#include "tests/e2e/LookProbe.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Script.h"
#include "engine/ui/RectTransform.h"
#include "game/content/DailyChallengeController.h"
#include "game/content/LevelRepository.h"
#include "game/content/RemoteContentController.h"
#include "game/content/RemoteContentRepository.h"
#include "game/level/Level.h"
#include "game/level/LevelProgress.h"
#include "game/level/Word.h"
#include "game/rules/GameController.h"
#include "game/services/vantorel/GDPRManager.h"
#include "game/storage/GameRepository.h"
#include "game/views/BoardLetterItem.h"
#include "game/views/DedicatedKeyboard.h"
#include "game/views/KeyboardLetterItem.h"
#include "game/views/WordBoard.h"
#include "tests/game/support/TestGame.h"
#include "tests/support/HostileLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace EndToEnd
{
namespace
{

using VantorelLab::GameController;
using VantorelLab::Word;

// A 9:16 phone, the least height any phone gives for its width, so that every layout is at its
// tightest; small, so that the journeys draw their frames fast, a pixel being 2.5 units.
constexpr int ScreenWidth = 432;
constexpr int ScreenHeight = 768;
// 48 dp on a phone whose 1080 units span 411 dp.
constexpr float MinimumTapSize = 126;
constexpr double MinimumContrast = 4.5;
// What docs/look.md promises of a disabled control: drawn at half its opacity.
constexpr float DisabledOpacity = 0.5f;
// One pixel: what rounding to whole pixels may take from a measured length.
const float Rounding = ReferenceUnitsPerPixel(ScreenWidth);

/** The languages the game offers: its term tables. */
std::vector<std::string> ShippedLanguages()
{
    std::vector<std::string> languages;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(WORDFRAME_GAME_ASSETS) / "Localization"))
        if (entry.path().extension() == ".json")
            languages.push_back(entry.path().stem().string());
    std::sort(languages.begin(), languages.end());
    return languages;
}

/** One run of the game in one language, taking a sight of each screen it reaches. */
class Journey final
{
public:
    using Prepare = std::function<void(Engine::IPreferenceStore&)>;

    Journey(std::vector<Sight>& sights, const std::string& language, const Prepare& prepare = {})
        : _sights(sights), _language(language),
          _game({.Width = ScreenWidth, .Height = ScreenHeight, .Language = language, .Prepare = prepare})
    {
    }

    /** A player at `levelNumber` who has answered the consent form. */
    static void ReturnAt(Engine::IPreferenceStore& store, int32_t levelNumber)
    {
        store.SetInt(VantorelLab::GameRepository::CurrentLevelNumberKey, levelNumber);
        store.SetInt(Vantorel::GDPRManager::ConsentKey, 1);
    }

    GameTests::TestGame& Game() { return _game; }

    /** Lets `seconds` pass, then measures the frame as `name` and saves it. */
    void Look(const std::string& name, double seconds = 1.5)
    {
        _game.Seconds(seconds);
        _game.SaveFrame("look-" + _language + "-" + name + ".png");
        _sights.push_back(MeasureSight(_game.Shell(), name, _language));
    }

    void Tap(const Engine::GameObject& object)
    {
        const Engine::Rect area =
            dynamic_cast<const Engine::RectTransform&>(object.GetTransform()).WorldRect();
        const Engine::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
        _game.Input().FeedTouch(0, Engine::TouchPhase::Began, centre);
        _game.Frame();
        _game.Input().FeedTouch(0, Engine::TouchPhase::Ended, centre);
        _game.Frame();
    }
    void Tap(std::string_view name) { Tap(Engine::FindScriptObject(_game.App().GetScene(), name)); }
    void Back()
    {
        _game.Input().FeedBackKey();
        _game.Frame();
    }

    /** Types the letters of every word still to solve, as a player at a physical keyboard would. */
    void SolveLevel()
    {
        for (Word& word : GameController::Instance()->CurrentLevel->CurrentProgress()->Words)
        {
            if (word.IsSolved())
                continue;
            GameController::Instance()->OnBoardLetterClicked(word, nullptr);
            _game.Seconds(0.8); // the word's keys appear one by one
            _game.Input().FeedText(Engine::Culture::ToUtf8(GameTests::TestGame::Untyped(word)));
            _game.Frame();
        }
    }

    /** Types the selected word's next letter. */
    void TypeOneLetter()
    {
        const Word& word = *GameController::Instance()->CurrentLevel->GetSelectedWord();
        _game.Input().FeedText(Engine::Culture::ToUtf8(GameTests::TestGame::Untyped(word).substr(0, 1)));
        _game.Frame();
    }

private:
    std::vector<Sight>& _sights;
    std::string _language;
    GameTests::TestGame _game;
};

/** A new player: the consent form, the tutorial's steps, the completed first level, level 2's showcase. */
void NewPlayer(std::vector<Sight>& sights, const std::string& language)
{
    Journey journey(sights, language);
    journey.Look("consent", 1);
    journey.Tap("AcceptButton");
    journey.Look("tutorial-tap-keyboard", 1.6);

    const Word& first = GameController::Instance()->CurrentLevel->CurrentProgress()->Words.front();
    const Engine::Scene& scene = journey.Game().App().GetScene();
    for (const auto* key : scene.FindObjectsOfType<VantorelLab::KeyboardLetterItem>())
        if (key->KeyboardLetter && key->KeyboardLetter->Value.front() == first.Value.front())
        {
            journey.Tap(key->GetGameObject());
            break;
        }
    journey.Look("tutorial-remove-letter", 0.8);
    journey.Tap(scene.FindObjectOfType<VantorelLab::WordBoard>()->GetLetter(0, 0)->GetGameObject());
    journey.Look("hints-showcase", 1);
    journey.Tap("HintsShowcasePopup/Panel/CloseButton");
    journey.Look("tutorial-final-tip", 0.8);
    journey.Tap("TutorialOverlay");
    journey.Game().Seconds(0.5);
    journey.SolveLevel();
    journey.Game().Seconds(2.5); // the screen comes a second after the last word
    journey.Tap("SkipAnimations");
    journey.Look("level-completed", 0.5);
    journey.Tap("NextButton");
    journey.Look("hints-showcase-all-hints", 3); // after the advert before level 2
}

/**
 * A returning player: the main menu and its popups, the daily challenge loading and failing, the
 * game with its zoomed photo and the video offer, and the menu once today's challenge is taken.
 */
void ReturningPlayer(std::vector<Sight>& sights, const std::string& language)
{
    Journey journey(sights, language, [](Engine::IPreferenceStore& store) { Journey::ReturnAt(store, 11); });
    journey.Look("main-menu", 1);
    journey.Tap("SettingsButton");
    journey.Look("settings", 0.8);
    journey.Back();
    journey.Game().Seconds(0.5);
    journey.Back();
    journey.Look("exit", 0.8);
    journey.Tap("CancelButton");
    journey.Game().Seconds(0.5);
    journey.Tap("DailyChallengeButton");
    journey.Look("level-loading", 1);
    // The download fails at once: the content server refuses every connection.
    VantorelLab::RemoteContentController::Instance()->DownloadDailyChallengeLevels();
    journey.Look("level-loading-failed", 0.5);
    journey.Tap("BigBackButton");
    journey.Game().Seconds(0.5);

    journey.Tap("CurrentLevelButton");
    journey.Game().Seconds(3); // the advert before the level, and the level's appearance
    journey.TypeOneLetter();
    journey.Look("game", 0.8);
    journey.Tap("ZoomButton");
    journey.Look("zoomed-photo", 0.8);
    journey.Tap("ZoomOverlay/CloseButton");
    journey.Game().Seconds(0.5);
    journey.Tap("GameScreen/Header/AddCoinsButton");
    journey.Look("watch-ad", 0.8);
    // What the rewarded video's end calls, without the video's seconds.
    GameController::Instance()->OnVideoWatched();
    journey.Look("collect-video-reward", 0.8);
    journey.Tap("CollectButton");
    journey.Game().Seconds(1.5);

    // Today's challenge taken: the menu dims its button, counts down, and a tap explains.
    VantorelLab::DailyChallengeController::Instance()->DailyChallengeInfo.LastCompletedAt =
        Engine::Clock::Today();
    journey.Back();
    journey.Look("main-menu-challenge-taken", 1);
    journey.Tap("DailyChallengeButton");
    journey.Look("message", 0.8);
}

/** A player past the packed levels while the master file promises more: downloading, then failing. */
void PastTheLastLevel(std::vector<Sight>& sights, const std::string& language)
{
    Journey journey(sights, language, [](Engine::IPreferenceStore& store) {
        Journey::ReturnAt(store, 41);
        store.SetInt(VantorelLab::RemoteContentRepository::MaxLevelKey, 50);
        store.SetString(VantorelLab::RemoteContentRepository::LastFetchedAtKey,
                        std::to_string(Engine::Clock::LocalNow().Ticks()));
    });
    journey.Look("main-menu-levels-downloading", 1);
    VantorelLab::RemoteContentController::Instance()->DownloadCommonLevels();
    journey.Look("main-menu-levels-failed", 0.5);
}

/**
 * A player on a downloaded level as full as the playability rule allows: the most words, each of
 * the most characters, and the most keys. Its board and keyboard must still be legible.
 */
void FullestLevel(std::vector<Sight>& sights, const std::string& language)
{
    Journey journey(sights, language, [](Engine::IPreferenceStore& store) {
        Journey::ReturnAt(store, 41);
        store.SetInt(VantorelLab::RemoteContentRepository::MaxDownloadedCommonLevelKey, 41);
        const std::filesystem::path data = VantorelLab::LevelRepository::GetDownloadedCommonDataPath(41);
        std::filesystem::create_directories(data.parent_path());
        std::ofstream(VantorelLab::LevelRepository::GetDownloadedCommonDataPath(41))
            << HostileLevels::FullestPlayable(41);
        std::filesystem::copy_file(WORDFRAME_SOURCE_DIR "/content-src/levels/photos/41.jpg",
                                   VantorelLab::LevelRepository::GetDownloadedCommonPhotoPath(41));
    });
    journey.Tap("CurrentLevelButton");
    journey.Game().Seconds(3); // the advert before the level, and the level's appearance
    journey.TypeOneLetter();
    journey.Look("fullest-level", 0.8);
}

/**
 * The consent form speaks more languages than the game: it follows the device's where it has it.
 * One device language for each of them that the game does not ship.
 */
std::vector<std::string> ConsentOnlyLanguages()
{
    const std::vector<std::string> shipped = ShippedLanguages();
    std::vector<std::string> codes;
    for (const char* code : {"fr", "it", "nl", "pt", "pl", "el", "hu", "bg", "ro", "cs", "hr"})
        if (std::find(shipped.begin(), shipped.end(), code) == shipped.end())
            codes.push_back(code);
    return codes;
}

void ConsentAlone(std::vector<Sight>& sights, const std::string& language)
{
    Journey journey(sights, language);
    journey.Look("consent", 1);
}

/** Every sight of every journey in every language, taken once for all the checks. */
struct Taken
{
    std::vector<Sight> Sights;
    std::string Error;
};

const Taken& TakeSights()
{
    static const Taken taken = [] {
        Taken all;
        try
        {
            for (const std::string& language : ShippedLanguages())
            {
                NewPlayer(all.Sights, language);
                ReturningPlayer(all.Sights, language);
                PastTheLastLevel(all.Sights, language);
            }
            for (const std::string& language : ConsentOnlyLanguages())
                ConsentAlone(all.Sights, language);
            FullestLevel(all.Sights, "en");
        }
        catch (const std::exception& failure)
        {
            all.Error = failure.what();
        }
        return all;
    }();
    return taken;
}

/** The sights; a journey that broke off fails every check that reads them. */
const std::vector<Sight>& Sights()
{
    EXPECT_EQ(TakeSights().Error, "") << "a journey broke off";
    return TakeSights().Sights;
}

TEST(Look, TheJourneysReachEveryScreenAndPopup)
{
    const std::vector<std::string> languages = ShippedLanguages();
    EXPECT_GE(languages.size(), 3u);
    EXPECT_EQ(Sights().size(), 20 * languages.size() + ConsentOnlyLanguages().size() + 1);
    // Every language of the consent form is seen: the shipped ones and the form's own.
    const Vantorel::GDPRManager consent;
    EXPECT_EQ(consent.welcome.size(), languages.size() + ConsentOnlyLanguages().size());
    for (const Sight& sight : Sights())
    {
        EXPECT_FALSE(sight.Texts.empty()) << sight.Where();
        EXPECT_FALSE(sight.Controls.empty()) << sight.Where();
    }
}

TEST(Look, EveryControlTakesTapsOverAtLeast48Dp)
{
    for (const Sight& sight : Sights())
        for (const ControlLook& control : sight.Controls)
        {
            EXPECT_GE(control.Width + Rounding, MinimumTapSize)
                << sight.Where() << ": " << control.Path << " takes taps " << control.Width
                << " units across";
            EXPECT_GE(control.Height + Rounding, MinimumTapSize)
                << sight.Where() << ": " << control.Path << " takes taps " << control.Height << " units down";
        }
}

TEST(Look, BoxesAndKeysFollowTheirLayoutsAndKeysHaveRoomFor48Dp)
{
    int seen = 0;
    for (const Sight& sight : Sights())
    {
        if (!sight.HasLetters)
            continue;
        ++seen;
        EXPECT_GE(sight.Letters.KeyRoom + Rounding, MinimumTapSize)
            << sight.Where() << ": the keyboard leaves room for keys of " << sight.Letters.KeyRoom
            << " units";
        EXPECT_GE(sight.Letters.KeyRule + Rounding, MinimumTapSize)
            << sight.Where() << ": the keys are " << sight.Letters.KeyRule << " units";
        for (const auto& item : sight.Letters.Items)
        {
            const float rule = item.IsKey ? sight.Letters.KeyRule : sight.Letters.BoxRule;
            EXPECT_NEAR(item.Width, rule, Rounding) << sight.Where() << ": " << item.Path << " is "
                                                    << item.Width << " units wide, its layout gives " << rule;
            EXPECT_NEAR(item.Height, rule, Rounding)
                << sight.Where() << ": " << item.Path << " is " << item.Height
                << " units high, its layout gives " << rule;
        }
    }
    EXPECT_GT(seen, 0);
}

TEST(Look, EveryActiveTextStandsOutFromWhatIsBehindIt)
{
    for (const Sight& sight : Sights())
        for (const TextLook& text : sight.Texts)
        {
            if (text.Exempt || text.Contrast == 0)
                continue;
            EXPECT_GE(text.Contrast, MinimumContrast)
                << sight.Where() << ": " << text.Path << " \"" << text.Shown << "\" has a contrast of "
                << text.Contrast << ":1" << (text.OverPhoto ? " over a white or black photo" : "");
        }
}

TEST(Look, ContrastIsMeasuredAsWcagDefinesIt)
{
    const auto ratio = [](double grey, double other) {
        return ContrastRatio(RelativeLuminance(grey, grey, grey), RelativeLuminance(other, other, other));
    };
    EXPECT_NEAR(ratio(1, 0), 21, 1e-9);
    EXPECT_NEAR(ratio(0, 1), 21, 1e-9);
    EXPECT_NEAR(ratio(0.5, 0.5), 1, 1e-9);
    // #767676 on white is the lightest grey that passes; #777777 just fails.
    EXPECT_GT(ratio(0x76 / 255.0, 1), 4.5);
    EXPECT_LT(ratio(0x77 / 255.0, 1), 4.5);
    EXPECT_NEAR(ContrastRatio(RelativeLuminance(1, 0, 0), RelativeLuminance(1, 1, 1)), 4.0, 0.01);
}

TEST(Look, ADisabledControlIsDrawnAtTheDisabledOpacity)
{
    int seen = 0;
    for (const Sight& sight : Sights())
        for (const DisabledLook& control : sight.Disabled)
        {
            ++seen;
            EXPECT_NEAR(control.DrawnAlpha, DisabledOpacity, 0.01f)
                << sight.Where() << ": " << control.Path << " is drawn at opacity " << control.DrawnAlpha;
        }
    EXPECT_GT(seen, 0);
}

TEST(Look, EveryTextFitsItsBox)
{
    for (const Sight& sight : Sights())
        for (const TextLook& text : sight.Texts)
        {
            EXPECT_LE(text.LinesWidth, text.BoxWidth + Rounding)
                << sight.Where() << ": " << text.Path << " \"" << text.Shown << "\" is " << text.LinesWidth
                << " units wide in a box of " << text.BoxWidth;
            EXPECT_LE(text.LinesHeight, text.BoxHeight + Rounding)
                << sight.Where() << ": " << text.Path << " \"" << text.Shown << "\" is " << text.LinesHeight
                << " units high in a box of " << text.BoxHeight;
        }
}

} // namespace
} // namespace EndToEnd
