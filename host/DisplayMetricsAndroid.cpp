/*
 * Answers the display metrics from static copies that one shared read fills through Java calls.
 * Each getter runs EnsureRead first, so whichever is asked first pays for all seven values and the
 * later ones return what is stored. s_read is set only when the outcome is settled, which is what
 * lets a failed read be repeated.
 */
#include "host/DisplayMetricsAndroid.h"

#include "lang/Cast.h"
#include "platform/android/AndroidJavaObject.h"
#include "platform/app/Application.h"

namespace host {

using platform::AndroidJavaObject;

void DisplayMetricsAndroid::EnsureRead()
{
    if (s_read)
        return;
    // Off Android the flag is set as well, so the platform is asked once; callers that divide by a
    // metric must expect 0.
    if (platform::Application::platform() != platform::RuntimePlatform::Android) {
        s_read = true;
        return;
    }
    // Created empty and filled in place by getMetrics below, so its fields mean nothing before
    // that call.
    auto metrics = lang::MakeRef<AndroidJavaObject>("android.util.DisplayMetrics");
    platform::AndroidJavaClass player(platform::JavaVM::kPlayerClass);
    // Each step needs the object from the one before; a null in the chain raises at its deref
    // while s_read is still false.
    const lang::Ref<AndroidJavaObject> activity = player.GetStatic<lang::Ref<AndroidJavaObject>>("currentActivity");
    const lang::Ref<AndroidJavaObject> windowManager = lang::deref(activity).Call<lang::Ref<AndroidJavaObject>>("getWindowManager");
    const lang::Ref<AndroidJavaObject> display = lang::deref(windowManager).Call<lang::Ref<AndroidJavaObject>>("getDefaultDisplay");
    lang::deref(display).Call<void>("getMetrics", { metrics });
    // Read all seven before keeping any, so that a failed read leaves every value as it was.
    const float density = metrics->Get<float>("density");
    const int32_t densityDpi = metrics->Get<int32_t>("densityDpi");
    const int32_t heightPixels = metrics->Get<int32_t>("heightPixels");
    const int32_t widthPixels = metrics->Get<int32_t>("widthPixels");
    const float scaledDensity = metrics->Get<float>("scaledDensity");
    const float xdpi = metrics->Get<float>("xdpi");
    const float ydpi = metrics->Get<float>("ydpi");
    s_density = density;
    s_densityDpi = densityDpi;
    s_heightPixels = heightPixels;
    s_widthPixels = widthPixels;
    s_scaledDensity = scaledDensity;
    s_xdpi = xdpi;
    s_ydpi = ydpi;
    s_read = true;
}

float DisplayMetricsAndroid::Density()
{
    EnsureRead();
    return s_density;
}

int32_t DisplayMetricsAndroid::DensityDPI()
{
    EnsureRead();
    return s_densityDpi;
}

int32_t DisplayMetricsAndroid::HeightPixels()
{
    EnsureRead();
    return s_heightPixels;
}

int32_t DisplayMetricsAndroid::WidthPixels()
{
    EnsureRead();
    return s_widthPixels;
}

float DisplayMetricsAndroid::ScaledDensity()
{
    EnsureRead();
    return s_scaledDensity;
}

float DisplayMetricsAndroid::XDPI()
{
    EnsureRead();
    return s_xdpi;
}

float DisplayMetricsAndroid::YDPI()
{
    EnsureRead();
    return s_ydpi;
}

// Clearing s_read makes the next getter read again. The values are zeroed too, because the path
// for other platforms does not write them.
void DisplayMetricsAndroid::ResetForTests()
{
    s_read = false;
    s_density = 0.0f;
    s_densityDpi = 0;
    s_heightPixels = 0;
    s_widthPixels = 0;
    s_scaledDensity = 0.0f;
    s_xdpi = 0.0f;
    s_ydpi = 0.0f;
}

} // namespace host
