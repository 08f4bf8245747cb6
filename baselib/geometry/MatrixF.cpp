/*
 * Builds, combines and applies 4x4 transforms stored as 16 floats in row order. The operations
 * that take another transform build it as a second matrix and multiply it on the right through
 * Mul, so the new step acts on a point before the existing ones. Scaling gets the same effect by
 * multiplying columns directly. The const operations work on a copy of this matrix, while Set,
 * Identity, Mul, Transpose and the one-argument Scale change it and return it for chaining. Row
 * and column access goes through CheckedIndex first.
 */
#include "baselib/geometry/MatrixF.h"

#include "baselib/geometry/T2DMatrix.h"
#include "lang/Cast.h"

#include <cmath>

namespace baselib {

MatrixF::MatrixF(bool identity)
{
    if (identity)
        M_matF_identity();
}

MatrixF::MatrixF(T3DFloatPoint e)
{
    M_matF_set_euler(e);
}

MatrixF::MatrixF(T3DFloatPoint e, T3DFloatPoint p)
{
    M_matF_set_euler_point(e, p);
}

void MatrixF::m_matF_x_matF(const std::array<float, 16>& a, const std::array<float, 16>& b, std::array<float, 16>& result)
{
    // The product is collected in a local array because Mul passes m as both input and result;
    // writing straight into result would overwrite elements that later sums still read.
    std::array<float, 16> product;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            product[idx(col, row)] = a[idx(0, row)] * b[idx(col, 0)] + a[idx(1, row)] * b[idx(col, 1)]
                + a[idx(2, row)] * b[idx(col, 2)] + a[idx(3, row)] * b[idx(col, 3)];
        }
    }
    result = product;
}

MatrixF& MatrixF::Set(T3DFloatPoint e)
{
    M_matF_set_euler(e);
    return *this;
}

MatrixF& MatrixF::Set(T3DFloatPoint e, T3DFloatPoint p)
{
    M_matF_set_euler_point(e, p);
    return *this;
}

// Equals Y x X x Z, so a column vector is turned about z first, then x, then y. A positive angle
// turns the opposite way to Rotate: here element 1 is +sin for a z angle, there it is -sin. All 16
// elements are rewritten, so any earlier translation is lost.
void MatrixF::M_matF_set_euler(T3DFloatPoint e)
{
    // With no angle or just one set, the switch can write a simpler matrix and skip the sines and
    // cosines of the zero angles. Two or three set angles fall to the default case, which holds
    // the full product.
    uint32_t axes = 0;
    if (e.x != 0)
        axes |= AXIS_X;
    if (e.y != 0)
        axes |= AXIS_Y;
    if (e.z != 0)
        axes |= AXIS_Z;

    float sx = 0, cx = 1, sy = 0, cy = 1, sz = 0, cz = 1;
    switch (axes) {
    case 0:
        M_matF_identity();
        return;
    case AXIS_X:
        MSinCos(e.x, sx, cx);
        m = { 1, 0, 0, 0, 0, cx, sx, 0, 0, -sx, cx, 0, 0, 0, 0, 1 };
        return;
    case AXIS_Y:
        MSinCos(e.y, sy, cy);
        m = { cy, 0, -sy, 0, 0, 1, 0, 0, sy, 0, cy, 0, 0, 0, 0, 1 };
        return;
    case AXIS_Z:
        MSinCos(e.z, sz, cz);
        m = { cz, sz, 0, 0, -sz, cz, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
        return;
    default:
        MSinCos(e.x, sx, cx);
        MSinCos(e.y, sy, cy);
        MSinCos(e.z, sz, cz);
        m = { cy * cz - sy * sz * sx, cy * sz + cz * sy * sx, -sy * cx, 0,
              -sz * cx, cz * cx, sx, 0,
              cz * sy + cy * sz * sx, sz * sy - cy * cz * sx, cy * cx, 0,
              0, 0, 0, 1 };
        return;
    }
}

void MatrixF::M_matF_set_euler_point(T3DFloatPoint e, T3DFloatPoint p)
{
    // The rotation has to come first, since it resets the translation elements 3, 7 and 11 to
    // zero.
    M_matF_set_euler(e);
    m[3] = p.x;
    m[7] = p.y;
    m[11] = p.z;
}

MatrixF& MatrixF::Identity()
{
    M_matF_identity();
    return *this;
}

void MatrixF::M_matF_identity()
{
    m = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
}

MatrixF& MatrixF::Mul(const MatrixF& a)
{
    m_matF_x_matF(m, a.m, m);
    return *this;
}

// Rebinds the caller's reference to a newly made point; other holders of the old point do not see
// the change.
void MatrixF::Mul(lang::Ref<T4DFloatPoint>& p) const
{
    p = M_matF_x_T4DFloatPoint(lang::deref(p));
}

lang::Ref<T4DFloatPoint> MatrixF::M_matF_x_T4DFloatPoint(const T4DFloatPoint& p) const
{
    return lang::MakeRef<T4DFloatPoint>(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3] * p.w,
                                        m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7] * p.w,
                                        m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11] * p.w,
                                        m[12] * p.x + m[13] * p.y + m[14] * p.z + m[15] * p.w);
}

// Treats w as 1 and leaves out the bottom row, so there is no division by w. A projection whose
// bottom row matters needs the T4DFloatPoint form.
T3DFloatPoint MatrixF::M_matF_x_T3DFloatPoint(T3DFloatPoint p) const
{
    return { m[3] + (m[0] * p.x + m[1] * p.y + m[2] * p.z), m[7] + (m[4] * p.x + m[5] * p.y + m[6] * p.z),
             m[11] + (m[8] * p.x + m[9] * p.y + m[10] * p.z) };
}

// Leaves out column 3, which makes it fit for directions and offsets; moving the matrix does not
// alter the result.
T3DFloatPoint MatrixF::M_matF_x_TVectorPoint(T3DFloatPoint v) const
{
    return { m[0] * v.x + m[1] * v.y + m[2] * v.z, m[4] * v.x + m[5] * v.y + m[6] * v.z,
             m[8] * v.x + m[9] * v.y + m[10] * v.z };
}

int MatrixF::CheckedIndex(int index)
{
    if (index < 0 || index > 3)
        lang::Throw<lang::IndexOutOfRangeException>();
    return index;
}

// Elements of a column lie 4 apart: column 3 is read from indices 3, 7 and 11.
void MatrixF::GetColumn(int col, T3DFloatPoint& p) const
{
    const int c = CheckedIndex(col);
    p = { m[c], m[c + 4], m[c + 8] };
}

void MatrixF::GetColumn(int col, T4DFloatPoint& p) const
{
    const int c = CheckedIndex(col);
    p.Set(m[c], m[c + 4], m[c + 8], m[c + 12]);
}

// The bottom element of the column, m[c + 12], keeps its value; the T4DFloatPoint overload sets it
// too.
void MatrixF::SetColumn(int col, T3DFloatPoint p)
{
    const int c = CheckedIndex(col);
    m[c] = p.x;
    m[c + 4] = p.y;
    m[c + 8] = p.z;
}

void MatrixF::SetColumn(int col, const T4DFloatPoint& p)
{
    const int c = CheckedIndex(col);
    m[c] = p.x;
    m[c + 4] = p.y;
    m[c + 8] = p.z;
    m[c + 12] = p.w;
}

void MatrixF::GetRow(int row, T3DFloatPoint& p) const
{
    const int r = CheckedIndex(row) * 4;
    p = { m[r], m[r + 1], m[r + 2] };
}

void MatrixF::GetRow(int row, T4DFloatPoint& p) const
{
    const int r = CheckedIndex(row) * 4;
    p.Set(m[r], m[r + 1], m[r + 2], m[r + 3]);
}

// Leaves the fourth element of the row, m[r + 3], as it was. For rows 0 to 2 that is a translation
// component.
void MatrixF::SetRow(int row, T3DFloatPoint p)
{
    const int r = CheckedIndex(row) * 4;
    m[r] = p.x;
    m[r + 1] = p.y;
    m[r + 2] = p.z;
}

void MatrixF::SetRow(int row, const T4DFloatPoint& p)
{
    const int r = CheckedIndex(row) * 4;
    m[r] = p.x;
    m[r + 1] = p.y;
    m[r + 2] = p.z;
    m[r + 3] = p.w;
}

T3DFloatPoint MatrixF::GetPosition() const
{
    T3DFloatPoint p;
    GetColumn(3, p);
    return p;
}

void MatrixF::SetPosition(T3DFloatPoint pos)
{
    SetColumn(3, pos);
}

MatrixF& MatrixF::Transpose()
{
    m_matF_transpose(m);
    return *this;
}

void MatrixF::TransposeTo(std::array<float, 16>& matrix) const
{
    matrix = m;
    m_matF_transpose(matrix);
}

// Starting col at row + 1 visits each pair across the diagonal once. Running over the full square
// would swap every pair twice and leave the matrix unchanged.
void MatrixF::m_matF_transpose(std::array<float, 16>& a)
{
    for (int row = 0; row < 4; ++row)
        for (int col = row + 1; col < 4; ++col)
            swap(a[idx(col, row)], a[idx(row, col)]);
}

void MatrixF::swap(float& a, float& b)
{
    const float t = a;
    a = b;
    b = t;
}

// Maps the given box to -1..1 on each axis. With left 0 and right 800, x = 0 gives -1 and x = 800
// gives 2 - 1 = 1. The z scale is negative, so z = -znear goes to -1 and z = -zfar to 1.
MatrixF MatrixF::Ortho(float left, float right, float bottom, float top, float znear, float zfar)
{
    MatrixF result(true);
    const float width = right - left;
    const float height = top - bottom;
    const float depth = zfar - znear;
    if (width == 0 || height == 0 || depth == 0)
        return result;
    result.m = { 2 / width, 0, 0, -(left + right) / width,
                 0, 2 / height, 0, -(bottom + top) / height,
                 0, 0, -2 / depth, -(znear + zfar) / depth,
                 0, 0, 0, 1 };
    return result;
}

// The offset is measured along this matrix's own axes: on a matrix that scales by 2 with its
// position at 0, Translate(3, 0, 0) puts the position at x = 6.
MatrixF MatrixF::Translate(float x, float y, float z) const
{
    MatrixF t(true);
    t.m[3] = x;
    t.m[7] = y;
    t.m[11] = z;
    MatrixF result(*this);
    return result.Mul(t);
}

MatrixF MatrixF::Scale(float x, float y, float z) const
{
    MatrixF result(*this);
    m_matF_scale(result.m, T3DFloatPoint(x, y, z));
    return result;
}

MatrixF& MatrixF::Scale(T3DFloatPoint p)
{
    m_matF_scale(m, p);
    return *this;
}

// Multiplying the first three columns equals a product with a diagonal matrix on the right. Column
// 3 is left alone, so the position does not move.
void MatrixF::m_matF_scale(std::array<float, 16>& a, T3DFloatPoint p)
{
    for (int row = 0; row < 4; ++row) {
        a[idx(0, row)] *= p.x;
        a[idx(1, row)] *= p.y;
        a[idx(2, row)] *= p.z;
    }
}

// Uses the axis-angle formula, which needs a unit axis, hence the division by length. Turning 90
// degrees about z takes (1, 0, 0) to about (0, 1, 0).
MatrixF MatrixF::Rotate(float angledegree, float x, float y, float z) const
{
    const float length = std::sqrt(x * x + y * y + z * z);
    MatrixF result(*this);
    // Written as a negated comparison so that a NaN length also returns the copy, before anything
    // is divided by it.
    if (!(length > 0))
        return result;
    const float a = angledegree * 3.1415927f / 180.0f;
    float s = 0, c = 1;
    MSinCos(a, s, c);
    x /= length;
    y /= length;
    z /= length;
    const float t = 1 - c;
    MatrixF r(true);
    r.m = { c + x * x * t, x * y * t - z * s, x * z * t + y * s, 0,
            x * y * t + z * s, c + y * y * t, y * z * t - x * s, 0,
            x * z * t - y * s, y * z * t + x * s, c + z * z * t, 0,
            0, 0, 0, 1 };
    return result.Mul(r);
}

MatrixF MatrixF::Mul2D(const T2DMatrix* mulmatrix, bool inversey) const
{
    MatrixF result(*this);
    if (!mulmatrix)
        return result;
    const auto& a = mulmatrix->m;
    MatrixF embedded(true);
    // The 2D translation moves from column 2 to column 3, and z passes through unchanged. The flag
    // inversey affects that one y offset, not the rotation or scale elements.
    embedded.m = { a[0][0], a[0][1], 0, a[0][2],
                   a[1][0], a[1][1], 0, inversey ? -a[1][2] : a[1][2],
                   0, 0, 1, 0,
                   0, 0, 0, 1 };
    return result.Mul(embedded);
}

platform::Matrix4x4 MatrixF::ToHostMatrix() const
{
    platform::Matrix4x4 host;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            host.Set(row, col, m[idx(col, row)]);
    return host;
}

void MatrixF::MSinCos(float angle, float& s, float& c)
{
    // Computed in double and narrowed, as the engine's single sine and cosine are.
    s = static_cast<float>(std::sin(static_cast<double>(angle)));
    c = static_cast<float>(std::cos(static_cast<double>(angle)));
}

} // namespace baselib
