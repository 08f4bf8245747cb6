// Java objects as the host's code holds them (the engine's Java interop): an instance of a
// Java class, made by its class name and constructor arguments or handed back by a call, with
// calls by method name (instance and static), field reads (instance and static) and an
// explicit release. Each instance holds one reference on its Java object until Dispose or its
// destruction. AndroidJavaClass stands for a class itself (static calls and fields).
// Failures raise AndroidJavaException with the Java exception's text (the Java side is clear
// afterwards): an unknown class, method or field, a failing Java method, a result of another
// type than asked for, a pending JNI exception, or any use while the platform is not Android.
// Calls take their arguments as JavaArg (an int, a float, a bool, a text or a Java object).
// Main thread only (see JavaVM.h).
#pragma once

#include "lang/Exception.h"
#include "lang/String.h"
#include "platform/android/JavaVM.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace platform {

MORVANE_DECLARE_EXCEPTION(AndroidJavaException, ::lang::Exception, u"Java exception.")

class AndroidJavaObject;

// One argument of a Java call.
struct JavaArg {
    JavaArg(int32_t v) : value(v) {}
    JavaArg(float v) : value(v) {}
    JavaArg(bool v) : value(v) {}
    JavaArg(const char16_t* v) : value(std::u16string(v)) {}
    JavaArg(std::u16string v) : value(std::move(v)) {}
    JavaArg(const lang::Ref<AndroidJavaObject>& v);
    JavaValue value;
};

class AndroidJavaObject : public lang::Object {
    MORVANE_OBJECT_TYPE(AndroidJavaObject)
public:
    explicit AndroidJavaObject(const std::string& className, std::initializer_list<JavaArg> args = {});
    ~AndroidJavaObject() override;
    AndroidJavaObject(const AndroidJavaObject&) = delete;
    AndroidJavaObject& operator=(const AndroidJavaObject&) = delete;

    // Instance calls; R is void, bool, int32_t, float, lang::Ref<lang::String> (null for
    // Java's null) or lang::Ref<AndroidJavaObject> (null for Java's null).
    template <class R>
    R Call(const std::string& method, std::initializer_list<JavaArg> args = {});
    template <class R>
    R CallStatic(const std::string& method, std::initializer_list<JavaArg> args = {});
    template <class R>
    R Get(const std::string& field);
    template <class R>
    R GetStatic(const std::string& field);

    // Gives up the Java reference; later calls raise.
    void Dispose();

    JavaObjectId javaObject() const { return m_object; }
    const std::string& className() const { return m_className; }

    // Wraps an object handed back by Java (a new reference); null for Java's null.
    static lang::Ref<AndroidJavaObject> Adopt(JavaObjectId object);

protected:
    struct ClassOnly {};
    AndroidJavaObject(ClassOnly, const std::string& className);
    AndroidJavaObject(JavaObjectId object, std::string className);

private:
    JavaValue Invoke(const std::string& method, std::initializer_list<JavaArg> args, bool isStatic);
    JavaValue Read(const std::string& field, bool isStatic);
    template <class R>
    static R Convert(JavaValue value, const std::string& what);

    JavaObjectId m_object;
    std::string m_className;
    bool m_holdsReference = false;
};

class AndroidJavaClass final : public AndroidJavaObject {
    MORVANE_OBJECT_TYPE(AndroidJavaClass)
public:
    explicit AndroidJavaClass(const std::string& className);
};

// A Java interface implemented on the host's side; the stand-in keeps only its interface name.
class AndroidJavaProxy final : public lang::Object {
    MORVANE_OBJECT_TYPE(AndroidJavaProxy)
public:
    explicit AndroidJavaProxy(std::string javaInterface) : m_interface(std::move(javaInterface)) {}
    const std::string& javaInterface() const { return m_interface; }

private:
    std::string m_interface;
};

// Raises unless the running platform is Android.
void RequireAndroid();

template <class R>
R AndroidJavaObject::Convert(JavaValue value, const std::string& what)
{
    auto mismatch = [&what]() -> R {
        lang::Throw<AndroidJavaException>(u"java.lang.ClassCastException: " + std::u16string(what.begin(), what.end()));
    };
    if constexpr (std::is_void_v<R>) {
        return;
    } else if constexpr (std::is_same_v<R, lang::Ref<lang::String>>) {
        if (std::holds_alternative<std::monostate>(value))
            return nullptr;
        if (auto* text = std::get_if<std::u16string>(&value))
            return lang::String::FromUtf16(*text);
        if (auto* object = std::get_if<JavaObjectId>(&value)) {
            if (!*object)
                return nullptr;
            if (auto text = JavaVM::TextOf(*object))
                return lang::String::FromUtf16(*text);
        }
        return mismatch();
    } else if constexpr (std::is_same_v<R, lang::Ref<AndroidJavaObject>>) {
        if (std::holds_alternative<std::monostate>(value))
            return nullptr;
        if (auto* text = std::get_if<std::u16string>(&value))
            return Adopt(JavaVM::NewString(*text));
        if (auto* object = std::get_if<JavaObjectId>(&value))
            return Adopt(*object);
        return mismatch();
    } else {
        if (auto* v = std::get_if<R>(&value))
            return *v;
        return mismatch();
    }
}

template <class R>
R AndroidJavaObject::Call(const std::string& method, std::initializer_list<JavaArg> args)
{
    return Convert<R>(Invoke(method, args, false), m_className + "." + method);
}

template <class R>
R AndroidJavaObject::CallStatic(const std::string& method, std::initializer_list<JavaArg> args)
{
    return Convert<R>(Invoke(method, args, true), m_className + "." + method);
}

template <class R>
R AndroidJavaObject::Get(const std::string& field)
{
    return Convert<R>(Read(field, false), m_className + "." + field);
}

template <class R>
R AndroidJavaObject::GetStatic(const std::string& field)
{
    return Convert<R>(Read(field, true), m_className + "." + field);
}

} // namespace platform
