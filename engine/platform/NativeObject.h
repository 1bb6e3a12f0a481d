// NativeObject.h
// An object of the platform's native runtime (a Java object on Android) that the game calls by name.
#pragma once

#include <string>
#include <vector>

namespace Engine
{

/**
 * A native object made by `NativeObjects::Create`. The game calls its methods by name with zero,
 * one or two string arguments; results are not returned. On desktop it is an in-process stand-in.
 * \sa NativeObjects, NativeMessages
 */
class NativeObject
{
public:
    virtual ~NativeObject() = default;
    NativeObject(const NativeObject&) = delete;
    NativeObject& operator=(const NativeObject&) = delete;

    /** The class name it was created by. */
    const std::string& ClassName() const { return _className; }

    /**
     * Calls `method` with `arguments`. More than two arguments are refused with an error line, as
     * the native side only offers methods of up to two strings.
     */
    void Call(const std::string& method, const std::vector<std::string>& arguments = {});

protected:
    explicit NativeObject(std::string className) : _className(std::move(className)) {}

    /** Runs `method`; an unknown method is the implementation's to log and ignore. */
    virtual void Invoke(const std::string& method, const std::vector<std::string>& arguments) = 0;

private:
    std::string _className;
};

} // namespace Engine
