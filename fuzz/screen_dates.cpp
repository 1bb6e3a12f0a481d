// screen_dates.cpp
// Fuzz target: the screens' dates under a clock set anywhere in the calendar (the decimal ticks of the
// local time, up to the calendar's last hour): the main menu's countdown to the next challenge, the daily
// challenge's title on the loading, game and completed screens, the idle and skip timers.
#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/FakeClock.h"
#include "engine/core/TimeSpan.h"
#include "engine/platform/IPreferenceStore.h"
#include "fuzz/support/Fields.h"
#include "fuzz/support/GameRun.h"
#include "game/rules/GameController.h"
#include "game/scene/GameScene.h"
#include "game/services/vantorel/GDPRManager.h"

#include <charconv>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = Fuzz::Text(data, size);
    uint64_t ticks = 0;
    std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The last hour of the calendar is left out: the frames of the run move the clock on.
    constexpr int64_t latest = Engine::DateTime::MaxTicks - Engine::TimeSpan::TicksPerHour;
    const auto now =
        Engine::DateTime::FromTicks(static_cast<int64_t>(ticks % static_cast<uint64_t>(latest + 1)));
    Fuzz::RunApplication(
        [](Engine::IPreferenceStore& store) { store.SetInt(Vantorel::GDPRManager::ConsentKey, 1); },
        [&now](Engine::Application& application) {
            application.GetFakeClock()->Set(now);
            VantorelLab::BuildGameScene(application.GetScene());
            application.RunFrames(30); // the main menu and its countdown
            VantorelLab::GameController& game = *VantorelLab::GameController::Instance();
            Fuzz::Dispatch([&] { game.PlayDailyChallenge(); });
            application.RunFrames(30);
            Fuzz::Dispatch([&] { Fuzz::PlayCurrentLevel(game); });
            application.RunFrames(120); // the completed screen
        });
    return 0;
}
