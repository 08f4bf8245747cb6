// The raw Java native interface of the stand-in's Java interop: class and method lookups by
// JNI name and signature, calls of a looked-up method, texts of Java strings, local
// references, and the pending Java exception. As in JNI, nothing raises: a failed lookup or a
// failing Java method answers 0 and leaves a pending exception, which the caller must clear
// (ExceptionClear) before any further Java call works. Every class, object and text handed
// back is a local reference that DeleteLocalRef gives up (JavaVM counts them). Off Android
// every call answers 0 (or nothing) and records nothing. Main thread only (see JavaVM.h).
#pragma once

#include "lang/String.h"
#include "platform/android/JavaVM.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class AndroidJNI {
public:
    // Class, object and method references; 0 is none.
    using Ref = int64_t;

    // "android/content/ContextWrapper".
    static Ref FindClass(const std::string& jniName);
    static Ref GetMethodID(Ref clazz, const std::string& name, const std::string& signature);
    static Ref GetStaticMethodID(Ref clazz, const std::string& name, const std::string& signature);
    static Ref CallObjectMethod(Ref object, Ref methodId, const std::vector<JavaValue>& args = {});
    // The text of a Java string; null for 0 or another object.
    static lang::Ref<lang::String> GetStringUTFChars(Ref string);
    // A new local reference to a Java object the host already holds (an activity, say).
    static Ref NewLocalRef(JavaObjectId object);
    static void DeleteLocalRef(Ref object);
    // 1 while a Java exception is pending, else 0.
    static int32_t ExceptionOccurred();
    static void ExceptionClear();

    static void ResetForTests();

private:
    struct LocalRef {
        JavaObjectId object;
        std::string className; // set for class references
    };
    static const LocalRef* Find(Ref ref);
    static Ref Add(LocalRef ref);
    static Ref LookUp(Ref clazz, const std::string& name, const std::string& signature, bool isStatic);

    static inline std::vector<LocalRef> s_refs;     // index + 1 is the reference
    static inline std::vector<bool> s_live;
    static inline std::vector<JavaVM::MethodRef> s_methods; // index + 1 is the method id
};

} // namespace platform
