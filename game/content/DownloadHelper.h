// DownloadHelper.h
// File and text downloads as routines over the engine's web request, and the clean-up after them.
#pragma once

#include "engine/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace VantorelLab
{

class DownloadItem;
class TextDownloadItem;

/**
 * The downloads report their outcome in the item they are given, never by a failure; the item
 * must outlive the routine. Stopping a routine while it waits aborts its transfer.
 */
class DownloadHelper final
{
public:
    static constexpr int32_t DefaultTimeoutSeconds = 60;

    DownloadHelper() = delete;

    /** The time-out, in seconds, of an item without its own: `DefaultTimeoutSeconds` unless replaced. */
    static int32_t DefaultTimeout();
    /** Replaces the default time-out; tests shorten it instead of waiting out a minute. */
    static void SetDefaultTimeout(int32_t seconds);

    /**
     * GETs the item's `Url` into the file at its `TargetPath` (created or overwritten, folders
     * made on the way). A failure (network, time-out, HTTP status 400 or above) may leave a partial
     * or error file behind; `Cleanup` removes it. `whileOnTheWire`, when given, runs once the request
     * has been sent, before the wait for its answer: work that would otherwise hold up the next one.
     */
    static Engine::Routine DownloadFile(DownloadItem& downloadItem,
                                        std::function<void()> whileOnTheWire = {});
    /** GETs the item's `Url` into its `Text`, which stays none after a failure. */
    static Engine::Routine DownloadText(TextDownloadItem& downloadItem);
    /** Deletes the files the items were written to, going on past a file that cannot be deleted. */
    static void Cleanup(std::initializer_list<const DownloadItem*> downloadItems);
};

} // namespace VantorelLab
