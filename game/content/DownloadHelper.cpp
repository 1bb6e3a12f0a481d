// DownloadHelper.cpp
// The download routines and the clean-up of what a failed group of downloads left behind.
#include "game/content/DownloadHelper.h"

#include "engine/platform/Files.h"
#include "engine/platform/WebRequest.h"
#include "game/content/DownloadItem.h"
#include "game/content/TextDownloadItem.h"
#include "game/ui/CommonLogger.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace VantorelLab
{

namespace
{

// Shared by every download of the process and read when a request is built, so a change does not
// reach requests already made.
int32_t defaultTimeout = DownloadHelper::DefaultTimeoutSeconds;

// Only presence counts: an item's own 5 gives 5, its own 0 gives 0, and none gives the current
// default.
int32_t TimeoutOf(const DownloadItem& downloadItem)
{
    return downloadItem.Timeout.value_or(defaultTimeout);
}

void LimitBody(Engine::WebRequest& request, const DownloadItem& downloadItem)
{
    // Without a limit the request keeps its own setting. The lower bound of 1 matters for the
    // cast: -5 would become a huge unsigned size, but here both 0 and -5 become 1.
    if (downloadItem.MaxBytes)
        request.SetMaxBodyBytes(static_cast<size_t>(std::max(*downloadItem.MaxBytes, 1)));
}

// Two ways to fail: the transfer itself broke, or the server answered with an error status.
bool Failed(const Engine::WebRequest& request)
{
    return request.IsNetworkError() || request.IsHttpError();
}

} // namespace

int32_t DownloadHelper::DefaultTimeout()
{
    return defaultTimeout;
}

void DownloadHelper::SetDefaultTimeout(int32_t seconds)
{
    defaultTimeout = seconds;
}

// `whileOnTheWire` is taken by value, so the routine's frame owns it across the wait, while the
// item is only referred to.
Engine::Routine DownloadHelper::DownloadFile(DownloadItem& downloadItem, std::function<void()> whileOnTheWire)
{
    // The request lives in this frame, so abandoning the routine releases it and aborts the transfer.
    Engine::WebRequest request(downloadItem.Url, TimeoutOf(downloadItem));
    // Target, body keeping and limit are all set before `Send`, which starts the transfer with
    // them.
    request.SetTargetFile(downloadItem.TargetPath);
    request.SetKeepsBody(downloadItem.KeepsBody);
    LimitBody(request, downloadItem);
    CommonLogger::Log("Starting downloading from " + downloadItem.Url);
    request.Send();
    if (whileOnTheWire)
        whileOnTheWire(); // the answer is taken by the network pump, which runs after it
    co_await request;
    if (Failed(request))
    {
        CommonLogger::LogWarn("Could not load requested file " + downloadItem.Url + ": " + request.Error());
        // `Body` is left untouched on this path; only the status and the log tell of the failure.
        downloadItem.Status = DownloadItemStatus::Failed;
        co_return;
    }
    CommonLogger::Log("File " + downloadItem.Url +
                      " was successfully downloaded to: " + downloadItem.TargetPath);
    downloadItem.Body = request.TakeText();
    downloadItem.Status = DownloadItemStatus::Done;
}

// Uses the item's address, time-out and limit but never sets its `Status`: a caller learns the
// outcome from `Text` alone.
Engine::Routine DownloadHelper::DownloadText(TextDownloadItem& downloadItem)
{
    Engine::WebRequest request(downloadItem.Url, TimeoutOf(downloadItem));
    LimitBody(request, downloadItem);
    co_await request.Send();
    if (Failed(request))
    {
        CommonLogger::LogWarn("Could not load request file: " + request.Error());
        co_return;
    }
    downloadItem.Text = request.Text();
}

// Goes by path and not by `Status`, so files of finished downloads are deleted too. The inner
// handler passes over one failed deletion; the outer one ends the whole loop, so for a, null, b
// only a is deleted.
void DownloadHelper::Cleanup(std::initializer_list<const DownloadItem*> downloadItems)
{
    try
    {
        for (const DownloadItem* downloadItem : downloadItems)
        {
            if (!downloadItem)
                throw std::invalid_argument("A download item is none");
            // Text downloads have no path, and a transfer may fail before its file is created.
            if (downloadItem->TargetPath.empty() || !Engine::Files::Exists(downloadItem->TargetPath))
                continue;
            try
            {
                Engine::Files::Delete(downloadItem->TargetPath);
            }
            catch (const std::exception& failure)
            {
                CommonLogger::LogWarn(fmt::format("Failed to delete downloaded file: {0}", failure.what()));
            }
        }
    }
    catch (const std::exception& failure)
    {
        CommonLogger::LogWarn(fmt::format("Download items cleanup failed: {0}", failure.what()));
    }
}

} // namespace VantorelLab
