// Analytics.cpp
// Event names by concatenation, sent as design events of value 1.
#include "game/services/Analytics.h"

#include "game/level/Level.h"
#include "game/media/LocalizationController.h"
#include "game/services/vantorel/VantorelManager.h"
#include "game/ui/CommonLogger.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

namespace VantorelLab
{

namespace
{

// Builds the names of the game's analytics events and passes them to VantorelManager. Each public
// method runs its work as a lambda inside Track, which logs a failure and swallows it. The name
// helpers can therefore throw when a part is missing, and the event is dropped instead of being
// sent under an incomplete name.
constexpr float EventValue = 1.0f;

// Throws without a controller, so it must be called from inside a Track lambda, as must
// LevelEventName, which uses it.
std::string Language()
{
    const LocalizationController* localization = LocalizationController::Instance();
    if (!localization)
        throw std::runtime_error("There is no LocalizationController.");
    return localization->CurrentLanguageCode();
}

std::string Mode(const Level& level)
{
    return level.IsDailyChallenge() ? "daily" : "quest";
}

} // namespace

void Analytics::OnLevelStarted(const Level& level)
{
    Track("OnLevelStarted", [&] {
        // The name is built inside the lambda, where Track can catch a throw. If this line throws,
        // the page view below is skipped as well.
        VantorelManager::EventAnalyticsDesign(LevelEventName("puzzle_start:", level), EventValue);
        VantorelManager::WebAnalyticsHit("Level" + LevelId(level), "", "", 0);
    });
}

void Analytics::OnLevelCompleted(const Level& level)
{
    Track("OnLevelCompleted",
          [&] { VantorelManager::EventAnalyticsDesign(LevelEventName("puzzle_end:", level), EventValue); });
}

void Analytics::OnHintUsed(const Level& level, HintType hintType)
{
    Track("OnHintUsed", [&] {
        VantorelManager::EventAnalyticsDesign(LevelEventName("bonus_usage:", level) + ":" + Bonus(hintType),
                                              EventValue);
    });
}

void Analytics::OnTutorialStageStarted(TutorialStage stage)
{
    Track("OnTutorialStageStarted", [&] {
        // Stays null for the stages that report nothing, and the check after the switch then sends
        // no event.
        const char* eventName = nullptr;
        switch (stage)
        {
        case TutorialStage::TapOnKeyboard:
            eventName = "tutorial:01_enterletter";
            break;
        case TutorialStage::TapToRemove:
            eventName = "tutorial:02_removeletter";
            break;
        case TutorialStage::HintShowcase:
            eventName = "tutorial:03_hintpopup";
            break;
        case TutorialStage::FinalTip:
            eventName = "tutorial:04_endtuto";
            break;
        case TutorialStage::None:
        case TutorialStage::Completed:
            break;
        }
        if (eventName)
            VantorelManager::EventAnalyticsDesign(eventName, EventValue);
    });
}

std::string Analytics::LevelEventName(const char* prefix, const Level& level)
{
    // For a daily level in Spanish, "puzzle_end:" is joined by "es", ":", "daily", ":level" and
    // "0307" to give "puzzle_end:es:daily:level0307".
    return prefix + Language() + ":" + Mode(level) + ":level" + LevelId(level);
}

std::string Analytics::LevelId(const Level& level)
{
    // A quest level is known by its number, so level 12 gives "12"; a daily one is known by the
    // key of its day.
    if (!level.IsDailyChallenge())
        return std::to_string(level.Number());
    const std::optional<std::string> key = level.DailyChallengeKey();
    if (!key)
        throw std::runtime_error("The daily challenge level has no day.");
    return *key;
}

std::string Analytics::Bonus(HintType hintType)
{
    switch (hintType)
    {
    case HintType::RemoveLetter:
        return "remove";
    case HintType::RevealRandomLetter:
        return "letter";
    case HintType::RevealWord:
        return "word";
    }
    // Reached only by a value that no case names; the compiler also needs a return here.
    return "";
}

// Runs send at once, before returning, which is why the lambdas may capture their arguments by
// reference. Only exceptions derived from std::exception are caught. The template can be defined
// here, below its uses, because it is private and called from this source alone.
template <typename Send> void Analytics::Track(const char* operation, const Send& send)
{
    try
    {
        send();
    }
    catch (const std::exception& failure)
    {
        CommonLogger::Log(fmt::format("Could not track analytics {0} event: {1}", operation, failure.what()));
    }
}

} // namespace VantorelLab
