// The engine's per-renderer switches, with the engine's numbers: shadow casting, motion
// vectors, light and reflection probes. Plain values; any thread.
#pragma once

#include <cstdint>

namespace platform {

enum class ShadowCastingMode : int32_t { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };
enum class MotionVectorGenerationMode : int32_t { Camera = 0, Object = 1, ForceNoMotion = 2 };
enum class LightProbeUsage : int32_t { Off = 0, BlendProbes = 1, UseProxyVolume = 2, CustomProvided = 4 };
enum class ReflectionProbeUsage : int32_t { Off = 0, BlendProbes = 1, BlendProbesAndSkybox = 2, Simple = 3 };

} // namespace platform
