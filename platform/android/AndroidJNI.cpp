/*
 * Answers JNI-style calls with numeric handles kept in two tables, one for classes and objects and
 * one for methods, and leaves the Java side to JavaVM. FindClass gives the class for a method
 * lookup, and the id found there goes to CallObjectMethod with an object's handle. Failures become
 * the pending exception in JavaVM, which stops lookups and method calls until ExceptionClear.
 */
#include "platform/android/AndroidJNI.h"

#include "platform/app/Application.h"

#include <algorithm>

namespace platform {

namespace {

bool OnAndroid() { return Application::platform() == RuntimePlatform::Android; }

// A JNI call made while an exception is pending is the caller's fault; the device would
// abort, the stand-in records it and answers nothing.
bool Blocked()
{
    if (!JavaVM::PendingException())
        return false;
    JavaVM::Record("JNI call with a pending exception");
    return true;
}

std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

} // namespace

// Handles count from 1, so handle 1 is index 0. Slots are not reused before ResetForTests: with 1
// and 2 handed out and 1 deleted, the next is 3, and the old 1 stays dead. The pointer lasts only
// until the next Add, which may move the vector.
const AndroidJNI::LocalRef* AndroidJNI::Find(Ref ref)
{
    if (ref <= 0 || ref > static_cast<Ref>(s_refs.size()) || !s_live[static_cast<size_t>(ref - 1)])
        return nullptr;
    return &s_refs[static_cast<size_t>(ref - 1)];
}

AndroidJNI::Ref AndroidJNI::Add(LocalRef ref)
{
    s_refs.push_back(std::move(ref));
    s_live.push_back(true);
    JavaVM::AddReference();
    return static_cast<Ref>(s_refs.size());
}

AndroidJNI::Ref AndroidJNI::FindClass(const std::string& jniName)
{
    if (!OnAndroid() || Blocked())
        return 0;
    std::string dotted = jniName;
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    JavaVM::Record("FindClass " + jniName);
    if (!JavaVM::HasClass(dotted)) {
        JavaVM::SetPendingException(u"java.lang.NoClassDefFoundError: " + Widen(jniName));
        return 0;
    }
    return Add({ {}, dotted });
}

AndroidJNI::Ref AndroidJNI::LookUp(Ref clazz, const std::string& name, const std::string& signature, bool isStatic)
{
    if (!OnAndroid() || Blocked())
        return 0;
    JavaVM::Record(std::string(isStatic ? "GetStaticMethodID " : "GetMethodID ") + name + " " + signature);
    const LocalRef* found = Find(clazz);
    // Only class references carry a className, so an object's handle fails here just as 0 does.
    if (found == nullptr || found->className.empty()) {
        JavaVM::SetPendingException(u"java.lang.NullPointerException: no class");
        return 0;
    }
    std::optional<JavaVM::MethodRef> method = JavaVM::FindMethod(found->className, name, signature, isStatic);
    if (!method) {
        JavaVM::SetPendingException(u"java.lang.NoSuchMethodError: " + Widen(name) + Widen(signature));
        return 0;
    }
    // The stored MethodRef names the declaring class, perhaps a superclass of the one asked. A
    // method looked up twice gets two ids.
    s_methods.push_back(*method);
    return static_cast<Ref>(s_methods.size());
}

AndroidJNI::Ref AndroidJNI::GetMethodID(Ref clazz, const std::string& name, const std::string& signature)
{
    return LookUp(clazz, name, signature, false);
}

AndroidJNI::Ref AndroidJNI::GetStaticMethodID(Ref clazz, const std::string& name, const std::string& signature)
{
    return LookUp(clazz, name, signature, true);
}

AndroidJNI::Ref AndroidJNI::CallObjectMethod(Ref object, Ref methodId, const std::vector<JavaValue>& args)
{
    if (!OnAndroid() || Blocked())
        return 0;
    const LocalRef* self = Find(object);
    if (self == nullptr || !self->object || methodId <= 0 || methodId > static_cast<Ref>(s_methods.size())) {
        JavaVM::SetPendingException(u"java.lang.NullPointerException");
        return 0;
    }
    // Copied, because the Java body may itself look up methods, and a growing s_methods would move
    // its elements.
    const JavaVM::MethodRef method = s_methods[static_cast<size_t>(methodId - 1)];
    JavaValue result;
    try {
        result = JavaVM::Invoke(method, self->object, args);
    } catch (const JavaThrow& thrown) {
        JavaVM::SetPendingException(thrown.text);
        return 0;
    }
    // A text gets a Java string object so that a handle can name it. Void, null and number results
    // end as 0 with no exception pending, unlike a failure.
    if (auto* text = std::get_if<std::u16string>(&result))
        return Add({ JavaVM::NewString(*text), {} });
    if (auto* id = std::get_if<JavaObjectId>(&result); id && *id)
        return Add({ *id, {} });
    return 0;
}

lang::Ref<lang::String> AndroidJNI::GetStringUTFChars(Ref string)
{
    if (!OnAndroid())
        return nullptr;
    const LocalRef* found = Find(string);
    if (found == nullptr || !found->object)
        return nullptr;
    std::optional<std::u16string> text = JavaVM::TextOf(found->object);
    return text ? lang::String::FromUtf16(*text) : nullptr;
}

AndroidJNI::Ref AndroidJNI::NewLocalRef(JavaObjectId object)
{
    if (!OnAndroid() || !object)
        return 0;
    return Add({ object, {} });
}

void AndroidJNI::DeleteLocalRef(Ref object)
{
    // A second delete finds nothing, so the count drops once per reference. A pending exception
    // does not stop this call, so handles can be given up before ExceptionClear.
    if (Find(object) == nullptr)
        return;
    s_live[static_cast<size_t>(object - 1)] = false;
    JavaVM::RemoveReference();
}

int32_t AndroidJNI::ExceptionOccurred() { return OnAndroid() && JavaVM::PendingException() ? 1 : 0; }

void AndroidJNI::ExceptionClear()
{
    if (OnAndroid())
        JavaVM::ClearPendingException();
}

void AndroidJNI::ResetForTests()
{
    s_refs.clear();
    s_live.clear();
    s_methods.clear();
}

} // namespace platform
