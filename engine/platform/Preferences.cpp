// Preferences.cpp
// Opening the application's preference store and making it the save handler.
#include "engine/platform/Preferences.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/SqlitePreferenceStore.h"

namespace Engine
{

Preferences::Preferences(Application& application)
    : _application(application), _store(std::make_unique<SqlitePreferenceStore>(
                                     Files::Join(PersistentData::Path(), "preferences.sqlite")))
{
    _application.SetSaveHandler([this] {
        _store->Save();
        _savedChangeCount = _store->ChangeCount();
    });
    _application.AddFrameStep(FrameStage::Render, [this] { SaveWritesBetweenSavePoints(); });
}

// A save that fails is tried again at the next save point or the next change, not at every frame.
void Preferences::SaveWritesBetweenSavePoints()
{
    if (_store->ChangeCount() == _savedChangeCount)
    {
        _framesUnsaved = 0;
        return;
    }
    if (++_framesUnsaved < FramesBeforeSaving)
        return;
    _framesUnsaved = 0;
    _store->Save();
    _savedChangeCount = _store->ChangeCount();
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
