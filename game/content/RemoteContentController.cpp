// RemoteContentController.cpp
// The master file check, the common and daily challenge download runs, and the new-level news.
#include "game/content/RemoteContentController.h"

#include "engine/core/Clock.h"
#include "engine/core/TimeSpan.h"
#include "engine/platform/Culture.h"
#include "engine/platform/PersistentData.h"
#include "engine/routine/RepeatingCalls.h"
#include "game/content/DownloadHelper.h"
#include "game/content/DownloadItem.h"
#include "game/content/LevelRepository.h"
#include "game/content/RemoteContentRepository.h"
#include "game/content/TextDownloadItem.h"
#include "game/level/LevelData.h"
#include "game/level/PlayabilityRule.h"
#include "game/rules/GameController.h"
#include "game/storage/PreferenceGameStorage.h"
#include "game/ui/CommonLogger.h"
#include "game/ui/RoutineUtils.h"
#include "game/ui/SafeNumbers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace VantorelLab
{

namespace
{

// The format comes from the settings at run time, so fmt cannot check it during compilation and a
// malformed one throws fmt::format_error from here. A format "x/{0}.txt" with the value "12" gives
// "x/12.txt".
std::string FillIn(const std::string& format, const std::string& value)
{
    return fmt::format(fmt::runtime(format), value);
}

// A server or proxy may answer 200 with an error page, a cut body or an empty file, and a server
// may hold a level no player could finish: such a level does not count as downloaded. Both files
// are judged from the bodies as they arrived rather than read back from their files.
bool Passes(const std::vector<PlayabilityFault>& faults, const DownloadItem& item)
{
    // The warning names the first fault only; the verdict depends on whether the list is empty.
    if (!faults.empty())
        CommonLogger::LogWarn(
            fmt::format("Downloaded level is not playable: {0}: {1}", item.Url, faults.front().ToString()));
    return faults.empty();
}

bool IsPlayableData(const DownloadItem& data)
{
    return Passes(PlayabilityRule::ContentsFaults(*LevelData::ForChecking(data.Body)), data);
}

bool IsPlayablePhoto(const DownloadItem& photo)
{
    // The span is a view of the body and copies nothing, so the body has to stay unchanged until
    // the faults are computed.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(photo.Body.data()),
                                         photo.Body.size());
    return Passes(PlayabilityRule::PhotoFaults(bytes), photo);
}

// The limits belong to the items, so they have to be set before either download starts.
void LimitSizes(DownloadItem& data, DownloadItem& photo, const GameSettings& settings)
{
    data.MaxBytes = settings.MaxLevelDataBytes;
    photo.MaxBytes = settings.MaxLevelPhotoBytes;
}

bool IsDone(const DownloadItem& item)
{
    return item.Status == DownloadItemStatus::Done;
}

// Calling an empty std::function throws std::bad_function_call, and the listeners are optional, so
// they are called through this check.
void Invoke(const std::function<void()>& callback)
{
    if (callback)
        callback();
}

// Marks a run in progress for as long as its routine's frame lives: the mark goes when the run
// ends, fails, or is stopped with its object (which destroys the frame), so the next run can start.
// The frame may outlive the controller (routines go after the scene), so the mark checks its life.
class RunInProgress final
{
public:
    // The flag has to be a member of the owner, because the owner's life is the only thing that
    // tells the destructor whether the reference still points anywhere. The token is held weakly
    // so that a run does not prolong that life.
    RunInProgress(const Engine::Object& owner, bool& flag) : _ownerLife(owner.LifeToken()), _flag(flag)
    {
        _flag = true;
    }
    ~RunInProgress()
    {
        // Once the owner is gone the flag's memory is gone with it, so nothing may be written.
        if (!_ownerLife.expired())
            _flag = false;
    }
    // A copy would lower the flag when it is destroyed, while the run it was copied from is still
    // going.
    RunInProgress(const RunInProgress&) = delete;
    RunInProgress& operator=(const RunInProgress&) = delete;

private:
    std::weak_ptr<const void> _ownerLife;
    bool& _flag;
};

} // namespace

RemoteContentController::RemoteContentController() = default;

// Defined here rather than in the header because the unique_ptr member needs the complete
// RemoteContentRepository type to delete it, and the header only declares that class.
RemoteContentController::~RemoteContentController() = default;

void RemoteContentController::Awake()
{
    SingletonComponent::Awake();
    _repository = std::make_unique<RemoteContentRepository>(std::make_unique<PreferenceGameStorage>());
    // From here on the members are the working maxima: the runs advance them and Save writes them
    // back. If the process ends without a save, the stored values lag behind and the next session
    // fetches the levels after them again.
    _maxDownloadedCommonLevel = _repository->GetMaxDownloadedCommonLevel();
    _latestDownloadedDailyChallengeDate = _repository->GetLatestDownloadedDailyChallengeDate();
}

// The settings and the packed level count are copied once, so later changes in the game controller
// do not reach this object. Without a game controller the defaults stay, with a packed count of 0.
// With the default delays the master file is checked at once, the downloads start after 15 seconds
// and the news check after 30. A common run that finds no master file yet simply waits for its
// next turn, at 15 + 300 = 315 seconds.
void RemoteContentController::Start()
{
    if (GameController* gameController = GameController::Instance())
    {
        _gameSettings = gameController->GameSettings;
        _totalNumberOfCommonBundledLevels = gameController->GetTotalNumberOfCommonBundledLevels();
    }
    const auto seconds = [](int32_t value) { return static_cast<float>(value); };
    Engine::InvokeRepeating(
        *this, [this] { CheckMasterFile(); }, 0, seconds(MasterFileCheckIntervalSeconds));
    Engine::InvokeRepeating(
        *this, [this] { DownloadCommonLevels(); }, seconds(DownloadNewCommonLevelsInitialDelaySeconds),
        seconds(DownloadNewCommonLevelsIntervalSeconds));
    Engine::InvokeRepeating(
        *this, [this] { DownloadDailyChallengeLevels(); },
        seconds(DownloadNewDailyChallengeLevelsInitialDelaySeconds),
        seconds(DownloadNewDailyChallengeLevelsIntervalSeconds));
    Engine::InvokeRepeating(
        *this, [this] { NotifyAboutNewLevels(); }, seconds(CheckNewLevelsInitialDelaySeconds),
        seconds(CheckNewLevelsIntervalSeconds));
}

// A mobile system may end a paused application without a quit call, so the maxima are written on
// the way into the background. Resuming writes nothing.
void RemoteContentController::OnApplicationPause(bool paused)
{
    if (paused)
        Save();
}

void RemoteContentController::OnApplicationQuit()
{
    Save();
}

// The repository is used unchecked, so Awake must have run. An absent daily date is skipped, which
// leaves the stored one as it is.
void RemoteContentController::Save()
{
    _repository->SetMaxDownloadedLevel(_maxDownloadedCommonLevel);
    if (_latestDownloadedDailyChallengeDate)
        _repository->SetLatestDownloadedDailyChallengeDate(*_latestDownloadedDailyChallengeDate);
}

int32_t RemoteContentController::GetMaxRemoteLevel()
{
    const auto info = _repository->GetMasterFileInfo();
    return info ? info->MaxLevel : 0;
}

void RemoteContentController::CheckMasterFile()
{
    CommonLogger::Log("Checking master file relevance");
    if (_isDownloadingMasterLevel)
    {
        CommonLogger::Log("Master file download is already in progress");
        return;
    }
    const auto info = _repository->GetMasterFileInfo();
    const auto updatePeriod = Engine::TimeSpan::FromSeconds(MasterFileUpdatePeriodSeconds);
    // A last fetch ahead of the clock is no proof that the master file is fresh.
    const auto sinceLastFetch = info ? Engine::Clock::LocalNow() - info->LastFetchedAt : Engine::TimeSpan();
    // The copy is fresh from 0 seconds up to and including the update period. With a period of
    // 3600, a file fetched at 12:00 is still fresh at 13:00 and is fetched by the next check after
    // that. If it was fetched at 14:00 and the clock is then set back to 13:30, the difference is
    // minus 30 minutes and the file is fetched again.
    if (info && sinceLastFetch >= Engine::TimeSpan() && sinceLastFetch <= updatePeriod)
    {
        CommonLogger::Log("Master file is up to date");
        return;
    }
    CommonLogger::Log("Starting to download master file");
    // A failure leaves the stored info untouched, so the old maximum stays in use and the next
    // timer call tries again.
    RoutineUtils::StartThrowingRoutine(*this, DownloadMasterFileRoutine(), [](const std::exception* failure) {
        if (failure)
            CommonLogger::LogWarn(fmt::format("Failed to download master level: {0}", failure->what()));
    });
}

Engine::Routine RemoteContentController::DownloadMasterFileRoutine()
{
    const RunInProgress inProgress(*this, _isDownloadingMasterLevel);
    TextDownloadItem item(_gameSettings.RemoteMasterFileUrl);
    item.MaxBytes = _gameSettings.MaxMasterFileBytes;
    co_await DownloadHelper::DownloadText(item);
    // A missing text and a text without a readable maximum both end as an empty value, and so in
    // the same exception below, before anything is saved.
    const std::optional<int32_t> maxLevel =
        item.Text ? RemoteMasterFileInfo::ParseMaxLevel(*item.Text) : std::nullopt;
    if (!maxLevel)
        throw std::runtime_error("Could not parse max level from the given url: " + item.Url);
    // The time saved is that of the finished download, and CheckMasterFile measures the age of the
    // file from it.
    _repository->SaveMasterFileInfo(*maxLevel, Engine::Clock::LocalNow());
    CommonLogger::Log(fmt::format("Master file was downloaded! Remote max level is {0}.", *maxLevel) +
                      fmt::format(" Existing levels in game: {0}",
                                  std::max(_maxDownloadedCommonLevel, _totalNumberOfCommonBundledLevels)));
}

void RemoteContentController::DownloadCommonLevels()
{
    CommonLogger::Log("Trying to download common levels");
    if (_isDownloadingCommonLevels)
    {
        CommonLogger::Log("New levels download is already in progress");
        return;
    }
    const auto info = _repository->GetMasterFileInfo();
    if (!info)
    {
        CommonLogger::Log("Master file is not downloaded. It is required for downloading new levels");
        return;
    }
    // This compares downloaded levels only. When the packed levels already reach the server's
    // maximum, it is the empty range further down that ends the call.
    if (_maxDownloadedCommonLevel >= info->MaxLevel)
    {
        CommonLogger::Log("Level database is up to date");
        return;
    }
    GameController* gameController = GameController::Instance();
    if (!gameController)
        return; // the download limit follows the player, who is not there
    CommonLogger::Log(std::string("Starting to download new levels.") +
                      fmt::format(" Local max downloaded level: {0}.", _maxDownloadedCommonLevel) +
                      fmt::format(" Common bundled levels count: {0}.", _totalNumberOfCommonBundledLevels) +
                      fmt::format(" Remote max level: {0}", info->MaxLevel));
    // What is downloaded is registered at every start, so it stays within the stored maximum's range.
    int32_t toLevel = std::min(info->MaxLevel, RemoteContentRepository::MaxDownloadedCommonLevel);
    // A negative setting lifts the limit tied to the player, leaving the server's maximum and the
    // repository's. Zero still allows levels up to the player's current one.
    if (_gameSettings.MaxCommonLevelsToDownload >= 0)
    {
        // The saturating sum keeps a very large setting from overflowing into a negative level
        // number. With the player at level 40, a setting of 20 and a server maximum of 500, the
        // run goes up to level 60.
        toLevel = std::min(toLevel, SafeNumbers::SaturatingAdd(gameController->GameSave.CurrentLevelNumber,
                                                               _gameSettings.MaxCommonLevelsToDownload));
        CommonLogger::Log(
            fmt::format("Download limited to level: {0}.", toLevel) +
            " Set MaxLevelsToDownloadFromCurrent property in GameSettings to change this behaviour");
    }
    // The run starts after whichever reaches further, the packed or the downloaded levels: with
    // 100 packed it starts at 101 when nothing is downloaded, and at 131 when 130 is the
    // downloaded maximum. The first sum cannot overflow, since the downloaded maximum was found to
    // be below the server's.
    const int32_t fromLevel = std::max(_maxDownloadedCommonLevel + 1, _totalNumberOfCommonBundledLevels + 1);
    // With 100 packed levels, none downloaded and a server maximum of 100, the range would be 101
    // to 100, so no run starts and no listener is called.
    if (toLevel < fromLevel)
        return;
    RoutineUtils::StartThrowingRoutine(
        *this, DownloadCommonLevelsRoutine(fromLevel, toLevel),
        RunEnded(OnCommonLevelsDownloadFailed, "Failed to download remote levels: "));
}

// Both ends are included and `fromLevel` must not exceed `toLevel`, which DownloadCommonLevels
// checks before it starts the routine.
Engine::Routine RemoteContentController::DownloadCommonLevelsRoutine(int32_t fromLevel, int32_t toLevel)
{
    // Cleared before the first download, so that the flag describes this run and not the one
    // before.
    _levelsDownloadErrorOccurred = false;
    const RunInProgress inProgress(*this, _isDownloadingCommonLevels);
    Invoke(OnCommonLevelsDownloadStarted);
    // Asked (and made when missing) once for the run; a folder that goes missing meanwhile is made
    // again by the download that needs it.
    const std::string dataFolder = Engine::PersistentData::Path();
    // Levels 101 to 160 make 60 calls. The lambda may hold the folder by reference because the
    // string lives in this routine's frame, which is suspended, not destroyed, while the inner
    // routine runs.
    co_await DownloadLevelsRoutine(
        toLevel - fromLevel + 1,
        [this, fromLevel, &dataFolder](int32_t index) {
            // Numbers rise by one and the run stops at the first failure, so recording `n` as the
            // maximum leaves no gap below it within the run.
            const int32_t n = fromLevel + index;
            return RunLevel{fmt::format("level: {0}", n),
                            std::to_string(n),
                            _gameSettings.RemoteLevelDataUrlFormat,
                            _gameSettings.RemoteLevelPhotoUrlFormat,
                            LevelRepository::GetDownloadedCommonDataPath(dataFolder, n),
                            LevelRepository::GetDownloadedCommonPhotoPath(dataFolder, n),
                            [this, n] { _maxDownloadedCommonLevel = n; }};
        },
        _levelsDownloadErrorOccurred, OnCommonLevelsDownloadFailed);
}

void RemoteContentController::DownloadDailyChallengeLevels()
{
    CommonLogger::Log("Trying to download new daily challenge levels");
    if (_isDownloadingDailyChallengeLevels)
    {
        CommonLogger::Log("Already downloading new daily challenge levels");
        return;
    }
    // The range follows the device's date. With a setting of 3 on 10 May the last day is 12 May;
    // with 0 it is 9 May, which lies before any possible start, so nothing is fetched.
    const Engine::DateTime today = Engine::Clock::Today();
    // The setting counts days with today included.
    const Engine::DateTime toDate =
        today.AddDays(static_cast<double>(_gameSettings.MaxDailyChallengeLevelsToDownload) - 1);
    // Today's challenge, once on the device, is never fetched again: a failed second fetch would
    // delete the files of a level the catalogue already holds. Files that are gone or unreadable
    // (or were never there for today, after the device's clock went back) are fetched again.
    const bool todayOnDevice =
        _latestDownloadedDailyChallengeDate && *_latestDownloadedDailyChallengeDate >= today &&
        LevelData::FromDownloads(LevelRepository::GetDownloadedChallengeDataPath(today), "", true)
            ->HasWords();
    // `todayOnDevice` implies that the latest date has a value, so it may be dereferenced here. On
    // 10 May with 11 May as the latest date, the run starts at 12 May if today's file is readable.
    // Otherwise it starts at 10 May and fetches 11 May again too.
    const Engine::DateTime fromDate = todayOnDevice ? _latestDownloadedDailyChallengeDate->AddDays(1) : today;
    if (fromDate > toDate)
    {
        CommonLogger::Log("Daily challenge levels are up to date");
        return;
    }
    CommonLogger::Log(fmt::format("Downloading daily challenge levels from {0} to {1}",
                                  Engine::Culture::GeneralDateTime(fromDate),
                                  Engine::Culture::GeneralDateTime(toDate)));
    RoutineUtils::StartThrowingRoutine(
        *this, DownloadDailyChallengeLevelsRoutine(fromDate, toDate),
        RunEnded(OnDailyChallengeLevelsDownloadFailed, "Failed to download daily challenge levels: "));
}

Engine::Routine RemoteContentController::DownloadDailyChallengeLevelsRoutine(Engine::DateTime fromDate,
                                                                             Engine::DateTime toDate)
{
    _dailyChallengeLevelsDownloadErrorOccurred = false;
    const RunInProgress inProgress(*this, _isDownloadingDailyChallengeLevels);
    Invoke(OnDailyChallengeLevelsDownloadStarted);
    // Both ends count, hence the added one: 10 May to 12 May is a difference of 2 days and a run
    // of 3.
    const auto days = static_cast<int32_t>(std::floor((toDate - fromDate).TotalDays())) + 1;
    co_await DownloadLevelsRoutine(
        days,
        [this, fromDate](int32_t index) {
            const Engine::DateTime d = fromDate.AddDays(index);
            return RunLevel{fmt::format("daily challenge level: {0}", Engine::Culture::GeneralDateTime(d)),
                            LevelRepository::GetDailyChallengeDownloadKey(d),
                            _gameSettings.DailyChallengeDataUrlFormat,
                            _gameSettings.DailyChallengePhotoUrlFormat,
                            LevelRepository::GetDownloadedChallengeDataPath(d),
                            LevelRepository::GetDownloadedChallengePhotoPath(d),
                            [this, d] {
                                // A day fetched again (its files were unreadable) is news though it
                                // is no later than the last.
                                if (_latestDownloadedDailyChallengeDate &&
                                    d <= *_latestDownloadedDailyChallengeDate)
                                    _dailyChallengeLevelsFetchedAgain = true;
                                // This is a plain assignment, so a run that starts again from
                                // today first moves the date back. If the date was 12 May and the
                                // run fails on 11 May after fetching 10 May, the date stays at 10
                                // May and the next run resumes at 11 May.
                                _latestDownloadedDailyChallengeDate = d;
                            }};
        },
        _dailyChallengeLevelsDownloadErrorOccurred, OnDailyChallengeLevelsDownloadFailed);
}

// `level` is taken by value so that the routine's frame owns it across suspensions.
// `errorOccurred` and `failed` stay references, to members of this controller in both callers. A
// count of zero or less downloads nothing.
Engine::Routine RemoteContentController::DownloadLevelsRoutine(int32_t count,
                                                               std::function<RunLevel(int32_t index)> level,
                                                               bool& errorOccurred,
                                                               const std::function<void()>& failed)
{
    for (int32_t index = 0; index < count; ++index)
    {
        const RunLevel next = level(index);
        CommonLogger::Log("Downloading content files for " + next.Description);
        // The items live in this frame and are passed by reference to the inner routine, which is
        // awaited before they go out of scope.
        DownloadItem data(FillIn(next.DataUrlFormat, next.Key), next.DataPath);
        DownloadItem photo(FillIn(next.PhotoUrlFormat, next.Key), next.PhotoPath);
        LimitSizes(data, photo, _gameSettings);
        bool complete = false;
        co_await DownloadLevelFilesRoutine(data, photo, complete);
        if (!complete)
        {
            // A failed level ends the run by a normal return, not by an exception. RunEnded
            // therefore sees success and still announces the levels that arrived before it, while
            // the failure listener is called from here.
            errorOccurred = true;
            Invoke(failed);
            co_return;
        }
        // Each level is recorded as soon as it passes, so a later failure does not undo it.
        next.Downloaded();
    }
}

Engine::Routine RemoteContentController::DownloadLevelFilesRoutine(DownloadItem& data, DownloadItem& photo,
                                                                   bool& complete)
{
    // The checks read the bodies from memory, so both items must be told to keep them before their
    // downloads start.
    data.KeepsBody = true;
    photo.KeepsBody = true;
    co_await DownloadHelper::DownloadFile(data);
    bool dataPlayable = false;
    if (IsDone(data))
    {
        // The data is checked while the photo's request is with the server.
        std::function<void()> checkData = [&dataPlayable, &data] { dataPlayable = IsPlayableData(data); };
        // The callback refers to locals of this frame, which stay alive because the photo download
        // is awaited right below. Its verdict is read only after that wait. Data found unplayable
        // does not cancel the photo, which is then deleted along with it.
        Engine::Routine photoDownload = DownloadHelper::DownloadFile(photo, std::move(checkData));
        co_await photoDownload;
    }
    // The order matters: the photo's bytes are judged only when the data passed and the photo
    // arrived. `complete` starts as false in the caller, so it stays false if an exception leaves
    // this routine early.
    complete = dataPlayable && IsDone(photo) && IsPlayablePhoto(photo);
    if (!complete)
        DownloadHelper::Cleanup({&data, &photo});
}

// Only exceptions arrive here as failures. `failed` is captured by reference to the member, so a
// listener assigned during the run is the one called. The warning text is copied because the
// argument is a temporary that is gone by the time the run ends.
RoutineUtils::DoneCallback RemoteContentController::RunEnded(const std::function<void()>& failed,
                                                             const std::string& warningStart)
{
    return [this, &failed, warningStart](const std::exception* failure) {
        if (!failure)
        {
            // Announces the result at once instead of leaving it to the next news check, which by
            // default could be up to 60 seconds away.
            NotifyAboutNewLevels();
            return;
        }
        Invoke(failed);
        CommonLogger::LogWarn(warningStart + failure->what());
    };
}

// News is found by comparing the downloaded maxima with the catalogue, and the common part keeps
// no record of having told it. With 100 levels in the catalogue and 130 as the downloaded maximum,
// the listener gets 130, and gets it again at each check until the catalogue has grown.
void RemoteContentController::NotifyAboutNewLevels()
{
    GameController* gameController = GameController::Instance();
    if (!gameController)
        return;
    const int32_t total = gameController->GetTotalNumberOfLevels();
    if (total < _maxDownloadedCommonLevel)
    {
        CommonLogger::Log(fmt::format("{0} new levels found!", _maxDownloadedCommonLevel - total));
        if (OnCommonLevelsDownloaded)
            OnCommonLevelsDownloaded(_maxDownloadedCommonLevel);
    }
    else
    {
        CommonLogger::Log("No new levels found");
    }
    const std::optional<Engine::DateTime> last = gameController->GetLastDailyChallengeDate();
    // Daily news needs a downloaded date that is later than the catalogue's last one, or a
    // catalogue without any daily level, or a day that was fetched again. In that last case the
    // dates may be equal, so the flag is the only sign of the change.
    if (!_latestDownloadedDailyChallengeDate ||
        (last && *_latestDownloadedDailyChallengeDate <= *last && !_dailyChallengeLevelsFetchedAgain))
        return;
    // Lowered before the listener is called, so a repeated fetch is announced once and does not
    // come back at every check.
    _dailyChallengeLevelsFetchedAgain = false;
    CommonLogger::Log(fmt::format("Found daily challenge level up to {0}!",
                                  Engine::Culture::GeneralDateTime(*_latestDownloadedDailyChallengeDate)));
    if (OnDailyLevelsDownloaded)
        OnDailyLevelsDownloaded(*_latestDownloadedDailyChallengeDate);
}

} // namespace VantorelLab
