// DownloadItem.cpp
// The names of the download states.
#include "game/content/DownloadItem.h"

namespace VantorelLab
{

std::string ToString(DownloadItemStatus status)
{
    switch (status)
    {
    case DownloadItemStatus::Downloading:
        return "Downloading";
    case DownloadItemStatus::Done:
        return "Done";
    case DownloadItemStatus::Failed:
        return "Failed";
    }
    return std::to_string(static_cast<int32_t>(status));
}

} // namespace VantorelLab
