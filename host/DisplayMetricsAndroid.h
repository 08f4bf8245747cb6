// The Android display metrics, read together once, at the first use of any of them: on
// Android a new android.util.DisplayMetrics is filled by the default display of the current
// activity's window manager and its seven fields are kept; on any other platform nothing is
// read and every value stays 0. The values are not refreshed afterwards (a rotation does not
// change them). A read that fails raises to the caller of that use and is tried again at the
// next use; the Java objects are released either way. Main thread only.
#pragma once

#include <cstdint>

namespace host {

class DisplayMetricsAndroid {
public:
    static float Density();
    static int32_t DensityDPI();
    static int32_t HeightPixels();
    static int32_t WidthPixels();
    static float ScaledDensity();
    static float XDPI();
    static float YDPI();

    static void ResetForTests();

private:
    static void EnsureRead();

    static inline bool s_read = false;
    static inline float s_density = 0.0f;
    static inline int32_t s_densityDpi = 0;
    static inline int32_t s_heightPixels = 0;
    static inline int32_t s_widthPixels = 0;
    static inline float s_scaledDensity = 0.0f;
    static inline float s_xdpi = 0.0f;
    static inline float s_ydpi = 0.0f;
};

} // namespace host
