// T4DFloatPoint: the base library's single-precision 4D point, a reference type held by
// lang::Ref. The arithmetic operators give new objects. Equal() compares two possibly
// missing points; Equals(object) of another type raises InvalidCastException. Every value
// hashes to 0. Main thread, or one owner at a time.
#pragma once

#include "lang/Object.h"

namespace baselib {

class T4DFloatPoint : public lang::Object {
    MORVANE_OBJECT_TYPE(T4DFloatPoint)
public:
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    T4DFloatPoint() = default;
    T4DFloatPoint(float px, float py, float pz, float pw) : x(px), y(py), z(pz), w(pw) {}
    T4DFloatPoint(const T4DFloatPoint& other) : lang::Object(), x(other.x), y(other.y), z(other.z), w(other.w) {}
    T4DFloatPoint& operator=(const T4DFloatPoint& other);

    void Set(float px, float py, float pz, float pw) { x = px; y = py; z = pz; w = pw; }
    static constexpr int Dimension() { return 4; }

    friend lang::Ref<T4DFloatPoint> operator+(const T4DFloatPoint& a, const T4DFloatPoint& b);
    friend lang::Ref<T4DFloatPoint> operator-(const T4DFloatPoint& a, const T4DFloatPoint& b);
    friend lang::Ref<T4DFloatPoint> operator*(const T4DFloatPoint& a, float k);
    friend lang::Ref<T4DFloatPoint> operator/(const T4DFloatPoint& a, float k);
    friend bool operator==(const T4DFloatPoint& a, const T4DFloatPoint& b)
    {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }

    // Both missing: equal; one missing: unequal; else all four coordinates exactly equal.
    static bool Equal(const T4DFloatPoint* a, const T4DFloatPoint* b);
    bool Equals(const lang::Object& other) const override;
    int32_t GetHashCode() const override { return 0; }
};

} // namespace baselib
