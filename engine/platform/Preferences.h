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
 * handlers. The shell calls `application.GetService<Preferences>()` at start-up, after the data
 * folder is settled, so that an unreadable store is dealt with before the first frame.
 * \sa IPreferenceStore, PersistentData
 */
class Preferences final : public IApplicationService
{
public:
    explicit Preferences(Application& application);
    ~Preferences() override;

    IPreferenceStore& Store() { return *_store; }

    /**
     * The preference store of the current application; one that lives in memory only (with an
     * error line) when no application runs.
     */
    static IPreferenceStore& Current();

private:
    Application& _application;
    std::unique_ptr<IPreferenceStore> _store;
};

} // namespace Engine
