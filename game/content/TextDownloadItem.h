// TextDownloadItem.h
// A download whose body is kept in memory as text.
#pragma once

#include "game/content/DownloadItem.h"

#include <optional>
#include <string>

namespace VantorelLab
{

/** Its outcome is `Text` alone: `DownloadHelper::DownloadText` never changes `Status`. */
class TextDownloadItem final : public DownloadItem
{
public:
    explicit TextDownloadItem(std::string url) : DownloadItem(std::move(url), "") {}

    /** The body, as UTF-8; none until a download succeeds. */
    std::optional<std::string> Text;
};

} // namespace VantorelLab
