// SoakContent.h
// The levels a soak plays beyond the packed ones: published from the content sources and served on loopback.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace Tools
{
class ContentServer;
}

namespace EndToEnd
{

/**
 * Publishes the remote levels up to a number, as many as a soak needs, and serves them on 127.0.0.1
 * while it lives. The committed sources hold fewer levels than a long soak plays, so levels past them
 * repeat the sources' words and photos under the next numbers.
 */
class SoakContent final
{
public:
    /**
     * Publishes levels from the one after `packedLevels` (a folder of the packed level files) up to
     * `lastLevel` (at least the committed ones) from `sources` (levels/ and daily/) into `work`.
     * Throws `std::runtime_error` when publishing finds a problem or no port can be bound.
     */
    SoakContent(const std::filesystem::path& sources, const std::filesystem::path& packedLevels,
                const std::filesystem::path& work, int32_t lastLevel);
    ~SoakContent();
    SoakContent(const SoakContent&) = delete;
    SoakContent& operator=(const SoakContent&) = delete;

    /** The content server's base address, for the game's `ContentUrl`. */
    const std::string& Url() const { return _url; }
    /** The level file of a remote level, as the sources hold it. */
    std::filesystem::path LevelFile(int32_t number) const;

private:
    std::filesystem::path _levels;
    std::unique_ptr<Tools::ContentServer> _server;
    std::thread _thread;
    std::string _url;
};

} // namespace EndToEnd
