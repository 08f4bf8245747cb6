// An axis-aligned rectangle (x, y, width, height) of floats, a plain value: trivially
// copyable, standard layout, in the engine's field order. x, y is the minimum corner; a
// negative width or height makes the maximum lie below it. Any thread may use values.
#pragma once

#include "lang/TypeInfo.h"
#include "platform/math/Vector2.h"

#include <cstdint>

namespace platform {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static const lang::TypeInfo& StaticType();

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) { return { xmin, ymin, xmax - xmin, ymax - ymin }; }

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Position() const { return { x, y }; }
    Vector2 Size() const { return { width, height }; }
    Vector2 Center() const { return { x + width / 2.0f, y + height / 2.0f }; }

    // Minimum edges inside, maximum edges outside; a negative size holds nothing.
    bool Contains(Vector2 point) const;
    // True when the two share an area (touching edges do not count).
    bool Overlaps(const Rect& other) const;

    int32_t GetHashCode() const;

    friend constexpr bool operator==(const Rect& a, const Rect& b)
    {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

} // namespace platform
