// GameScript.cpp
// The game's script commands: what they read of the controllers, how `solve` finds its keys, the dump.
#include "game/scene/GameScript.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "game/content/RemoteContentController.h"
#include "game/level/Level.h"
#include "game/level/LevelProgress.h"
#include "game/level/Word.h"
#include "game/media/LocalizationController.h"
#include "game/media/MediaController.h"
#include "game/rules/GameController.h"
#include "game/rules/TutorialController.h"
#include "game/scene/GameScene.h"
#include "game/services/vantorel/VantorelManager.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupController.h"
#include "game/ui/Screen.h"
#include "game/ui/ScreenController.h"
#include "game/views/DedicatedKeyboard.h"
#include "game/views/KeyboardLetterItem.h"
#include "game/views/ZoomablePhoto.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

namespace VantorelLab
{

namespace
{

using Engine::IScriptRun;
using Engine::ScriptError;
using Engine::ScriptLine;
using Json = nlohmann::ordered_json;

// Keys appear one after the other when a word is selected; no keyboard takes longer than this.
constexpr int KeyAppearanceFrames = 120;

// Gives "none" both when no screen controller exists and when it has no current screen, so a
// script can write `expect screen none` and a dump works before the interface is up.
std::string CurrentScreenName()
{
    const ScreenController* screens = ScreenController::Instance();
    const auto id = screens ? screens->CurrentScreenId() : std::nullopt;
    return id ? ToString(*id) : "none";
}

// Falls back to "none" like the screen's name. DumpGameState turns that word into a JSON null, so
// `expect popup none` and `expect state /popup null` ask the same thing.
std::string CurrentPopupName()
{
    const PopupController* popups = PopupController::Instance();
    const Popup* popup = popups ? popups->CurrentPopup() : nullptr;
    return popup ? ToString(popup->Id()) : "none";
}

// For commands that make no sense without the rules: a missing controller is a fault of the
// script. DumpGameState checks the instance itself instead and writes zeros and nulls, so a dump
// succeeds at any moment.
const GameController& Game()
{
    const GameController* game = GameController::Instance();
    if (!game)
        throw ScriptError("the game controller is not running");
    return *game;
}

/**
 * The word's text as the board shows it: placed letters (only the fixed ones when `fixedOnly`: hinted,
 * revealed or solved, what a save keeps), fixed signs, `_` for an empty box.
 */
std::string Shown(const Word& word, bool fixedOnly)
{
    // Built in UTF-16, because PutIndex and the word's positions count its code units, and
    // converted to UTF-8 once at the end. For CAT with C hinted and A merely tapped in, the result
    // is "CA_", or "C__" when `fixedOnly`.
    std::u16string shown;
    for (int32_t position = 0; position < static_cast<int32_t>(word.Value.size()); ++position)
    {
        if (!word.IsLetterPosition(position))
        {
            shown += word.Value[static_cast<size_t>(position)];
            continue;
        }
        std::u16string letter = u"_";
        for (const KeyboardLetter& key : word.KeyboardLetters)
            if (key.PutIndex == position && (key.HintUsed || !fixedOnly))
                letter = key.Value;
        shown += letter;
    }
    return Engine::Culture::ToUtf8(shown);
}

// Removal is tested first, so a key that a hint took away is reported as removed whatever its
// PutIndex says. A PutIndex of -1 means that the key fills no box.
const char* KeyState(const KeyboardLetter& key)
{
    if (key.RemovedByHint())
        return "removed";
    return key.PutIndex == -1 ? "free" : "placed";
}

// Gives null for no level and for a level without progress alike. The keys are those of the
// selected word, so their list is empty while no word is selected.
Json DumpLevel(const Level* level)
{
    const LevelProgress* progress = level ? level->CurrentProgress() : nullptr;
    if (!progress)
        return nullptr;
    // Made an array explicitly, since a default Json is null: a level with nothing to list then
    // dumps `[]`, and pointers and comparisons see the same type every time.
    Json words = Json::array();
    for (const Word& word : progress->Words)
        words.push_back({{"word", Engine::Culture::ToUtf8(word.Value)},
                         {"shown", Shown(word, false)},
                         {"fixed", Shown(word, true)},
                         {"solved", word.IsSolved()},
                         {"selected", word.IsSelected}});
    Json keys = Json::array();
    if (const Word* selected = level->GetSelectedWord())
        for (const KeyboardLetter& key : selected->KeyboardLetters)
            keys.push_back({{"letter", Engine::Culture::ToUtf8(key.Value)},
                            {"slot", key.PutIndex == -1 ? Json(nullptr) : Json(key.PutIndex)},
                            {"state", KeyState(key)}});
    return {{"number", level->Number()},
            {"isDaily", level->IsDailyChallenge()},
            {"words", words},
            {"keys", keys}};
}

/**
 * The level photo: whether the zoom view shows it, its scale, and where its picture is drawn (aspect
 * kept) on the reference canvas, rounded to whole units: 1080 × 1920, origin at the top left, as taps are.
 */
Json DumpPhoto(const Engine::Scene& scene)
{
    const ZoomablePhoto* zoomable = scene.FindObjectOfType<ZoomablePhoto>(true);
    if (!zoomable || !zoomable->Photo)
        return nullptr;
    // Drawn rectangles are in display pixels with y growing upwards, while taps count down from
    // the top, hence the flip in `y`. On a 540 × 960 display, the point (270, 240) becomes x = 270
    // / 540 * 1080 = 540 and y = (960 - 240) / 960 * 1920 = 1440.
    const Engine::Vector2 screen = Engine::Input::Current().ScreenSize();
    const Engine::Rect drawn = zoomable->Photo->DrawRect();
    const auto x = [&](float at) { return std::lround(at / screen.x * Engine::ScriptReferenceWidth); };
    const auto y = [&](float at) {
        return std::lround((screen.y - at) / screen.y * Engine::ScriptReferenceHeight);
    };
    // The scale is rounded to hundredths (1.2345 is dumped as 1.23), so that tiny float
    // differences don't make two dumps differ. The top edge comes from y + height because the
    // engine's y grows upwards.
    return {{"zoomed", zoomable->IsZoomed()},
            {"scale",
             std::round(static_cast<double>(zoomable->Photo->GetTransform().LocalScale().x) * 100) / 100},
            {"left", x(drawn.x)},
            {"top", y(drawn.y + drawn.height)},
            {"right", x(drawn.x + drawn.width)},
            {"bottom", y(drawn.y)}};
}

/** The text shown by `name`'s object or the first active text under it. */
std::string TextOf(const Engine::Scene& scene, const std::string& name)
{
    const Engine::GameObject& object = Engine::FindScriptObject(scene, name);
    const auto* text = object.GetComponentInChildren<Engine::Text>();
    if (!text)
        throw ScriptError(fmt::format("{} shows no text", Engine::ScenePath(object)));
    return text->GetText();
}

// Throws a failed expectation, which is a different exception from ScriptError: the script was
// well formed, but the game's state isn't what it asked for. `found` is built by the caller even
// when the check holds.
void Expect(bool holds, const std::string& what, const std::string& found)
{
    if (!holds)
        throw Engine::ScriptExpectationFailed(fmt::format("expected {}, found {}", what, found));
}

int64_t Integer(const ScriptLine& line, size_t index)
{
    return Engine::ParseScriptInteger(line.Argument(index), "N");
}

/** What `pointer` (a JSON pointer, "/level/words/0/shown") finds in `dump`; a fault when nothing. */
const Json& At(const Json& dump, const std::string& pointer, std::string_view where)
{
    try
    {
        // Throws for a malformed pointer (one without its leading slash, say) as well as for a
        // missing key or an index past the end; all of them derive from Json::exception. An empty
        // pointer gives the whole dump. The result refers into `dump`, which must outlive it.
        return dump.at(Json::json_pointer(pointer));
    }
    catch (const Json::exception&)
    {
        throw ScriptError(fmt::format("{} holds nothing at \"{}\"", where, pointer));
    }
}

/** A value as a script writes it: a string bare, anything else as JSON. */
std::string Written(const Json& value)
{
    // Numbers, booleans and null come out as 12, true and null, and objects and arrays as compact
    // JSON on one line. This is the form that `expect state` compares with and that failure
    // messages quote.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// A file that can't be opened and one that isn't valid JSON are both faults of the script, not
// failed expectations, and each message names the path.
Json ReadDump(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw ScriptError(fmt::format("the dump \"{}\" cannot be read", path));
    try
    {
        return Json::parse(file);
    }
    catch (const Json::exception&)
    {
        throw ScriptError(fmt::format("\"{}\" holds no dump", path));
    }
}

/** Fails naming the first place where the state at `pointer` differs from the dump at `path`. */
void ExpectAsDumped(const std::string& path, const std::string& pointer)
{
    // Both documents are held in named variables because `expected` and `found` below are
    // references into them.
    const Json dumped = ReadDump(path);
    const Json state = DumpGameState();
    const Json& expected = At(dumped, pointer, fmt::format("\"{}\"", path));
    const Json& found = At(state, pointer, "the state");
    // The difference is a JSON patch that would turn the dumped value into the present one; an
    // empty patch means they are equal.
    const Json difference = Json::diff(expected, found);
    if (difference.empty())
        return;
    // The patch's paths are relative to `pointer`, so the message joins the two. Comparing
    // "/level" when a word was dumped as solved but isn't now gives "/words/0/solved" here,
    // reported as "found false at /level/words/0/solved where it held true". A place that one side
    // lacks reads "nothing".
    const Json::json_pointer at(difference[0]["path"].get<std::string>());
    const auto shown = [&](const Json& value) {
        return value.contains(at) ? Written(value.at(at)) : "nothing";
    };
    throw Engine::ScriptExpectationFailed(fmt::format(
        "expected {} as in {}, found {} at {}{} where it held {}", pointer.empty() ? "the state" : pointer,
        path, shown(found), pointer, at.to_string(), shown(expected)));
}

// Handles every form of `expect`. The command table admits one to three arguments for all of them,
// so each form checks its own exact count here before it compares.
void RunExpect(IScriptRun& run, const ScriptLine& line)
{
    const std::string& what = line.Argument(0);
    // The count leaves out the expectation's own name: `expect text` needs a name and a text, so
    // arguments(2) demands three in all.
    const auto arguments = [&](size_t count) {
        if (line.ArgumentCount() != count + 1)
            throw ScriptError(fmt::format("expect {} takes {} argument(s)", what, count));
    };
    if (what == "quit")
    {
        // Answered before the run's application is asked for its scene, because the game is
        // expected to be over by then.
        arguments(0);
        Expect(!run.Running(), "the game to have quit", "it running");
        return;
    }
    const Engine::Scene& scene = run.App().GetScene();
    const std::string expected = line.ArgumentCount() > 1 ? line.Argument(1) : "";
    if (what == "screen" || what == "popup")
    {
        arguments(1);
        const std::string found = what == "screen" ? CurrentScreenName() : CurrentPopupName();
        Expect(found == expected, fmt::format("{} {}", what, expected), found);
    }
    else if (what == "coins" || what == "level")
    {
        arguments(1);
        // Coins and level come straight from the save in memory and are compared as numbers,
        // whereas `expect state` compares written text.
        const GameSave& save = Game().GameSave;
        const int64_t found = what == "coins" ? save.Coins : save.CurrentLevelNumber;
        Expect(found == Integer(line, 1), fmt::format("{} {}", what, expected), std::to_string(found));
    }
    else if (what == "text")
    {
        arguments(2);
        const std::string found = TextOf(scene, expected);
        Expect(found == line.Argument(2), fmt::format("\"{}\" on {}", line.Argument(2), expected),
               fmt::format("\"{}\"", found));
    }
    else if (what == "active" || what == "inactive")
    {
        arguments(1);
        // An object that is gone counts as inactive, as a closed form is destroyed.
        const bool active = !Engine::FindScriptObjects(scene, expected, false).empty();
        // One comparison serves both words: for `inactive` the right side is false, so the check
        // holds when no active object matched. With several matches, a single active one is enough
        // to make the name active.
        Expect(active == (what == "active"), fmt::format("{} {}", expected, what),
               active ? "it active" : "it inactive or gone");
    }
    else if (what == "state")
    {
        arguments(2);
        // The temporary state lives until the end of this statement, and Written copies the value
        // out of it, so the reference that At returns isn't kept.
        const std::string found = Written(At(DumpGameState(), expected, "the state"));
        Expect(found == line.Argument(2), fmt::format("{} {}", expected, line.Argument(2)), found);
    }
    else if (what == "dump")
    {
        // This form checks its own count since the pointer is optional; without one the whole
        // state is compared.
        if (line.ArgumentCount() < 2)
            throw ScriptError("expect dump takes a file, and the part of the state to compare");
        ExpectAsDumped(expected, line.ArgumentCount() > 2 ? line.Argument(2) : "");
    }
    else
        throw ScriptError(
            fmt::format("unknown expectation \"{}\" (screen, popup, coins, level, text, active, "
                        "inactive, state, dump, quit)",
                        what));
}

void Dump(const std::string& path)
{
    // An earlier dump at this path is replaced. A failed opening isn't tested here: it leaves the
    // stream failed, and the check after the close reports it along with any failed write.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << DumpGameState().dump(2) << '\n';
    file.close(); // what is still buffered is written here, and may not fit
    if (file.fail())
        throw ScriptError(fmt::format("the state could not be written to \"{}\"", path));
}

/** The key that carries the letter of `word`'s next empty box and is free to tap, or none. */
const KeyboardLetterItem* NextKey(const Word& word, const DedicatedKeyboard& keyboard)
{
    // The word must have an empty box, which Solve makes sure of through CanPutLetters. A negative
    // index would turn into a huge position here, and substr would throw.
    const auto position = static_cast<size_t>(word.GetCurrentLetterIndex());
    const std::string letter = Engine::Culture::ToUtf8(word.Value.substr(position, 1));
    // Of several free keys with the same letter the first is taken, as any of them fits. The
    // keyboard's item is looked up by the key's own Index, not by its place in this list.
    for (const KeyboardLetter& key : word.KeyboardLetters)
        if (key.PutIndex == -1 && !key.HintUsed && Engine::Culture::ToUtf8(key.Value) == letter)
            return keyboard.GetKeyboardLetterItem(key.Index);
    return nullptr;
}

/** Runs frames while `item`'s key is still appearing on the keyboard, as a player waits to see it. */
void WaitUntilShown(IScriptRun& run, const KeyboardLetterItem& item)
{
    // Leaves at once when the key is already visible, otherwise after at most 120 waits. The test
    // is repeated after the loop to tell a key that appeared on the last wait from one that never
    // did.
    for (int frame = 0; frame < KeyAppearanceFrames && !item.GetGameObject().ActiveInHierarchy(); ++frame)
        run.Wait(0);
    if (!item.GetGameObject().ActiveInHierarchy())
        throw ScriptError("the keyboard shows no key to tap");
}

/**
 * Taps the key that carries the letter of the selected word's next empty box, until it is full; a tap
 * that places nothing is a fault of the script.
 */
void Solve(IScriptRun& run)
{
    const Level* level = Game().CurrentLevel;
    const Word* word = level ? level->GetSelectedWord() : nullptr;
    if (!word)
        throw ScriptError("no word is selected");
    const auto* keyboard = run.App().GetScene().FindObjectOfType<DedicatedKeyboard>();
    if (!keyboard)
        throw ScriptError("the keyboard is not shown");
    // Ends when the word is full or loses its selection, so one call solves one word even if the
    // board moves on to the next.
    while (word->IsSelected && word->CanPutLetters())
    {
        // Remembered before the tap: if the next empty box is still this one afterwards, the tap
        // placed nothing and the loop would repeat it forever.
        const auto position = word->GetCurrentLetterIndex();
        const KeyboardLetterItem* item = NextKey(*word, *keyboard);
        if (!item)
            throw ScriptError(
                fmt::format("the keys cannot spell \"{}\"", Engine::Culture::ToUtf8(word->Value)));
        WaitUntilShown(run, *item);
        run.Tap(item->GetGameObject());
        // A popup or the tutorial may hold the keyboard; tapping again would never end.
        if (word->IsSelected && word->CanPutLetters() && word->GetCurrentLetterIndex() == position)
            throw ScriptError(fmt::format("the key \"{}\" placed no letter: something holds the keyboard",
                                          Engine::Culture::ToUtf8(item->KeyboardLetter->Value)));
    }
}

// A missing level or missing progress counts as nothing left to solve, which makes `solve all`
// report a fault at its start and ends its loop later on.
bool HasUnsolvedWord(const Level* level)
{
    const LevelProgress* progress = level ? level->CurrentProgress() : nullptr;
    return progress && std::any_of(progress->Words.begin(), progress->Words.end(),
                                   [](const Word& word) { return !word.IsSolved(); });
}

/** `solve`, or with `all` every word left in the order the board selects them, which completes the level. */
void RunSolve(IScriptRun& run, const ScriptLine& line)
{
    if (line.ArgumentCount() == 0)
        return Solve(run);
    if (line.Argument(0) != "all")
        throw ScriptError(fmt::format("solve takes nothing or \"all\", not \"{}\"", line.Argument(0)));
    const Level* level = Game().CurrentLevel;
    if (!HasUnsolvedWord(level))
        throw ScriptError("no word is left to solve");
    // The current level is read afresh on each turn and compared before `level` is used, so the
    // loop stops without looking into the old level once another has taken its place. If words
    // remain but none is selected, Solve throws, so this can't spin.
    while (Game().CurrentLevel == level && HasUnsolvedWord(level))
        Solve(run);
}

/** The shortest end of `path` that names one object of `scene`, active or not: what `tap` takes. */
std::string ShortestName(const Engine::Scene& scene, const std::string& path)
{
    // Tries longer and longer ends of the path. For "Root/Panel/Close" it asks for "Close", then
    // "Panel/Close", and falls back to the full path when neither is unique. Stopping at a slash
    // in position 0 keeps `slash - 1` from wrapping round.
    for (size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0;
         slash = path.rfind('/', slash - 1))
        if (Engine::FindScriptObjects(scene, path.substr(slash + 1), true).size() == 1)
            return path.substr(slash + 1);
    return path;
}

} // namespace

std::vector<Engine::ScriptCommand> GameScriptCommands()
{
    // The two numbers are the least and greatest argument counts; `dump` and `language` read their
    // first argument unchecked and rely on them. `restart` and `crash` differ in the first value
    // they pass to Restart, and `language` adds the language code.
    return {
        {"expect", 1, 3, RunExpect},
        {"dump", 1, 1, [](IScriptRun&, const ScriptLine& line) { Dump(line.Argument(0)); }},
        {"solve", 0, 1, RunSolve},
        {"restart", 0, 0, [](IScriptRun& run, const ScriptLine&) { run.Restart(true, std::nullopt); }},
        {"language", 1, 1,
         [](IScriptRun& run, const ScriptLine& line) { run.Restart(true, line.Argument(0)); }},
        {"crash", 0, 0, [](IScriptRun& run, const ScriptLine&) { run.Restart(false, std::nullopt); }},
    };
}

// The one source for `dump`, `expect state` and `expect dump`. Its key names and nesting are what
// scripts' pointers and saved dump files refer to, so renaming a key breaks both.
nlohmann::ordered_json DumpGameState()
{
    const GameController* game = GameController::Instance();
    const std::string popup = CurrentPopupName();
    const TutorialController* tutorial = TutorialController::Instance();
    const LocalizationController* localization = LocalizationController::Instance();
    const MediaController* media = MediaController::Instance();
    const RemoteContentController* content = RemoteContentController::Instance();
    // The ordered JSON type keeps the keys in the order written here. Each value has a fallback
    // for a controller that isn't there, and the photo is null when no scene is active.
    return {{"screen", CurrentScreenName()},
            {"popup", popup == "none" ? Json(nullptr) : Json(popup)},
            {"coins", game ? game->GameSave.Coins : 0},
            {"levelNumber", game ? game->GameSave.CurrentLevelNumber : 0},
            {"tutorialStage", tutorial ? ToString(tutorial->Stage) : "None"},
            {"language", localization ? localization->CurrentLanguageCode() : ""},
            {"soundOn", media && media->IsSoundOn()},
            {"musicOn", media && media->IsMusicOn()},
            {"downloadedCommonMax", content ? content->GetMaxDownloadedLevel() : 0},
            {"level", DumpLevel(game ? game->CurrentLevel : nullptr)},
            {"photo", Engine::Scene::Active() ? DumpPhoto(*Engine::Scene::Active()) : Json(nullptr)},
            {"store", DumpStore(Engine::Preferences::Current())}};
}

nlohmann::ordered_json DumpStore(const Engine::IPreferenceStore& store)
{
    // An explicit object, so that an empty store dumps as `{}` and not as null. Each entry keeps
    // its own type, since the visit assigns whatever alternative it holds.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& entry : store.Values())
        std::visit([&](const auto& held) { values[entry.first] = held; }, entry.second);
    return values;
}

std::vector<std::string> ScriptNames(const Engine::Scene& scene)
{
    std::vector<std::string> lines;
    // Takes in buttons on hidden screens and popups too, so the list doesn't depend on what is
    // showing at the moment.
    for (const Engine::Button* button : scene.FindObjectsOfType<Engine::Button>(true))
    {
        const Engine::GameObject& object = button->GetGameObject();
        const std::string path = Engine::ScenePath(object);
        const std::string name = ShortestName(scene, path);
        // A button is filed under the screen it belongs to, else under its popup, else under the
        // root of its path: "Root/Form/Accept" gives "canvas Root Accept" when "Accept" is unique.
        if (const Screen* screen = object.GetComponentInParent<Screen>())
            lines.push_back(fmt::format("screen {} {}", ToString(screen->Id()), name));
        else if (const Popup* popup = object.GetComponentInParent<Popup>())
            lines.push_back(fmt::format("popup {} {}", ToString(popup->Id()), name));
        else // the consent form, the stand-in advert: canvases of their own
            lines.push_back(
                fmt::format("canvas {} {}",
                            Engine::ScenePath(object).substr(0, Engine::ScenePath(object).find('/')), name));
    }
    return lines;
}

Engine::ScriptedGame ScriptedWordframe()
{
    // The scene is built with default settings: the whole interface, the packed game settings and
    // no forced language. The objects that BuildGameScene returns are dropped, because the
    // commands reach the controllers through their Instance() calls and find the rest in the
    // scene.
    return {[](Engine::Application& app) { BuildGameScene(app.GetScene()); },
            [] { VantorelManager::Shutdown(); }, GameScriptCommands(),
            [](Engine::Application& app) { return ScriptNames(app.GetScene()); }};
}

} // namespace VantorelLab
