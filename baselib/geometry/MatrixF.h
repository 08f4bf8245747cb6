// MatrixF: the base library's 4x4 single-precision matrix for 3D transforms, row-major
// (row r, column c at index c + 4r), acting on column vectors (p' = M x p), so the
// translation sits at indices 3, 7 and 11 and A x B applies B first. A plain value: copies
// are independent. Operations documented as modifying change this matrix and return it;
// the others give a new matrix. Any thread, on its own values.
#pragma once

#include "baselib/geometry/T3DFloatPoint.h"
#include "baselib/geometry/T4DFloatPoint.h"
#include "platform/math/Matrix4x4.h"

#include <array>
#include <cstdint>
#include <string>

namespace baselib {

class T2DMatrix;

class MatrixF {
public:
    // Flags naming the non-zero angles of an Euler triple.
    enum M_matF_set_euler_AXIS : uint32_t { AXIS_X = 1, AXIS_Y = 2, AXIS_Z = 4 };

    std::array<float, 16> m {};

    // All zero, or the identity.
    explicit MatrixF(bool identity = false);
    // The rotation of the Euler angles e (radians).
    explicit MatrixF(T3DFloatPoint e);
    MatrixF(T3DFloatPoint e, T3DFloatPoint p);

    static constexpr int idx(int col, int row) { return col + row * 4; }
    // result = a x b; result may be a or b.
    static void m_matF_x_matF(const std::array<float, 16>& a, const std::array<float, 16>& b, std::array<float, 16>& result);

    MatrixF& Set(T3DFloatPoint e);
    MatrixF& Set(T3DFloatPoint e, T3DFloatPoint p);
    void M_matF_set_euler(T3DFloatPoint e);
    void M_matF_set_euler_point(T3DFloatPoint e, T3DFloatPoint p);
    MatrixF& Identity();
    void M_matF_identity();
    void SetZeros() { m.fill(0.0f); }

    friend bool operator==(const MatrixF& a, const MatrixF& b) { return a.m == b.m; }

    // this = this x a.
    MatrixF& Mul(const MatrixF& a);
    // p becomes a new point, this x p.
    void Mul(lang::Ref<T4DFloatPoint>& p) const;
    lang::Ref<T4DFloatPoint> M_matF_x_T4DFloatPoint(const T4DFloatPoint& p) const;
    // this x (p, 1).
    void MulP(T3DFloatPoint& p) const { p = M_matF_x_T3DFloatPoint(p); }
    void MulP(T3DFloatPoint p, T3DFloatPoint& d) const { d = M_matF_x_T3DFloatPoint(p); }
    T3DFloatPoint M_matF_x_T3DFloatPoint(T3DFloatPoint p) const;
    // this x (v, 0): no translation.
    void MulV(T3DFloatPoint& v) const { v = M_matF_x_TVectorPoint(v); }
    void MulV(T3DFloatPoint v, T3DFloatPoint& d) const { d = M_matF_x_TVectorPoint(v); }
    T3DFloatPoint M_matF_x_TVectorPoint(T3DFloatPoint v) const;

    // Columns and rows 0..3; another index raises IndexOutOfRangeException.
    void GetColumn(int col, T3DFloatPoint& p) const;
    void GetColumn(int col, T4DFloatPoint& p) const;
    void SetColumn(int col, T3DFloatPoint p);
    void SetColumn(int col, const T4DFloatPoint& p);
    void GetRow(int row, T3DFloatPoint& p) const;
    void GetRow(int row, T4DFloatPoint& p) const;
    void SetRow(int row, T3DFloatPoint p);
    void SetRow(int row, const T4DFloatPoint& p);
    T3DFloatPoint GetPosition() const;
    void SetPosition(T3DFloatPoint pos);

    MatrixF& Transpose();
    void TransposeTo(std::array<float, 16>& matrix) const;
    static void m_matF_transpose(std::array<float, 16>& m);
    static void swap(float& a, float& b);

    // The identity when right - left, top - bottom or zfar - znear is 0.
    static MatrixF Ortho(float left, float right, float bottom, float top, float znear, float zfar);
    // this x T(x, y, z).
    MatrixF Translate(float x, float y, float z) const;
    // this x diag(x, y, z, 1).
    MatrixF Scale(float x, float y, float z) const;
    MatrixF& Scale(T3DFloatPoint p);
    static void m_matF_scale(std::array<float, 16>& m, T3DFloatPoint p);
    // this x R, R the rotation by angledegree about the axis; a zero axis gives a copy.
    MatrixF Rotate(float angledegree, float x, float y, float z) const;
    // this x A, A the 2D transform embedded in 4x4 (translation y negated when inversey);
    // a missing mulmatrix gives a copy of this matrix.
    MatrixF Mul2D(const T2DMatrix* mulmatrix, bool inversey) const;
    static void MSinCos(float angle, float& s, float& c);

    // The platform's 4x4 matrix with the same four rows.
    platform::Matrix4x4 ToHostMatrix() const;
    // Rows joined by "\n", elements of a row by "-", each a 7-digit single text.
    std::u16string ToString() const;

private:
    static int CheckedIndex(int index);
};

} // namespace baselib
