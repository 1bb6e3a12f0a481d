// LookTests.cpp
// What a player sees, measured on the real scene over every screen and popup in every language the
// game ships and on a table of display shapes: tap areas, the sizes of the board's boxes and the
// keys, the contrast of every text against what is drawn behind it, the disabled look, whether each
// text fits its box, whether controls overlap or leave the safe area, whether the photo fills its
// frame, and whether the tutorial's finger leaves what it points at in view.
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
#include "game/ui/Theme.h"
#include "game/views/BoardLetterItem.h"
#include "game/views/DedicatedKeyboard.h"
#include "game/views/GameScreen.h"
#include "game/views/KeyboardLetterItem.h"
#include "game/views/WordBoard.h"
#include "tests/game/support/TestGame.h"
#include "tests/support/HostileLevels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace EndToEnd
{
namespace
{

using VantorelLab::GameController;
using VantorelLab::Word;

/** Which languages the test run sees on a shape; `./run look` sees every language on every shape. */
enum class Seen
{
    EveryLanguage,
    English,
    OnlyInTheFullTable
};

/** A display: its size in pixels and the insets of its cut-outs. */
struct Shape
{
    int Width = 0;
    int Height = 0;
    std::optional<Engine::SafeAreaInsets> Insets;
    Seen InTestRun = Seen::English;

    std::string Name() const
    {
        std::string name = std::to_string(Width) + "x" + std::to_string(Height);
        if (Insets)
            name += " inset " + std::to_string(Insets->Left) + "," + std::to_string(Insets->Top) + "," +
                    std::to_string(Insets->Right) + "," + std::to_string(Insets->Bottom);
        return name;
    }
};

// From 3:4 to 9:22, short and wide phones, tablets, landscape windows and notched phones. Mostly
// small sizes, so that the journeys draw their frames fast; the shape is what moves the layout. A
// short phone, where the height is tightest, is seen in every language; `./run look`
// (WORDFRAME_LOOK_ALL) sees every language on every shape.
const Shape Shapes[] = {
    {450, 760, {}, Seen::EveryLanguage}, // shorter than 9:16: the canvas grows in width
    {450, 800, {}, Seen::English},       // the desktop window
    {600, 800, {}, Seen::English},       // a 3:4 tablet
    {1000, 700, {}, Seen::English},      // a landscape window
    {800, 600, {}, Seen::English},       // a small landscape window
    {360, 880, Engine::SafeAreaInsets{0, 48, 0, 32}, Seen::English},    // 9:22, a notch and a gesture bar
    {1080, 2400, Engine::SafeAreaInsets{0, 120, 0, 80}, Seen::English}, // a notched phone at its real size
    {1080, 2400, {}, Seen::OnlyInTheFullTable},                         // the same phone, no cut-outs
};

// 48 dp on a phone whose 1080 units span 411 dp.
constexpr float MinimumTapSize = 126;
constexpr double MinimumContrast = 4.5;
// What docs/look.md promises of a disabled control: drawn at half its opacity.
constexpr float DisabledOpacity = 0.5f;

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

    Journey(std::vector<Sight>& sights, const Shape& shape, const std::string& language,
            const Prepare& prepare = {})
        : _sights(sights), _language(language), _shape(shape.Name()), _game({.Width = shape.Width,
                                                                             .Height = shape.Height,
                                                                             .SafeArea = shape.Insets,
                                                                             .Language = language,
                                                                             .Prepare = prepare})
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
    Sight& Look(const std::string& name, double seconds = 1.5)
    {
        _game.Seconds(seconds);
        std::string file = "look-" + _shape + "-" + _language + "-" + name + ".png";
        std::replace(file.begin(), file.end(), ' ', '-');
        _game.SaveFrame(file);
        return _sights.emplace_back(MeasureSight(_game.Shell(), name, _language, _shape));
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
    std::string _shape;
    GameTests::TestGame _game;
};

/** The tutorial's finger as the frame drew it, against `target` and every other shown item of its kind. */
template <typename Item> FingerLook FingerOver(const Engine::Scene& scene, const Item& target)
{
    FingerLook look{DrawnRect(*scene.FindObjectOfType<VantorelLab::GameScreen>()->TutorialFinger),
                    target.RectTransform->WorldRect(),
                    {}};
    for (const Item* item : scene.FindObjectsOfType<Item>())
        if (item != &target && item->GetGameObject().ActiveInHierarchy())
            look.Others.push_back(item->RectTransform->WorldRect());
    return look;
}

/** The first key that spells the first word's first character: the one the tutorial asks for. */
const VantorelLab::KeyboardLetterItem& TutorialKey(const Engine::Scene& scene)
{
    const Word& first = GameController::Instance()->CurrentLevel->CurrentProgress()->Words.front();
    for (const auto* key : scene.FindObjectsOfType<VantorelLab::KeyboardLetterItem>())
        if (key->KeyboardLetter && key->KeyboardLetter->Value.front() == first.Value.front())
            return *key;
    throw std::runtime_error("no key spells the first word's first character");
}

/** A new player: the consent form, the tutorial's steps, the completed first level, level 2's showcase. */
void NewPlayer(std::vector<Sight>& sights, const Shape& shape, const std::string& language)
{
    Journey journey(sights, shape, language);
    journey.Look("consent", 1);
    journey.Tap("AcceptButton");
    const Engine::Scene& scene = journey.Game().App().GetScene();
    Sight& tapKeyboard = journey.Look("tutorial-tap-keyboard", 1.6);
    const VantorelLab::KeyboardLetterItem& key = TutorialKey(scene);
    tapKeyboard.Finger = FingerOver(scene, key);
    journey.Tap(key.GetGameObject());

    const VantorelLab::BoardLetterItem& box =
        *scene.FindObjectOfType<VantorelLab::WordBoard>()->GetLetter(0, 0);
    journey.Look("tutorial-remove-letter", 0.8).Finger = FingerOver(scene, box);
    journey.Tap(box.GetGameObject());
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
void ReturningPlayer(std::vector<Sight>& sights, const Shape& shape, const std::string& language)
{
    Journey journey(sights, shape, language,
                    [](Engine::IPreferenceStore& store) { Journey::ReturnAt(store, 11); });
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
void PastTheLastLevel(std::vector<Sight>& sights, const Shape& shape, const std::string& language)
{
    Journey journey(sights, shape, language, [](Engine::IPreferenceStore& store) {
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
void FullestLevel(std::vector<Sight>& sights, const Shape& shape, const std::string& language)
{
    Journey journey(sights, shape, language, [](Engine::IPreferenceStore& store) {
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

void ConsentAlone(std::vector<Sight>& sights, const Shape& shape, const std::string& language)
{
    Journey journey(sights, shape, language);
    journey.Look("consent", 1);
}

bool FullTable()
{
    return std::getenv("WORDFRAME_LOOK_ALL") != nullptr;
}

bool IsSeen(const Shape& shape)
{
    return shape.InTestRun != Seen::OnlyInTheFullTable || FullTable();
}

bool SeesEveryLanguage(const Shape& shape)
{
    return shape.InTestRun == Seen::EveryLanguage || FullTable();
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
            for (const Shape& shape : Shapes)
            {
                if (!IsSeen(shape))
                    continue;
                FullestLevel(all.Sights, shape, "en");
                if (!SeesEveryLanguage(shape))
                {
                    NewPlayer(all.Sights, shape, "en");
                    ReturningPlayer(all.Sights, shape, "en");
                    PastTheLastLevel(all.Sights, shape, "en");
                    continue;
                }
                for (const std::string& language : ShippedLanguages())
                {
                    NewPlayer(all.Sights, shape, language);
                    ReturningPlayer(all.Sights, shape, language);
                    PastTheLastLevel(all.Sights, shape, language);
                }
                for (const std::string& language : ConsentOnlyLanguages())
                    ConsentAlone(all.Sights, shape, language);
            }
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
    size_t expected = 0;
    for (const Shape& shape : Shapes) // the fullest level once on each
        if (IsSeen(shape))
            expected +=
                SeesEveryLanguage(shape) ? 20 * languages.size() + ConsentOnlyLanguages().size() + 1 : 21;
    EXPECT_EQ(Sights().size(), expected);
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
            EXPECT_GE(control.Width + sight.UnitsPerPixel, MinimumTapSize)
                << sight.Where() << ": " << control.Path << " takes taps " << control.Width
                << " units across";
            EXPECT_GE(control.Height + sight.UnitsPerPixel, MinimumTapSize)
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
        EXPECT_GE(sight.Letters.KeyRoom + sight.UnitsPerPixel, MinimumTapSize)
            << sight.Where() << ": the keyboard leaves room for keys of " << sight.Letters.KeyRoom
            << " units";
        EXPECT_GE(sight.Letters.KeyRule + sight.UnitsPerPixel, MinimumTapSize)
            << sight.Where() << ": the keys are " << sight.Letters.KeyRule << " units";
        for (const auto& item : sight.Letters.Items)
        {
            const float rule = item.IsKey ? sight.Letters.KeyRule : sight.Letters.BoxRule;
            EXPECT_NEAR(item.Width, rule, sight.UnitsPerPixel)
                << sight.Where() << ": " << item.Path << " is " << item.Width
                << " units wide, its layout gives " << rule;
            EXPECT_NEAR(item.Height, rule, sight.UnitsPerPixel)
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
            EXPECT_LE(text.LinesWidth, text.BoxWidth + sight.UnitsPerPixel)
                << sight.Where() << ": " << text.Path << " \"" << text.Shown << "\" is " << text.LinesWidth
                << " units wide in a box of " << text.BoxWidth;
            EXPECT_LE(text.LinesHeight, text.BoxHeight + sight.UnitsPerPixel)
                << sight.Where() << ": " << text.Path << " \"" << text.Shown << "\" is " << text.LinesHeight
                << " units high in a box of " << text.BoxHeight;
        }
}

/** `inner` lies in `outer`, to within `slack` pixels on each side. */
bool Within(Engine::Rect inner, Engine::Rect outer, float slack)
{
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

/**
 * Two controls of one canvas whose tap areas cross by more than a pixel each way. One that holds
 * the other whole is a background that takes the taps around it (a popup's dim, the tutorial's
 * overlay, the zoom's backdrop), not an overlap.
 */
std::vector<std::string> Overlaps(const Sight& sight)
{
    std::vector<std::string> faults;
    const auto& placed = sight.Placed;
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j)
        {
            const PlacedControl& a = placed[i];
            const PlacedControl& b = placed[j];
            const Engine::Rect both = Engine::Rect::Intersect(a.Area, b.Area);
            if (a.Canvas != b.Canvas || both.width <= 1 || both.height <= 1 || Within(a.Area, b.Area, 1) ||
                Within(b.Area, a.Area, 1))
                continue;
            faults.push_back(fmt::format("{}: {} and {} overlap by {} x {} units", sight.Where(), a.Path,
                                         b.Path, both.width * sight.UnitsPerPixel,
                                         both.height * sight.UnitsPerPixel));
        }
    return faults;
}

/** Controls that reach off the screen or into its cut-outs; a background over the whole safe area may. */
std::vector<std::string> OutsideTheSafeArea(const Sight& sight)
{
    std::vector<std::string> faults;
    for (const PlacedControl& control : sight.Placed)
        if (!Within(control.Area, sight.SafeArea, 1) && !Within(sight.SafeArea, control.Area, 1))
            faults.push_back(fmt::format(
                "{}: {} at ({}, {}) {} x {} pixels leaves the safe area ({}, {}) {} x {}", sight.Where(),
                control.Path, control.Area.x, control.Area.y, control.Area.width, control.Area.height,
                sight.SafeArea.x, sight.SafeArea.y, sight.SafeArea.width, sight.SafeArea.height));
    return faults;
}

std::string Describe(Engine::Rect area)
{
    return fmt::format("({}, {}) {} x {}", area.x, area.y, area.width, area.height);
}

/**
 * Where the tutorial's finger hides the key or box it points at or another of its kind (its
 * neighbours in the row, the rows above and below), or reaches out of the safe area.
 */
std::vector<std::string> FingerFaults(const Sight& sight)
{
    const FingerLook& finger = *sight.Finger;
    if (finger.Drawn.width <= 0)
        return {sight.Where() + ": the finger is not shown"};
    const auto hides = [&finger](Engine::Rect item) {
        const Engine::Rect both = Engine::Rect::Intersect(finger.Drawn, item);
        return both.width > 1 && both.height > 1;
    };
    std::vector<std::string> faults;
    if (hides(finger.Target))
        faults.push_back(fmt::format("{}: the finger at {} hides what it points at, at {}", sight.Where(),
                                     Describe(finger.Drawn), Describe(finger.Target)));
    for (const Engine::Rect& other : finger.Others)
        if (hides(other))
            faults.push_back(fmt::format("{}: the finger at {} hides the one at {} beside what it points at",
                                         sight.Where(), Describe(finger.Drawn), Describe(other)));
    if (!Within(finger.Drawn, sight.SafeArea, 1))
        faults.push_back(fmt::format("{}: the finger at {} leaves the safe area {}", sight.Where(),
                                     Describe(finger.Drawn), Describe(sight.SafeArea)));
    return faults;
}

/**
 * Photos that do not fill their frame to the pixel (an overhang, or bars beside it), or whose frame
 * reaches the mat face's round corners, which its square ones would then cover.
 */
std::vector<std::string> PhotosOutOfFrame(const Sight& sight)
{
    const float radius = static_cast<float>(VantorelLab::Theme::Game().Shape.PanelRadius);
    const float cornerReach = radius * (1 - std::sqrt(0.5f)) / sight.UnitsPerPixel;
    std::vector<std::string> faults;
    for (const PhotoLook& photo : sight.Photos)
    {
        if (!Within(photo.Drawn, photo.Frame, 1) || !Within(photo.Frame, photo.Drawn, 1))
            faults.push_back(fmt::format("{}: {} is drawn {} x {} pixels in a frame of {} x {}",
                                         sight.Where(), photo.Path, photo.Drawn.width, photo.Drawn.height,
                                         photo.Frame.width, photo.Frame.height));
        const Engine::Rect face{photo.Face.x + cornerReach, photo.Face.y + cornerReach,
                                photo.Face.width - 2 * cornerReach, photo.Face.height - 2 * cornerReach};
        if (!Within(photo.Frame, face, 0.5f))
            faults.push_back(
                fmt::format("{}: {}'s frame reaches past its mat's face", sight.Where(), photo.Path));
    }
    return faults;
}

TEST(Look, NoTwoControlsOfACanvasOverlap)
{
    for (const Sight& sight : Sights())
        for (const std::string& fault : Overlaps(sight))
            ADD_FAILURE() << fault;
}

TEST(Look, EveryControlLiesInsideTheSafeArea)
{
    for (const Sight& sight : Sights())
        for (const std::string& fault : OutsideTheSafeArea(sight))
            ADD_FAILURE() << fault;
}

TEST(Look, ThePhotoFillsItsFrameOnEveryShape)
{
    int seen = 0;
    for (const Sight& sight : Sights())
    {
        seen += static_cast<int>(sight.Photos.size());
        for (const std::string& fault : PhotosOutOfFrame(sight))
            ADD_FAILURE() << fault;
    }
    EXPECT_GT(seen, 0);
}

TEST(Look, TheTutorialsFingerLeavesWhatItPointsAtAndTheKeysOrBoxesAroundItInView)
{
    int seen = 0;
    for (const Sight& sight : Sights())
    {
        if (sight.Name != "tutorial-tap-keyboard" && sight.Name != "tutorial-remove-letter")
            continue;
        ASSERT_TRUE(sight.Finger) << sight.Where();
        ++seen;
        EXPECT_FALSE(sight.Finger->Others.empty()) << sight.Where();
        for (const std::string& fault : FingerFaults(sight))
            ADD_FAILURE() << fault;
    }
    EXPECT_GT(seen, 0);
}

/** The game screen of a returning player, on a short phone with a notch. */
Sight GameScreenWith(const std::function<void(const Engine::Scene&)>& breakIt)
{
    std::vector<Sight> sights;
    Journey journey(sights, {450, 760, Engine::SafeAreaInsets{0, 40, 0, 20}, Seen::English}, "en",
                    [](Engine::IPreferenceStore& store) { Journey::ReturnAt(store, 11); });
    journey.Tap("CurrentLevelButton");
    journey.Game().Seconds(3);
    if (breakIt)
        breakIt(journey.Game().App().GetScene());
    journey.Look("game", 0.8);
    return sights.front();
}

Engine::RectTransform& RectOf(const Engine::Scene& scene, std::string_view path)
{
    return dynamic_cast<Engine::RectTransform&>(Engine::FindScriptObject(scene, path).GetTransform());
}

TEST(Look, TheLayoutChecksFailOnABrokenLayout)
{
    // As the game lays it out, the game screen passes them all.
    const Sight sound = GameScreenWith({});
    EXPECT_EQ(Overlaps(sound), std::vector<std::string>{});
    EXPECT_EQ(OutsideTheSafeArea(sound), std::vector<std::string>{});
    EXPECT_EQ(PhotosOutOfFrame(sound), std::vector<std::string>{});
    ASSERT_EQ(sound.Photos.size(), 1u);

    // The hint row hung 120 units lower, over the board's last row and the keys; the back button
    // half off the screen's side, into the notch; the photo 40 units larger than its frame.
    const Sight broken = GameScreenWith([](const Engine::Scene& scene) {
        Engine::RectTransform& hints = RectOf(scene, "GameScreen/HintsPanel");
        hints.SetAnchoredPosition(hints.AnchoredPosition() + Engine::Vector2{0, -120});
        Engine::RectTransform& back = RectOf(scene, "GameScreen/Header/BackButton");
        back.SetAnchoredPosition(back.AnchoredPosition() + Engine::Vector2{-100, 60});
        Engine::RectTransform& photo =
            RectOf(scene, "GameScreen/PhotoBounds/PhotoFrame/PhotoContainer/Photo");
        photo.SetSizeDelta(photo.SizeDelta() + Engine::Vector2{40, 40});
    });
    const auto names = [](const std::vector<std::string>& faults, std::string_view part) {
        return std::any_of(faults.begin(), faults.end(),
                           [&](const std::string& fault) { return fault.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(names(Overlaps(broken), "HintButton")) << ::testing::PrintToString(Overlaps(broken));
    EXPECT_TRUE(names(OutsideTheSafeArea(broken), "BackButton"))
        << ::testing::PrintToString(OutsideTheSafeArea(broken));
    EXPECT_FALSE(PhotosOutOfFrame(broken).empty());
}

TEST(Look, AResizedWindowMeasuresTheBoardAndTheKeysAgain)
{
    std::vector<Sight> sights;
    Journey journey(sights, {450, 800, {}, Seen::English}, "en",
                    [](Engine::IPreferenceStore& store) { Journey::ReturnAt(store, 11); });
    journey.Tap("CurrentLevelButton");
    journey.Game().Seconds(3);
    const Engine::Scene& scene = journey.Game().App().GetScene();
    const auto& board = *scene.FindObjectOfType<VantorelLab::WordBoard>();
    const float reference = board.BoardSize()->y;
    // Taller: the canvas is 2400 units high, and the board takes the 480 more.
    SDL_SetWindowSize(journey.Game().Shell().Window(), 450, 1000);
    journey.Look("game resized taller");
    EXPECT_NEAR(board.BoardSize()->y, reference + 480, 1);
    // Landscape: the canvas is 1920 units high again, the screens in a column.
    SDL_SetWindowSize(journey.Game().Shell().Window(), 1000, 700);
    journey.Look("game resized to landscape");
    EXPECT_NEAR(board.BoardSize()->y, reference, 1);
    for (const Sight& sight : sights)
    {
        EXPECT_EQ(Overlaps(sight), std::vector<std::string>{});
        EXPECT_EQ(OutsideTheSafeArea(sight), std::vector<std::string>{});
        EXPECT_EQ(PhotosOutOfFrame(sight), std::vector<std::string>{});
        ASSERT_TRUE(sight.HasLetters) << sight.Where();
        for (const auto& item : sight.Letters.Items)
            EXPECT_NEAR(item.Width, item.IsKey ? sight.Letters.KeyRule : sight.Letters.BoxRule,
                        sight.UnitsPerPixel)
                << sight.Where() << ": " << item.Path;
    }
}

} // namespace
} // namespace EndToEnd
