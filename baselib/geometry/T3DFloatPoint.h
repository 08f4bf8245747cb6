// T3DFloatPoint: the base library's single-precision 3D point (and vector). A plain value;
// any thread may use its own values. Arithmetic is in single precision. Two text forms:
// ToString() in 7-digit single texts, GetT3DFloatPointString in number texts (FloatToStrX of
// each coordinate widened to double); GetStringT3DFloatPoint reads either.
#pragma once

#include <string>

namespace baselib {

struct T3DFloatPoint {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr T3DFloatPoint() = default;
    constexpr T3DFloatPoint(float px, float py, float pz) : x(px), y(py), z(pz) {}
    constexpr T3DFloatPoint(double px, double py, double pz)
        : x(static_cast<float>(px)), y(static_cast<float>(py)), z(static_cast<float>(pz)) {}

    void Set(float px, float py, float pz) { x = px; y = py; z = pz; }
    void Set(double px, double py, double pz) { *this = T3DFloatPoint(px, py, pz); }
    static constexpr int Dimension() { return 3; }

    friend T3DFloatPoint operator+(T3DFloatPoint a, T3DFloatPoint b) { return { a.x + b.x, a.y + b.y, a.z + b.z }; }
    friend T3DFloatPoint operator-(T3DFloatPoint a, T3DFloatPoint b) { return { a.x - b.x, a.y - b.y, a.z - b.z }; }
    friend T3DFloatPoint operator*(T3DFloatPoint a, float k) { return { a.x * k, a.y * k, a.z * k }; }
    friend T3DFloatPoint operator/(T3DFloatPoint a, float k) { return { a.x / k, a.y / k, a.z / k }; }
    friend constexpr bool operator==(T3DFloatPoint a, T3DFloatPoint b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

    // All three exactly 0.
    bool IsZero() const { return x == 0 && y == 0 && z == 0; }
    // Each coordinate within about ±0.01 (its square at most POINT_EPSILON).
    bool Iszero() const;
    // Each coordinate within POINT_EPSILON of p's.
    bool Equals(T3DFloatPoint p) const;

    float Length() const;
    float LengthSquared() const { return x * x + y * y + z * z; }
    float Dot(T3DFloatPoint p) const { return p.x * x + p.y * y + p.z * z; }
    T3DFloatPoint Cross(T3DFloatPoint p) const { return { y * p.z - z * p.y, z * p.x - x * p.z, x * p.y - y * p.x }; }
    // (0, 0, 1) for a zero vector.
    T3DFloatPoint Normal() const;
    // In place; a zero vector stays as it is.
    void Normalize();
    void Interpolate(T3DFloatPoint startpos, T3DFloatPoint endpos, float cutt);
    void SetMin(T3DFloatPoint p);
    void SetMax(T3DFloatPoint p);
    void Neg() { x = -x; y = -y; z = -z; }

    std::u16string ToString() const;
    static std::u16string GetT3DFloatPointString(T3DFloatPoint p);
    // Fewer than three items give (0, 0, 0).
    static T3DFloatPoint GetStringT3DFloatPoint(const std::u16string& val);
};

} // namespace baselib
