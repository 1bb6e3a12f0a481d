// JniBridge.h
// The native-object bridge on Android: Java objects created by class name and called by method name over JNI.
#pragma once

#include <jni.h>

#include <string>

namespace Engine
{

/**
 * Makes Java classes available to `NativeObjects::Create` and carries the messages that Java
 * sends to scene objects. Java posts them through
 * `com.vantorellab.wordframe.NativeMessages.post(objectName, method, argument)` from any thread;
 * they are queued for the main thread. Methods are looked up by name on each call, with the
 * signature their string arguments give (`()V`, `(Ljava/lang/String;)V`,
 * `(Ljava/lang/String;Ljava/lang/String;)V`); a missing class, method or a Java exception is
 * logged and ends only that call.
 * \sa NativeObjects, NativeMessages
 */
class JniBridge final
{
public:
    /** The Java class whose native method posts messages. */
    static constexpr const char* MessagesClassName = "com/vantorellab/wordframe/NativeMessages";

    JniBridge() = delete;

    /**
     * Starts the bridge on `vm` and binds the messages class's native method. Call it where the
     * application's classes can be found (`JNI_OnLoad`, or a thread that Java started).
     * \returns whether the binding succeeded (a failure is logged).
     */
    static bool Initialize(JavaVM* vm);
    /**
     * Lets `NativeObjects::Create(className)` make objects of the Java class `className` (dotted,
     * "talvenora.vantorel.android.VantorelManager") with its constructor without arguments.
     */
    static void RegisterClass(const std::string& className);
};

} // namespace Engine
