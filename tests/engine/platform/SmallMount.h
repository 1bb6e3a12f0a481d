// SmallMount.h
// A small tmpfs of its own for a test, to fill up or to turn read-only like a real device's storage.
#pragma once

#include "engine/platform/Files.h"
#include "tests/support/TempFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/mount.h>

namespace EngineTests
{

/**
 * Mounts a tmpfs of `bytes` on a fresh folder. Tests run as root, where permission bits do not
 * stop writes, so only a real read-only or full file system shows how a store copes with one.
 * Check `Mounted()` first: where mounting is refused, `Refusal()` says why, for the skip message.
 */
class SmallMount final
{
public:
    explicit SmallMount(size_t bytes)
    {
        const std::string options = "size=" + std::to_string(bytes);
        if (mount("tmpfs", _folder.Path().c_str(), "tmpfs", 0, options.c_str()) == 0)
            _mounted = true;
        else
            _refusal = std::string("mounting a tmpfs was refused: ") + std::strerror(errno);
    }
    ~SmallMount()
    {
        if (_mounted)
            umount2(_folder.Path().c_str(), MNT_DETACH);
    }
    SmallMount(const SmallMount&) = delete;
    SmallMount& operator=(const SmallMount&) = delete;

    bool Mounted() const { return _mounted; }
    const std::string& Refusal() const { return _refusal; }
    std::string operator/(const std::string& name) const { return _folder / name; }

    /** \returns whether the file system now is read-only (or writable again). */
    bool SetReadOnly(bool readOnly)
    {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return mount("tmpfs", _folder.Path().c_str(), "tmpfs", flags, nullptr) == 0;
    }

    /** Writes a filler file until the file system has no room left. */
    void Fill() const
    {
        const Engine::FileHandle filler(std::fopen((_folder / "filler").c_str(), "wb"));
        static const std::string block(4096, 'f');
        while (filler && std::fwrite(block.data(), 1, block.size(), filler.get()) == block.size() &&
               std::fflush(filler.get()) == 0)
        {
        }
    }
    /** Gives back the room `Fill` took. */
    void Free() const { std::remove((_folder / "filler").c_str()); }

private:
    TempFolder _folder;
    bool _mounted = false;
    std::string _refusal;
};

} // namespace EngineTests
