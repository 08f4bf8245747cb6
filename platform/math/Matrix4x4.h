// A 4x4 matrix of floats stored column by column (m00, m10, m20, m30, m01, ...), a plain
// value: trivially copyable, standard layout, in the engine's order. Points and vectors
// are columns: M * v. Element (row, col) is m<row><col>. Any thread may use values.
#pragma once

#include "lang/TypeInfo.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

#include <cstdint>

namespace platform {

struct Matrix4x4 {
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    static const lang::TypeInfo& StaticType();

    static Matrix4x4 Zero() { return {}; }
    static Matrix4x4 Identity();
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 Rotate(Quaternion q);
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // Right-handed clip-space projections with depth in -1..1.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);

    // Index 0..15 in storage order (column-major); row and column 0..3. Out of range raises
    // IndexOutOfRangeException.
    float Get(int32_t index) const;
    void Set(int32_t index, float value);
    float Get(int32_t row, int32_t column) const;
    void Set(int32_t row, int32_t column, float value);
    Vector4 GetColumn(int32_t column) const;
    Vector4 GetRow(int32_t row) const;
    void SetColumn(int32_t column, Vector4 v);
    void SetRow(int32_t row, Vector4 v);

    float Determinant() const;
    // The inverse; the zero matrix when this one is singular.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    bool IsIdentity() const;

    // Full projective transform of a point (divides by w).
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform of a point (ignores the last row).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Transform of a direction (no translation).
    Vector3 MultiplyVector(Vector3 v) const;

    int32_t GetHashCode() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, Vector4 v);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

} // namespace platform
