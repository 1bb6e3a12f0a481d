// DailyChallengeCountdown.cpp
// Counting down on the local clock, and handing back to the main menu at the moment.
#include "game/screens/DailyChallengeCountdown.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LocalizeParameters.h"
#include "game/views/UIController.h"

namespace VantorelLab
{

void DailyChallengeCountdown::Awake()
{
    GetGameObject().SetActive(false);
}

void DailyChallengeCountdown::SetNextChallengeDate(Engine::DateTime value)
{
    NextChallengeAvailableAt = value;
    _shownSeconds = -1; // a new moment shows at once, even in the same second as the old one
}

void DailyChallengeCountdown::Update()
{
    const Engine::TimeSpan remaining = NextChallengeAvailableAt - Engine::Clock::LocalNow();
    if (remaining < Engine::TimeSpan())
    {
        GetGameObject().SetActive(false);
        if (UIController* ui = UIController::Instance())
            ui->UpdateDailyChallengeButton();
        return;
    }
    const int64_t seconds = remaining.Ticks() / Engine::TimeSpan::TicksPerSecond;
    if (seconds == _shownSeconds)
        return;
    _shownSeconds = seconds;
    CountdownParamsManager->SetParameterValue("value", remaining.ToString("hh:mm:ss"));
}

} // namespace VantorelLab
