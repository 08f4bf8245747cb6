// T2DMatrix: the base library's 2D affine transform, a 2x3 single-precision matrix
// (x' = m00 x + m01 y + m02, y' = m10 x + m11 y + m12) with an identity flag that lets
// transforms return their input unchanged. A reference type held by lang::Ref; Dispose()
// hands it back to T2DMatrixManager's pool. Main thread only, like the manager.
#pragma once

#include "baselib/geometry/TFloatPoint.h"
#include "baselib/geometry/TFloatRectangle.h"

#include <array>
#include <memory>
#include <span>
#include <string>

namespace baselib {

class T2DMatrix : public std::enable_shared_from_this<T2DMatrix> {
public:
    // [row][column].
    std::array<std::array<float, 3>, 2> m { { { 1, 0, 0 }, { 0, 1, 0 } } };
    // True only while m is the identity.
    bool isIdentity = true;
    // Cosine and sine of the last non-zero angle given to SetScaleAndRotation.
    float cos_angle = 1;
    float sin_angle = 0;

    T2DMatrix() = default;
    T2DMatrix(const T2DMatrix& mat) : std::enable_shared_from_this<T2DMatrix>(), m(mat.m), isIdentity(mat.isIdentity) {}
    T2DMatrix& operator=(const T2DMatrix&) = delete;

    void SetMatrix(const T2DMatrix& mat);
    // m00, m01, m02, m10, m11, m12; an empty span changes nothing, a short one raises
    // IndexOutOfRangeException.
    void SetMatrix(std::span<const float> matrix);
    // Two rows of a 4x4 matrix with its translation in column 3; an empty row changes nothing.
    void SetMatrix(std::span<const float> s, std::span<const float> t);
    void Identity();
    // Maps sourcerect onto destrect; the identity when the source has no width or height.
    void SetRectangleTransform(const TFloatRectangle& sourcerect, const TFloatRectangle& destrect);
    // The affine map taking each s to the matching d.
    void SetTriangleTransform(TFloatPoint s0, TFloatPoint s1, TFloatPoint s2, TFloatPoint d0, TFloatPoint d1, TFloatPoint d2);

    float GetDeterminant() const { return m[0][0] * m[1][1] - m[1][0] * m[0][1]; }
    bool DoesFlip() const { return GetDeterminant() < 0; }
    float GetXScale() const;
    float GetYScale() const;
    float GetRotation() const;
    bool HasRotation() const { return m[1][0] != 0; }
    void SetScaleAndRotation(float x_scale, float y_scale, float angle);

    // this = this x mat (mat applied first); a missing mat changes nothing.
    void Concatenate(const T2DMatrix* mat);
    void Concatenate_translation(float tx, float ty);
    void Concatenate_scale(float scale);
    // this = the inverse of mat (mat may be this matrix). A singular mat gives the inverse
    // of its translation alone, and the answer is false.
    bool SetInverse(const T2DMatrix& mat);

    TFloatPoint Transform(TPoint p) const;
    TFloatPoint Transform(TFloatPoint p) const;
    void Transform(double& x, double& y) const;
    void Transform(float& x, float& y) const;

    // m00 "-" m01 "-" m02 "\n" m10 "-" m11 "-" m12, in 7-digit single texts.
    std::u16string ToString() const;
    // Both missing: true; one missing: false; else the six elements (not the flag).
    static bool SimpleEqual(const T2DMatrix* a, const T2DMatrix* b);
    // Back to the manager's pool; only a matrix held by a lang::Ref can go there.
    void Dispose();
};

} // namespace baselib
