// An axis-aligned bounding box: centre and half extents, with the engine's box operations
// (corners, size, overlap, growing to hold a point or another box).
// A plain value of the stand-in platform: trivially copyable, safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"
#include "platform/math/Vector3.h"

#include <cstdint>

namespace platform {

struct Bounds {
    Vector3 center = {};
    Vector3 extents = {};

    static const lang::TypeInfo& StaticType();

    // A box of centre and full size.
    static Bounds FromCenterSize(Vector3 center, Vector3 size) { return { center, size * 0.5f }; }
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return { (min + max) * 0.5f, (max - min) * 0.5f }; }

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    void SetMinMax(Vector3 min, Vector3 max) { *this = FromMinMax(min, max); }

    // True when the boxes overlap or touch on every axis.
    bool Intersects(const Bounds& other) const;
    // Grows the box to hold the point or the other box.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
};

} // namespace platform
