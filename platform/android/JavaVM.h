// The Java side of the stand-in's Java interop: a small scriptable virtual machine that plays
// an Android device. It holds classes (with their superclass), methods by name and JNI
// signature (instance or static) whose answers tests script, objects with fields, texts, the
// static fields of classes, one pending Java exception (JNI style), and a record of every
// call made into it. It counts the references the host holds on Java objects, so tests can
// see that every Java object was released.
// InstallDevice() sets up the device the host's Android bridges talk to: the engine's player
// class with its current activity (an android.app.Activity, a ContextWrapper), the files
// folder, the content resolver and the secure settings, the package manager and package
// information, the window manager, its default display and display metrics. Tests change
// any answer afterwards (DefineMethod again replaces it) or make it fail.
// The interop works only while the running platform is Android (Application::platform()):
// elsewhere AndroidJavaObject raises and the raw JNI calls answer 0 (see AndroidJNI.h).
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A Java object of the virtual machine; id 0 is Java's null.
struct JavaObjectId {
    int64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(JavaObjectId, JavaObjectId) = default;
};

// A Java value: void or null, a boolean, an int, a float, a text (java.lang.String) or an object.
using JavaValue = std::variant<std::monostate, bool, int32_t, float, std::u16string, JavaObjectId>;

// Raised inside a scripted method to throw a Java exception ("java.lang.SecurityException: ...").
struct JavaThrow {
    std::u16string text;
};

class JavaVM {
public:
    using Method = std::function<JavaValue(JavaObjectId self, const std::vector<JavaValue>& args)>;

    // The engine's player class, whose static field "currentActivity" is the activity.
    static constexpr const char* kPlayerClass = "engine.player.EnginePlayer";

    // Classes use dotted names ("android.util.DisplayMetrics"); JNI lookups take the slashed
    // form and convert it.
    static void DefineClass(const std::string& name, const std::string& superName = "java.lang.Object");
    static bool HasClass(const std::string& name);
    // An empty signature matches any signature of that name (calls by name use any); a new
    // method replaces every earlier one of that name whose signature matches.
    static void DefineMethod(const std::string& className, const std::string& name, const std::string& signature, Method method,
        bool isStatic = false);
    // The method throws this Java exception text.
    static void DefineFailure(const std::string& className, const std::string& name, const std::string& signature,
        std::u16string exceptionText, bool isStatic = false);

    static JavaObjectId NewObject(const std::string& className);
    static JavaObjectId NewString(std::u16string text);
    static std::string ClassOf(JavaObjectId object);
    static std::optional<std::u16string> TextOf(JavaObjectId object);
    static void SetField(JavaObjectId object, const std::string& name, JavaValue value);
    static std::optional<JavaValue> GetField(JavaObjectId object, const std::string& name);
    static void SetStaticField(const std::string& className, const std::string& name, JavaValue value);
    static std::optional<JavaValue> GetStaticField(const std::string& className, const std::string& name);

    // Finds a method of the class or its superclasses: by name and signature (empty: any).
    struct MethodRef {
        std::string className;
        std::string name;
        std::string signature;
        bool isStatic = false;
    };
    static std::optional<MethodRef> FindMethod(const std::string& className, const std::string& name, const std::string& signature,
        bool isStatic);
    // Runs a method found by FindMethod, recording "Class.name" (the class that declares it).
    static JavaValue Invoke(const MethodRef& method, JavaObjectId self, const std::vector<JavaValue>& args);

    // The pending Java exception of the JNI side.
    static const std::optional<std::u16string>& PendingException() { return s_pending; }
    static void SetPendingException(std::u16string text) { s_pending = std::move(text); }
    static void ClearPendingException() { s_pending.reset(); }

    // References the host holds (AndroidJavaObject instances and JNI local references).
    static void AddReference() { ++s_references; }
    static void RemoveReference() { --s_references; }
    static int32_t LiveReferences() { return s_references; }

    static void Record(std::string call) { s_calls.push_back(std::move(call)); }
    static const std::vector<std::string>& Calls() { return s_calls; }
    static void ClearCalls() { s_calls.clear(); }

    // The device the host's Android bridges expect; see the file comment.
    static void InstallDevice();
    static JavaObjectId CurrentActivity();

    static void ResetForTests();

private:
    struct ClassInfo {
        std::string super;
        std::vector<std::pair<MethodRef, Method>> methods;
        std::map<std::string, JavaValue> statics;
    };
    struct ObjectInfo {
        std::string className;
        std::optional<std::u16string> text;
        std::map<std::string, JavaValue> fields;
    };

    static inline std::map<std::string, ClassInfo> s_classes;
    static inline std::map<int64_t, ObjectInfo> s_objects;
    static inline int64_t s_nextId = 1;
    static inline std::optional<std::u16string> s_pending;
    static inline int32_t s_references = 0;
    static inline std::vector<std::string> s_calls;
};

} // namespace platform
