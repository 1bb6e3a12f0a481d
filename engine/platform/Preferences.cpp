// Preferences.cpp
// Opening the application's preference store and making it the save handler.
#include "engine/platform/Preferences.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/SqlitePreferenceStore.h"

namespace Engine
{

// Opens the preference file when the service is constructed and ties the application's save
// handler to that store for the service's lifetime.
Preferences::Preferences(Application& application)
    : _application(application), _store(std::make_unique<SqlitePreferenceStore>(
                                     Files::Join(PersistentData::Path(), "preferences.sqlite")))
{
    _application.SetSaveHandler([this] { _store->Save(); });
}

Preferences::~Preferences()
{
    // The handler captures this, so it is removed before the store goes away with the members.
    _application.SetSaveHandler({});
}

IPreferenceStore& Preferences::Current()
{
    if (Application* application = Application::Current())
        return application->GetService<Preferences>().Store();
    Log::Error("[Preferences] No application is running; preferences are kept in memory only");
    // Being static, one in-memory store serves all such calls: a value set through one is seen by
    // the next. The error line above is written each time.
    static SqlitePreferenceStore inMemory(":memory:");
    return inMemory;
}

} // namespace Engine
