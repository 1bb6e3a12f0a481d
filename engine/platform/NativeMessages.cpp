// NativeMessages.cpp
// The process-wide queue of native messages and its delivery in the platform-events stage.
#include "engine/platform/NativeMessages.h"

#include "engine/core/Dispatch.h"

#include <mutex>
#include <vector>

namespace Engine
{

namespace
{

struct Message
{
    std::string objectName;
    std::string method;
    std::string argument;
};

// Native callbacks arrive on the runtime's threads, so the queue is shared and locked.
std::mutex queueMutex;
std::vector<Message> queue;

} // namespace

NativeMessages::NativeMessages(Application& application) : _application(application)
{
    _application.AddFrameStep(FrameStage::PlatformEvents, [this] { Deliver(); });
}

void NativeMessages::Post(std::string objectName, std::string method, std::string argument)
{
    const std::lock_guard lock(queueMutex);
    queue.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

void NativeMessages::Deliver()
{
    std::vector<Message> batch;
    {
        const std::lock_guard lock(queueMutex);
        if (queue.empty())
            return;
        batch.swap(queue);
    }
    // Messages posted while these run wait for the next frame.
    for (const Message& message : batch)
        Dispatch([&] {
            _application.GetScene().SendMessage(message.objectName, message.method, message.argument);
        });
}

} // namespace Engine
