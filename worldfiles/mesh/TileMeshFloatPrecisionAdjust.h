// Snapping of placed objects' values: positions and scales within 0.001 of 1, -1, 0.5, -0.5
// or 0 become that value, angles within 0.001 of 0, ±90 or ±180 become that angle (the
// chunk grid applies them when it registers an object); and the editor's snap of a mesh's
// outer vertices to the 0.125 grid of the imported models. The component records itself as
// Instance when it wakes. Main thread only.
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/scene/ScriptComponent.h"

#include <string>

namespace worldfiles {

class TileMeshFloatPrecisionAdjust : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(TileMeshFloatPrecisionAdjust)
public:
    TileMeshFloatPrecisionAdjust() = default;
    TileMeshFloatPrecisionAdjust(const TileMeshFloatPrecisionAdjust&) = default;
    MORVANE_COMPONENT_CLONE(TileMeshFloatPrecisionAdjust)
    static constexpr float Epsilon = 0.001f;
    static inline lang::WeakRef<TileMeshFloatPrecisionAdjust> Instance;

    void Awake() override;

    static float AdjustPosition(float p);
    static platform::Vector3 AdjustPositionOrScale(platform::Vector3 v);
    static float AdjustAngle(float degrees);
    // Through the rotation's Euler angles (degrees in [0, 360)), each adjusted.
    static platform::Quaternion AdjustAngle(platform::Quaternion rotation);
    // World rotation, then local rotation, then local position.
    static void AdjustTransform(platform::Transform& transform);

    // a within [b - 0.001, b + 0.001].
    static bool isEqual(float a, float b) { return a >= b - Epsilon && a <= b + Epsilon; }
    static bool isEqual(platform::Vector3 a, platform::Vector3 b) { return isEqual(a.x, b.x) && isEqual(a.y, b.y) && isEqual(a.z, b.z); }
    // "x/y/z".
    static std::u16string StringVector3(platform::Vector3 v);

    // Snaps the vertices on the bounds' outer faces to the 0.125 grid on every axis whose
    // size is a whole number of steps; logs each moved vertex, then a line of dashes.
    static lang::Ref<platform::Mesh> Adjust(const lang::Ref<platform::Mesh>& mesh);
};

} // namespace worldfiles
