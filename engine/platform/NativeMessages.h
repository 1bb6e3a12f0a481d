// NativeMessages.h
// Messages from native code to scene objects, queued from any thread and delivered between frames.
#pragma once

#include "engine/core/Application.h"

#include <string>

namespace Engine
{

/**
 * The pump of native messages. Native code (any thread) posts a method name and one string
 * argument for a scene object by name; the application delivers them on the main thread, in the
 * order posted, at the start of the next frame through `Scene::SendMessage`. An unknown object or
 * method is logged by the scene and ignored.
 * \sa NativeObjects, Scene::SendMessage
 */
class NativeMessages final : public IApplicationService
{
public:
    explicit NativeMessages(Application& application);

    /** Queues a message; safe from any thread. Messages wait until a pump delivers them. */
    static void Post(std::string objectName, std::string method, std::string argument);

private:
    void Deliver();

    Application& _application;
};

} // namespace Engine
