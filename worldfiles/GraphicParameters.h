// The 3D world's static graphics tuning: how a house in front of the camera fades. Plain
// constants; any thread.
#pragma once

namespace worldfiles {

class GraphicParameters {
public:
    static constexpr float transparencyWhenInFrontOfCameraFadeDuration = 0.2f;
    static constexpr float transparencyWhenInFrontOfCameraFadeFinalAlpha = 0.5f;
};

} // namespace worldfiles
