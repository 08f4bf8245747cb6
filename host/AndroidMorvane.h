// Android queries of the native core, through the engine's Java interop: the secure setting
// "android_id", the installed package's version code and name (these three raise what Java
// raises, and raise off Android), the app's files folder (never raises: "" on any failure,
// with the failure's text logged), and three probes of Java classes and methods that make
// their lookups and answer true whatever they find (the lookup's Java failure is cleared, so
// later Java calls keep working). Every Java object obtained is released before returning.
// A component type without instance behaviour: every operation is static. Main thread only.
#pragma once

#include "lang/String.h"
#include "platform/scene/ScriptComponent.h"

#include <cstdint>

namespace host {

class AndroidMorvane : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(AndroidMorvane)
public:
    static lang::Ref<lang::String> GetAndroidId();
    static int32_t GetAndroidVersionCode();
    static lang::Ref<lang::String> GetAndroidVersionName();
    static lang::Ref<lang::String> GetAndroidTemporaryCachePath();
    static bool GetAndroidJavaClassExists(const lang::Ref<lang::String>& className);
    // The method is looked up under the class's name, with the signature sig.
    static bool GetAndroidJavaFuncExists(const lang::Ref<lang::String>& className, const lang::Ref<lang::String>& sig);
    static bool GetAndroidStaticJavaFuncExists(const lang::Ref<lang::String>& className, const lang::Ref<lang::String>& sig);
};

} // namespace host
