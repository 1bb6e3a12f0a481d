// Preferences.h
// The game's one preference store, opened with the application and saved at pause and quit.
#pragma once

#include "engine/core/Application.h"
#include "engine/platform/IPreferenceStore.h"

#include <memory>

namespace Engine
{

/**
 * The application's preference store: the file "preferences.sqlite" in the persistent data
 * folder, opened when the service is first used. The service becomes the application's save
 * handler, so the store is saved once after every pause handler and once after the quit
 * handlers. A value written between those save points (a switch in the settings, the consent) is
 * saved `FramesBeforeSaving` frames after it, in one commit with whatever else those frames wrote. The shell
 * calls `application.GetService<Preferences>()` at start-up, after the data folder is settled, so that an
 * unreadable store is dealt with before the first frame. \sa IPreferenceStore, PersistentData
 */
class Preferences final : public IApplicationService
{
public:
    static constexpr int FramesBeforeSaving = 3;

    explicit Preferences(Application& application);
    ~Preferences() override;

    IPreferenceStore& Store() { return *_store; }

    /**
     * The preference store of the current application; one that lives in memory only (with an
     * error line) when no application runs.
     */
    static IPreferenceStore& Current();

private:
    void SaveWritesBetweenSavePoints();

    Application& _application;
    std::unique_ptr<IPreferenceStore> _store;
    // The store's change count at its last save, and the frames run since then with changes unsaved.
    int64_t _savedChangeCount = 0;
    int _framesUnsaved = 0;
};

} // namespace Engine
