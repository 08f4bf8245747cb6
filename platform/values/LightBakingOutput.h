// How a light was baked.
// A plain value of the stand-in platform: trivially copyable, safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"

#include <cstdint>

namespace platform {

struct LightBakingOutput {
    int32_t probeOcclusionLightIndex = 0;
    int32_t occlusionMaskChannel = 0;
    int32_t lightmapBakeType = 0;
    int32_t mixedLightingMode = 0;
    int32_t isBaked = 0;

    static const lang::TypeInfo& StaticType();
};

} // namespace platform
