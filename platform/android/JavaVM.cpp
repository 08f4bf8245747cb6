/*
 * Models a Java world in two tables, classes by dotted name and objects by id, with C++ functions
 * as method bodies. InstallDevice fills it with a set of Android classes and values; DefineMethod,
 * DefineFailure and the field setters can change it afterwards. A call has two steps: FindMethod
 * climbs the superclasses to a MethodRef, and Invoke runs the body stored under it. A body fails
 * by throwing JavaThrow, which passes through Invoke to its caller. The tables are shared static
 * state, so ids from before ResetForTests must not be used after it.
 */
#include "platform/android/JavaVM.h"

namespace platform {


void JavaVM::DefineClass(const std::string& name, const std::string& superName)
{
    // A class defined again keeps its methods and static fields and only changes its superclass.
    // java.lang.Object gets an empty one whatever is passed, which ends the climbs in FindMethod
    // and GetStaticField.
    ClassInfo& info = s_classes[name];
    info.super = name == "java.lang.Object" ? std::string() : superName;
}

bool JavaVM::HasClass(const std::string& name) { return s_classes.contains(name); }

void JavaVM::DefineMethod(const std::string& className, const std::string& name, const std::string& signature, Method method,
    bool isStatic)
{
    // Defining an existing class again here would reset its superclass, hence the test.
    if (!HasClass(className))
        DefineClass(className);
    auto& methods = s_classes[className].methods;
    // The new method replaces every earlier one of that name whose signature matches it (an
    // empty signature matches all).
    std::erase_if(methods, [&](const auto& m) {
        // Entries under ()V and (I)V live side by side as overloads; a later one with an empty
        // signature removes both. Static and instance methods do not replace each other.
        return m.first.name == name && m.first.isStatic == isStatic && (signature.empty() || m.first.signature.empty() || m.first.signature == signature);
    });
    methods.push_back({ MethodRef { className, name, signature, isStatic }, std::move(method) });
}

void JavaVM::DefineFailure(const std::string& className, const std::string& name, const std::string& signature,
    std::u16string exceptionText, bool isStatic)
{
    DefineMethod(
        className, name, signature,
        [text = std::move(exceptionText)](JavaObjectId, const std::vector<JavaValue>&) -> JavaValue { throw JavaThrow { text }; },
        isStatic);
}

JavaObjectId JavaVM::NewObject(const std::string& className)
{
    // Ids grow by one and are not reused before ResetForTests. The class name is not checked: an
    // object of an undefined class can exist, but FindMethod finds nothing for that class.
    const int64_t id = s_nextId++;
    s_objects[id].className = className;
    return JavaObjectId { id };
}

JavaObjectId JavaVM::NewString(std::u16string text)
{
    JavaObjectId id = NewObject("java.lang.String");
    s_objects[id.id].text = std::move(text);
    return id;
}

std::string JavaVM::ClassOf(JavaObjectId object)
{
    auto found = s_objects.find(object.id);
    return found == s_objects.end() ? std::string() : found->second.className;
}

std::optional<std::u16string> JavaVM::TextOf(JavaObjectId object)
{
    auto found = s_objects.find(object.id);
    if (found == s_objects.end())
        return std::nullopt;
    return found->second.text;
}

void JavaVM::SetField(JavaObjectId object, const std::string& name, JavaValue value)
{
    auto found = s_objects.find(object.id);
    if (found != s_objects.end())
        found->second.fields[name] = std::move(value);
}

std::optional<JavaValue> JavaVM::GetField(JavaObjectId object, const std::string& name)
{
    auto found = s_objects.find(object.id);
    if (found == s_objects.end())
        return std::nullopt;
    auto field = found->second.fields.find(name);
    if (field == found->second.fields.end())
        return std::nullopt;
    return field->second;
}

void JavaVM::SetStaticField(const std::string& className, const std::string& name, JavaValue value)
{
    if (!HasClass(className))
        DefineClass(className);
    s_classes[className].statics[name] = std::move(value);
}

std::optional<JavaValue> JavaVM::GetStaticField(const std::string& className, const std::string& name)
{
    // The nearest definition wins; a superclass that was never defined ends the search with no
    // value.
    for (std::string current = className; !current.empty();) {
        auto found = s_classes.find(current);
        if (found == s_classes.end())
            return std::nullopt;
        auto field = found->second.statics.find(name);
        if (field != found->second.statics.end())
            return field->second;
        current = found->second.super;
    }
    return std::nullopt;
}

std::optional<JavaVM::MethodRef> JavaVM::FindMethod(const std::string& className, const std::string& name, const std::string& signature,
    bool isStatic)
{
    // Asked for getFilesDir on android.app.Activity, the first round finds nothing and the second
    // finds it on android.content.ContextWrapper, so the MethodRef names ContextWrapper. An empty
    // signature on either side matches, and within a class the earliest defined match wins.
    for (std::string current = className; !current.empty();) {
        auto found = s_classes.find(current);
        if (found == s_classes.end())
            return std::nullopt;
        for (const auto& [ref, body] : found->second.methods)
            if (ref.name == name && ref.isStatic == isStatic && (signature.empty() || ref.signature.empty() || ref.signature == signature))
                return ref;
        current = found->second.super;
    }
    return std::nullopt;
}

JavaValue JavaVM::Invoke(const MethodRef& method, JavaObjectId self, const std::vector<JavaValue>& args)
{
    Record(method.className + "." + method.name);
    // A copy, so a body that redefines methods, its own included, does not destroy the function
    // being run.
    Method body;
    // The signature must be equal here, not just compatible. Since the body is read at call time,
    // redefining a method under the same signature changes what older MethodRefs run; under
    // another signature it leaves them with the empty result.
    for (const auto& [ref, candidate] : s_classes[method.className].methods)
        if (ref.name == method.name && ref.signature == method.signature && ref.isStatic == method.isStatic)
            body = candidate;
    return body ? body(self, args) : JavaValue {};
}

JavaObjectId JavaVM::CurrentActivity()
{
    // Read anew on each call, so setting the field swaps the activity. A missing field, or one
    // holding no object id, gives the empty id.
    std::optional<JavaValue> activity = GetStaticField(kPlayerClass, "currentActivity");
    if (!activity || !std::holds_alternative<JavaObjectId>(*activity))
        return {};
    return std::get<JavaObjectId>(*activity);
}

void JavaVM::InstallDevice()
{
    DefineClass("java.lang.Object", "");
    DefineClass("java.lang.String");
    DefineClass("android.content.Context");
    DefineClass("android.content.ContextWrapper", "android.content.Context");
    DefineClass("android.app.Activity", "android.content.ContextWrapper");
    DefineClass("java.io.File");
    DefineClass("android.content.ContentResolver");
    DefineClass("android.provider.Settings$Secure");
    DefineClass("android.content.pm.PackageManager");
    DefineClass("android.content.pm.PackageInfo");
    DefineClass("android.view.WindowManager");
    DefineClass("android.view.Display");
    DefineClass("android.util.DisplayMetrics");
    DefineClass(kPlayerClass);
    SetStaticField(kPlayerClass, "currentActivity", NewObject("android.app.Activity"));

    DefineMethod("android.content.ContextWrapper", "getFilesDir", "()Ljava/io/File;", [](JavaObjectId, const std::vector<JavaValue>&) -> JavaValue {
        JavaObjectId file = NewObject("java.io.File");
        SetField(file, "path", std::u16string(u"/data/user/0/com.morvane.game/files"));
        return file;
    });
    DefineMethod("java.io.File", "getAbsolutePath", "()Ljava/lang/String;", [](JavaObjectId self, const std::vector<JavaValue>&) -> JavaValue {
        // Reads back the path that getFilesDir stored; a file made without one answers null.
        std::optional<JavaValue> path = GetField(self, "path");
        return path ? *path : JavaValue {};
    });
    DefineMethod("android.app.Activity", "getContentResolver", "()Landroid/content/ContentResolver;",
        [](JavaObjectId, const std::vector<JavaValue>&) -> JavaValue { return NewObject("android.content.ContentResolver"); });
    DefineMethod(
        "android.provider.Settings$Secure", "getString", "(Landroid/content/ContentResolver;Ljava/lang/String;)Ljava/lang/String;",
        [](JavaObjectId, const std::vector<JavaValue>& args) -> JavaValue {
            // The size is tested first, as callers may pass any number of arguments. Another key
            // answers null, not an exception.
            if (args.size() == 2 && args[1] == JavaValue { std::u16string(u"android_id") })
                return std::u16string(u"a1b2c3d4e5f60718");
            return JavaValue {};
        },
        true);
    DefineMethod("android.app.Activity", "getPackageManager", "()Landroid/content/pm/PackageManager;",
        [](JavaObjectId, const std::vector<JavaValue>&) -> JavaValue { return NewObject("android.content.pm.PackageManager"); });
    DefineMethod("android.app.Activity", "getPackageName", "()Ljava/lang/String;",
        [](JavaObjectId, const std::vector<JavaValue>&) -> JavaValue { return std::u16string(u"com.morvane.game"); });
    DefineMethod("android.content.pm.PackageManager", "getPackageInfo", "(Ljava/lang/String;I)Landroid/content/pm/PackageInfo;",
        [](JavaObjectId, const std::vector<JavaValue>&) -> JavaValue {
            JavaObjectId info = NewObject("android.content.pm.PackageInfo");
            // The stored type must be the one asked for: Convert does not turn one number type
            // into another, so reading versionCode as a float raises.
            SetField(info, "versionCode", int32_t { 42 });
            SetField(info, "versionName", std::u16string(u"1.4.2"));
            return info;
        });
    DefineMethod("android.app.Activity", "getWindowManager", "()Landroid/view/WindowManager;",
        [](JavaObjectId, const std::vector<JavaValue>&) -> JavaValue { return NewObject("android.view.WindowManager"); });
    DefineMethod("android.view.WindowManager", "getDefaultDisplay", "()Landroid/view/Display;",
        [](JavaObjectId, const std::vector<JavaValue>&) -> JavaValue { return NewObject("android.view.Display"); });
    DefineMethod("android.util.DisplayMetrics", "<init>", "()V", [](JavaObjectId self, const std::vector<JavaValue>&) -> JavaValue {
        // Starts the fields at zero so they can be read before getMetrics fills them; a field
        // never set would raise NoSuchFieldError.
        for (const char* name : { "density", "scaledDensity", "xdpi", "ydpi" })
            SetField(self, name, 0.0f);
        for (const char* name : { "densityDpi", "heightPixels", "widthPixels" })
            SetField(self, name, int32_t { 0 });
        return {};
    });
    DefineMethod("android.view.Display", "getMetrics", "(Landroid/util/DisplayMetrics;)V", [](JavaObjectId, const std::vector<JavaValue>& args) -> JavaValue {
        if (args.size() != 1 || !std::holds_alternative<JavaObjectId>(args[0]))
            throw JavaThrow { u"java.lang.NullPointerException" };
        const JavaObjectId metrics = std::get<JavaObjectId>(args[0]);
        // Results go out through the object passed in: its id names the shared entry, so the
        // caller sees the new values through its own reference. The two densities agree by
        // Android's 160 dpi baseline, 420 / 160 = 2.625, and should change together.
        SetField(metrics, "density", 2.625f);
        SetField(metrics, "densityDpi", int32_t { 420 });
        SetField(metrics, "heightPixels", int32_t { 2280 });
        SetField(metrics, "widthPixels", int32_t { 1080 });
        SetField(metrics, "scaledDensity", 2.75f);
        SetField(metrics, "xdpi", 401.7f);
        SetField(metrics, "ydpi", 403.4f);
        return {};
    });
}

void JavaVM::ResetForTests()
{
    // Leaves no classes at all, so InstallDevice has to run again before device calls. Ids restart
    // at 1, so one kept from before may name a new object.
    s_classes.clear();
    s_objects.clear();
    s_nextId = 1;
    s_pending.reset();
    s_references = 0;
    s_calls.clear();
}

} // namespace platform
