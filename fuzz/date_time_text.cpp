// date_time_text.cpp
// Fuzz target: a stored date-time's text, read back and used the ways the game uses a stored day.
#include "engine/core/Clock.h"
#include "engine/platform/Culture.h"
#include "engine/platform/IPreferenceStore.h"
#include "fuzz/support/Fields.h"
#include "fuzz/support/GameRun.h"
#include "game/content/LevelRepository.h"
#include "game/storage/PreferenceGameStorage.h"

#include <string>

// Stores the input bytes unchanged under "date", then asks the game's storage to read them back as
// a date-time. Whatever date comes out is turned into a challenge key, a file path and display
// text, subtracted from the current time, and written back one day later.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(Fuzz::Text(data, size));
    Fuzz::RunApplication([&text](Engine::IPreferenceStore& store) { store.SetString("date", text); },
                         [](Engine::Application&) {
                             VantorelLab::PreferenceGameStorage storage;
                             const auto date = storage.GetDateTime("date", std::nullopt, false);
                             // The calls below dereference the date, so an input that gives none
                             // ends here.
                             if (!date)
                                 return;
                             using VantorelLab::LevelRepository;
                             // Separate calls, so that a date one use cannot handle still reaches
                             // the others.
                             Fuzz::Dispatch(
                                 [&] { LevelRepository::GetDailyChallengeLocalKey(*date); },
                                 [&] { LevelRepository::GetDownloadedChallengeDataPath(*date); },
                                 [&] { Engine::Culture::GeneralDateTime(*date); },
                                 [&] { Engine::Culture::MonthDay(*date); },
                                 [&] { (void)(Engine::Clock::LocalNow() - *date); },
                                 [&] { storage.SetDateTime("date", date->AddDays(1).Date(), false); });
                         });
    return 0;
}
