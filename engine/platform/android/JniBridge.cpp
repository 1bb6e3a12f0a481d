// JniBridge.cpp
// Java objects behind NativeObject, and the native method through which Java posts messages.
#include "engine/platform/android/JniBridge.h"

#include "engine/core/Log.h"
#include "engine/platform/NativeMessages.h"
#include "engine/platform/NativeObject.h"
#include "engine/platform/NativeObjects.h"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <vector>

namespace Engine
{

namespace
{

// Lets C++ and Java call each other through JNI. `Initialize` stores the VM, binds Java's native
// `post` to `Post` and keeps a class loader. `CreateObject`, which `RegisterClass` hands out,
// loads a class through that loader and wraps a new instance in a `JniNativeObject`, whose
// `Invoke` calls Java methods by name. In the other direction `Post` passes Java's strings on to
// `NativeMessages`. Without a kept loader `CreateObject` returns null, so `Initialize` has to come
// first.
JavaVM* javaVm = nullptr;
// Threads that native code attached find only system classes with FindClass, so the application's
// classes are loaded through the loader of the messages class, taken where Initialize runs.
jobject classLoader = nullptr;
// A method ID is not an object reference, so unlike the loader it needs no global reference.
jmethodID loadClass = nullptr;

/** The calling thread's environment; the main thread is attached by the Java side. */
JNIEnv* Environment()
{
    JNIEnv* env = nullptr;
    if (!javaVm || javaVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
    {
        Log::Error("[JniBridge] The calling thread has no Java environment.");
        return nullptr;
    }
    return env;
}

/** Clears a pending Java exception. \returns whether there was one (it is logged with `what`). */
bool TookException(JNIEnv* env, const std::string& what)
{
    if (!env->ExceptionCheck())
        return false;
    // Printed before it is cleared, as nothing is left to print afterwards. Most JNI calls are not
    // allowed while an exception is pending.
    env->ExceptionDescribe();
    env->ExceptionClear();
    Log::Error(fmt::format("[JniBridge] Java failed: {0}", what));
    return true;
}

// A null string becomes an empty one; no value means that Java could not supply the characters.
std::optional<std::string> ToString(JNIEnv* env, jstring text)
{
    if (!text)
        return std::string();
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars)
        return std::nullopt;
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

void JNICALL Post(JNIEnv* env, jclass, jstring objectName, jstring method, jstring argument)
{
    auto object = ToString(env, objectName);
    auto name = ToString(env, method);
    auto value = ToString(env, argument);
    if (!object || !name || !value)
        return; // out of memory: Java has an exception pending for its caller
    NativeMessages::Post(std::move(*object), std::move(*name), std::move(*value));
}

/** A global reference to a Java object, released with it. */
class JniNativeObject final : public NativeObject
{
public:
    // `object` must be a global reference, which this object then owns and deletes.
    JniNativeObject(std::string className, jobject object)
        : NativeObject(std::move(className)), _object(object)
    {
    }
    ~JniNativeObject() override
    {
        // JNI environments belong to threads, so the destroying thread must be attached to Java
        // for the reference to be released.
        if (JNIEnv* env = Environment())
            env->DeleteGlobalRef(_object);
    }

protected:
    void Invoke(const std::string& method, const std::vector<std::string>& arguments) override
    {
        JNIEnv* env = Environment();
        if (!env)
            return;
        // Indexed by the number of arguments: one argument picks entry 1, a method that takes one
        // String and returns nothing. Callers may pass two at most.
        static constexpr const char* signatures[] = {"()V", "(Ljava/lang/String;)V",
                                                     "(Ljava/lang/String;Ljava/lang/String;)V"};
        const std::string what = fmt::format("{0}.{1}", ClassName(), method);
        const jclass type = env->GetObjectClass(_object);
        const jmethodID id = env->GetMethodID(type, method.c_str(), signatures[arguments.size()]);
        env->DeleteLocalRef(type);
        // A missing method raises a Java exception, which is logged here, and the call is dropped.
        if (TookException(env, what) || !id)
            return;
        std::vector<jvalue> values(arguments.size());
        for (size_t i = 0; i < arguments.size(); ++i)
            values[i].l = env->NewStringUTF(arguments[i].c_str());
        env->CallVoidMethodA(_object, id, values.data());
        TookException(env, what);
        // Deleted by hand, since local references otherwise pile up until control returns to Java.
        for (const jvalue& value : values)
            env->DeleteLocalRef(value.l);
    }

private:
    jobject _object;
};

std::unique_ptr<NativeObject> CreateObject(const std::string& className)
{
    JNIEnv* env = Environment();
    if (!env || !classLoader)
        return nullptr;
    // The loader takes the name with dots, as in "java.lang.String", where `FindClass` wants
    // slashes.
    const jstring name = env->NewStringUTF(className.c_str());
    const auto type = static_cast<jclass>(env->CallObjectMethod(classLoader, loadClass, name));
    env->DeleteLocalRef(name);
    if (TookException(env, className) || !type)
        return nullptr;
    const jmethodID constructor = env->GetMethodID(type, "<init>", "()V");
    // Without a constructor the lookup's exception stays pending past `DeleteLocalRef`, which JNI
    // permits, and the next `TookException` logs and clears it.
    const jobject local =
        constructor && !TookException(env, className) ? env->NewObject(type, constructor) : nullptr;
    env->DeleteLocalRef(type);
    if (TookException(env, className) || !local)
        return nullptr;
    // A local reference ends with the native call that made it, while the wrapper lives on.
    const jobject global = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    return std::make_unique<JniNativeObject>(className, global);
}

/** Keeps the class loader of `type` and its loadClass method. */
bool KeepClassLoader(JNIEnv* env, jclass type)
{
    const jclass classType = env->FindClass("java/lang/Class");
    const jmethodID getClassLoader =
        env->GetMethodID(classType, "getClassLoader", "()Ljava/lang/ClassLoader;");
    // A `jclass` is itself a `java.lang.Class` object, so the method is called on `type` directly.
    const jobject loader = env->CallObjectMethod(type, getClassLoader);
    const jclass loaderType = env->FindClass("java/lang/ClassLoader");
    loadClass = env->GetMethodID(loaderType, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    env->DeleteLocalRef(classType);
    env->DeleteLocalRef(loaderType);
    if (TookException(env, "java.lang.ClassLoader") || !loader || !loadClass)
        return false;
    classLoader = env->NewGlobalRef(loader);
    env->DeleteLocalRef(loader);
    return true;
}

} // namespace

bool JniBridge::Initialize(JavaVM* vm)
{
    javaVm = vm;
    JNIEnv* env = Environment();
    if (!env)
        return false;
    const jclass messages = env->FindClass(MessagesClassName);
    if (TookException(env, MessagesClassName) || !messages)
        return false;
    // The signature, three Strings and no result, must match the parameters of `Post` after the
    // environment and the class.
    static const JNINativeMethod post = {
        const_cast<char*>("post"),
        const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
        reinterpret_cast<void*>(&Post)};
    const bool bound =
        env->RegisterNatives(messages, &post, 1) == JNI_OK && !TookException(env, MessagesClassName);
    // The loader is kept only once `post` is bound.
    const bool loaderKept = bound && KeepClassLoader(env, messages);
    env->DeleteLocalRef(messages);
    return loaderKept;
}

void JniBridge::RegisterClass(const std::string& className)
{
    // No class is looked up here; `CreateObject` does that when called and returns null if it
    // fails.
    NativeObjects::RegisterStandIn(className, &CreateObject);
}

} // namespace Engine
