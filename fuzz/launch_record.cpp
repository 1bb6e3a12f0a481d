// launch_record.cpp
// Fuzz target: the stored launch record, read and counted on at start-up.
#include "engine/core/Application.h"
#include "engine/platform/IPreferenceStore.h"
#include "fuzz/support/Fields.h"
#include "fuzz/support/GameRun.h"
#include "game/services/vantorel/Analytics.h"

#include <string>

// Stores the whole input as the user data record before the analytics component exists, then
// creates that component so that it starts on the record.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string record(Fuzz::Text(data, size));
    Fuzz::RunApplication(
        [&record](Engine::IPreferenceStore& store) {
            store.SetString(Vantorel::Analytics::UserDataKey, record);
        },
        [](Engine::Application& application) {
            // The frame that RunApplication runs after this callback gives the new component a
            // turn.
            application.GetScene().CreateObject("Vantorel.Analytics").AddComponent<Vantorel::Analytics>();
        });
    return 0;
}
