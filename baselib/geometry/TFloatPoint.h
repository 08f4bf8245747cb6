// TFloatPoint: the base library's single-precision 2D point. A plain value; any thread may
// use its own values. It has no equality operators, as in the native engine. The text form
// is "x,y" in 7-digit single texts.
#pragma once

#include "baselib/geometry/TPoint.h"
#include "platform/math/Vector2.h"

#include <string>

namespace baselib {

struct TFloatPoint {
    float x = 0;
    float y = 0;

    constexpr TFloatPoint() = default;
    constexpr TFloatPoint(float px, float py) : x(px), y(py) {}
    constexpr TFloatPoint(double px, double py) : x(static_cast<float>(px)), y(static_cast<float>(py)) {}
    constexpr explicit TFloatPoint(TPoint p) : x(static_cast<float>(p.x)), y(static_cast<float>(p.y)) {}

    void Set(float px, float py) { x = px; y = py; }
    void Set(double px, double py) { x = static_cast<float>(px); y = static_cast<float>(py); }
    void Dispose() {}

    friend TFloatPoint operator+(TFloatPoint a, TFloatPoint b) { return { a.x + b.x, a.y + b.y }; }
    friend TFloatPoint operator-(TFloatPoint a, TFloatPoint b) { return { a.x - b.x, a.y - b.y }; }
    // Computed in double, then narrowed.
    friend TFloatPoint operator*(TFloatPoint a, double k) { return { a.x * k, a.y * k }; }
    friend TFloatPoint operator*(TFloatPoint a, float k) { return { a.x * k, a.y * k }; }
    friend TFloatPoint operator/(TFloatPoint a, float k) { return { a.x / k, a.y / k }; }

    // Truncation toward zero (NaN and out-of-range coordinates give the most negative value).
    explicit operator TPoint() const;

    platform::Vector2 toHostVector2() const { return platform::Vector2 { x, y }; }

    static std::u16string GetTFloatPointString(TFloatPoint p);
    std::u16string ToString() const { return GetTFloatPointString(*this); }
    // Fewer than two items give (0, 0).
    static TFloatPoint GetStringTFloatPoint(const std::u16string& val);
};

} // namespace baselib
