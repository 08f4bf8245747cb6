// TPoint: the base library's integer 2D point. A plain value; any thread may use its own
// values. Sums, differences and products wrap around in 32 bits; dividing by 0 gives (0, 0).
// The text form is "x,y".
#pragma once

#include <cstdint>
#include <string>

namespace baselib {

struct TFloatPoint;

struct TPoint {
    int32_t x = 0;
    int32_t y = 0;

    static const TPoint ZERO;
    // Tolerance of the 3D point's Iszero and Equals.
    static constexpr float POINT_EPSILON = 0.0001f;

    constexpr TPoint() = default;
    constexpr TPoint(int32_t px, int32_t py) : x(px), y(py) {}

    void Set(int32_t px, int32_t py) { x = px; y = py; }
    void Dispose() {}

    friend TPoint operator+(TPoint a, TPoint b);
    friend TPoint operator-(TPoint a, TPoint b);
    friend TPoint operator*(TPoint a, int32_t k);
    // Per coordinate, truncating; a divisor of 0 gives (0, 0).
    friend TPoint operator/(TPoint a, int32_t k);
    friend constexpr bool operator==(TPoint a, TPoint b) { return a.x == b.x && a.y == b.y; }

    bool Equals(TPoint other) const { return *this == other; }
    int32_t GetHashCode() const { return 0; }
    explicit operator TFloatPoint() const;

    static std::u16string GetTPointString(TPoint p);
    std::u16string ToString() const { return GetTPointString(*this); }
    // Fewer than two items give (0, 0).
    static TPoint GetStringTPoint(const std::u16string& val);
};

} // namespace baselib
