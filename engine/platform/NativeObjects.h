// NativeObjects.h
// Creates native objects by class name; on desktop from in-process stand-ins registered by name.
#pragma once

#include "engine/platform/NativeObject.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine
{

/**
 * The bridge to the platform's native runtime objects. On desktop a class name resolves to a
 * stand-in that code registered under that name (the maker's services register theirs); the
 * Android build resolves the names it has no stand-in for through JNI.
 * \sa NativeObject, NativeMessages
 */
class NativeObjects final
{
public:
    /** Makes a stand-in object; it is called with the class name it stands in for. */
    using Factory = std::function<std::unique_ptr<NativeObject>(const std::string& className)>;

    /** Registers (or replaces) the stand-in of `className`. */
    static void RegisterStandIn(const std::string& className, Factory factory);
    /** Forgets the stand-in of `className` (tests). */
    static void UnregisterStandIn(const std::string& className);

    /**
     * Creates an object of `className` with no constructor arguments. The running application
     * gets its native message pump with it, so that the object's messages reach the scene.
     * \returns the object, or none (with a warning) when no such class is known.
     */
    static std::unique_ptr<NativeObject> Create(const std::string& className);
};

} // namespace Engine
