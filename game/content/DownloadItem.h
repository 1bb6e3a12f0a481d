// DownloadItem.h
// One download: where it comes from, where it goes, and how it ended.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace VantorelLab
{

enum class DownloadItemStatus : int32_t
{
    Downloading = 0,
    Done = 1,
    Failed = 2
};

/** The member's name, or its decimal number when it names no member. */
std::string ToString(DownloadItemStatus status);

/**
 * Describes one file download for `DownloadHelper::DownloadFile`, which reports its outcome in
 * `Status` once, when it ends. Made for one download and dropped afterwards.
 */
class DownloadItem
{
public:
    DownloadItem() = default;
    DownloadItem(std::string url, std::string targetPath)
        : Url(std::move(url)), TargetPath(std::move(targetPath))
    {
    }
    virtual ~DownloadItem() = default;

    std::string Url;
    /** The file the body is written to; empty for text downloads. */
    std::string TargetPath;
    /** Seconds; none means `DownloadHelper::DefaultTimeoutSeconds`. */
    std::optional<int32_t> Timeout;
    /** The longest body accepted; a longer one is cut off and fails. None: no limit. */
    std::optional<int32_t> MaxBytes;
    DownloadItemStatus Status = DownloadItemStatus::Downloading;
    /** Whether a file download also keeps its body in `Body`, for a caller that checks it without reading
     * the file back. */
    bool KeepsBody = false;
    /** The body written to `TargetPath`, after a download that is `Done` and `KeepsBody`. */
    std::string Body;
};

} // namespace VantorelLab
