#include "host/AndroidMorvane.h"

#include "lang/Cast.h"
#include "lang/TextCodec.h"
#include "lang/TypeInfo.h"
#include "platform/Log.h"
#include "platform/android/AndroidJNI.h"
#include "platform/android/AndroidJavaObject.h"

namespace host {

using platform::AndroidJavaClass;
using platform::AndroidJavaObject;
using platform::AndroidJNI;

namespace {

lang::Ref<AndroidJavaObject> CurrentActivity()
{
    AndroidJavaClass player(platform::JavaVM::kPlayerClass);
    return player.GetStatic<lang::Ref<AndroidJavaObject>>("currentActivity");
}

lang::Ref<AndroidJavaObject> PackageInfo()
{
    const lang::Ref<AndroidJavaObject> activity = CurrentActivity();
    AndroidJavaObject& context = lang::deref(activity);
    const lang::Ref<AndroidJavaObject> packageManager = context.Call<lang::Ref<AndroidJavaObject>>("getPackageManager");
    const lang::Ref<lang::String> packageName = context.Call<lang::Ref<lang::String>>("getPackageName");
    return lang::deref(packageManager)
        .Call<lang::Ref<AndroidJavaObject>>("getPackageInfo", { lang::deref(packageName).Units(), int32_t { 0 } });
}

// A JNI lookup whose outcome does not matter: its Java failure is cleared, its reference given up.
void ClearLookup(AndroidJNI::Ref ref)
{
    if (AndroidJNI::ExceptionOccurred() != 0)
        AndroidJNI::ExceptionClear();
    AndroidJNI::DeleteLocalRef(ref);
}

std::string JniName(const lang::Ref<lang::String>& text) { return lang::text::EncodeUtf8(lang::deref(text).Units()); }

bool ProbeMethod(const lang::Ref<lang::String>& className, const lang::Ref<lang::String>& sig, bool isStatic)
{
    const std::string name = JniName(className);
    const std::string signature = JniName(sig);
    const AndroidJNI::Ref clazz = AndroidJNI::FindClass(name);
    if (AndroidJNI::ExceptionOccurred() != 0) {
        ClearLookup(clazz);
        return true;
    }
    if (isStatic)
        AndroidJNI::GetStaticMethodID(clazz, name, signature);
    else
        AndroidJNI::GetMethodID(clazz, name, signature);
    ClearLookup(clazz);
    return true;
}

} // namespace

const lang::TypeInfo& AndroidMorvane::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "AndroidMorvane",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

lang::Ref<lang::String> AndroidMorvane::GetAndroidId()
{
    const lang::Ref<AndroidJavaObject> activity = CurrentActivity();
    const lang::Ref<AndroidJavaObject> resolver = lang::deref(activity).Call<lang::Ref<AndroidJavaObject>>("getContentResolver");
    AndroidJavaClass secure("android.provider.Settings$Secure");
    return secure.CallStatic<lang::Ref<lang::String>>("getString", { resolver, u"android_id" });
}

int32_t AndroidMorvane::GetAndroidVersionCode() { return lang::deref(PackageInfo()).Get<int32_t>("versionCode"); }

lang::Ref<lang::String> AndroidMorvane::GetAndroidVersionName() { return lang::deref(PackageInfo()).Get<lang::Ref<lang::String>>("versionName"); }

lang::Ref<lang::String> AndroidMorvane::GetAndroidTemporaryCachePath()
{
    AndroidJNI::Ref activityRef = 0;
    AndroidJNI::Ref contextClass = 0;
    AndroidJNI::Ref file = 0;
    AndroidJNI::Ref fileClass = 0;
    AndroidJNI::Ref path = 0;
    auto releaseAll = [&] {
        for (AndroidJNI::Ref ref : { path, fileClass, file, contextClass, activityRef })
            AndroidJNI::DeleteLocalRef(ref);
    };
    // A JNI step that left a Java exception ends the read like any failure.
    auto check = [] {
        if (AndroidJNI::ExceptionOccurred() != 0)
            lang::Throw<platform::AndroidJavaException>(u"a Java exception occurred while reading the files folder");
    };
    try {
        const lang::Ref<AndroidJavaObject> activity = CurrentActivity();
        activityRef = AndroidJNI::NewLocalRef(lang::deref(activity).javaObject());
        contextClass = AndroidJNI::FindClass("android/content/ContextWrapper");
        check();
        const AndroidJNI::Ref getFilesDir = AndroidJNI::GetMethodID(contextClass, "getFilesDir", "()Ljava/io/File;");
        check();
        file = AndroidJNI::CallObjectMethod(activityRef, getFilesDir);
        check();
        fileClass = AndroidJNI::FindClass("java/io/File");
        check();
        const AndroidJNI::Ref getAbsolutePath = AndroidJNI::GetMethodID(fileClass, "getAbsolutePath", "()Ljava/lang/String;");
        check();
        path = AndroidJNI::CallObjectMethod(file, getAbsolutePath);
        check();
        const lang::Ref<lang::String> text = AndroidJNI::GetStringUTFChars(path);
        releaseAll();
        if (text) {
            platform::Debug::Log(u"Got getCacheDir: " + text->Units());
            return text;
        }
        platform::Debug::Log(u"getCacheDir not found;Using fallback path");
        return lang::String::FromUtf16(u"");
    } catch (...) {
        // The Java side is cleared, so that later Java calls keep working.
        if (AndroidJNI::ExceptionOccurred() != 0)
            AndroidJNI::ExceptionClear();
        releaseAll();
        std::u16string text = u"unknown failure";
        try {
            text = lang::CurrentExceptionObject()->ToString();
        } catch (...) {
        }
        platform::Debug::Log(text);
        return lang::String::FromUtf16(u"");
    }
}

bool AndroidMorvane::GetAndroidJavaClassExists(const lang::Ref<lang::String>& className)
{
    ClearLookup(AndroidJNI::FindClass(JniName(className)));
    return true;
}

bool AndroidMorvane::GetAndroidJavaFuncExists(const lang::Ref<lang::String>& className, const lang::Ref<lang::String>& sig)
{
    return ProbeMethod(className, sig, false);
}

bool AndroidMorvane::GetAndroidStaticJavaFuncExists(const lang::Ref<lang::String>& className, const lang::Ref<lang::String>& sig)
{
    return ProbeMethod(className, sig, true);
}

} // namespace host
