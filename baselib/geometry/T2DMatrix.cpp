/*
 * Holds and combines 2D affine maps, and applies them to points. Setters replace the matrix, the
 * Concatenate methods multiply a further map on the right, and Transform applies the result. The
 * flag isIdentity is shared by all of them: Transform and Identity trust it without looking at m,
 * so any code that writes m must also clear it. A cleared flag on a matrix that happens to be the
 * identity costs some arithmetic but does not change the map.
 */
#include "baselib/geometry/T2DMatrix.h"

#include "baselib/geometry/T2DMatrixManager.h"
#include "lang/Exception.h"

#include <cmath>

namespace baselib {

void T2DMatrix::SetMatrix(const T2DMatrix& mat)
{
    m = mat.m;
    isIdentity = mat.isIdentity;
}

void T2DMatrix::SetMatrix(std::span<const float> matrix)
{
    if (matrix.empty())
        return;
    if (matrix.size() < 6)
        lang::Throw<lang::IndexOutOfRangeException>();
    m = { { { matrix[0], matrix[1], matrix[2] }, { matrix[3], matrix[4], matrix[5] } } };
    isIdentity = false;
}

// Element 2 of each row, the z factor, is skipped and element 3 becomes the translation: s = 1, 0,
// 0, 5 gives the row 1, 0, 5. Both lengths are checked before m is touched.
void T2DMatrix::SetMatrix(std::span<const float> s, std::span<const float> t)
{
    if (s.empty() || t.empty())
        return;
    if (s.size() < 4 || t.size() < 4)
        lang::Throw<lang::IndexOutOfRangeException>();
    m = { { { s[0], s[1], s[3] }, { t[0], t[1], t[3] } } };
    isIdentity = false;
}

// Returns early on the flag alone. If m had been edited directly with the flag still set, the edit
// would survive this call.
void T2DMatrix::Identity()
{
    if (isIdentity)
        return;
    m = { { { 1, 0, 0 }, { 0, 1, 0 } } };
    isIdentity = true;
}

void T2DMatrix::SetRectangleTransform(const TFloatRectangle& sourcerect, const TFloatRectangle& destrect)
{
    if (sourcerect.extent.x <= 0 || sourcerect.extent.y <= 0) {
        Identity();
        return;
    }
    const float sx = destrect.extent.x / sourcerect.extent.x;
    const float sy = destrect.extent.y / sourcerect.extent.y;
    m = { { { sx, 0, (destrect.point.x - sourcerect.point.x) * sx },
            { 0, sy, (destrect.point.y - sourcerect.point.y) * sy } } };
    isIdentity = false;
}

// Finds the 2x2 part from the two edges leaving s0, using equations such as m00 * (x1 - x0) + m01
// * (y1 - y0) = dX1, and the translation last. The branches differ in which coordinate differences
// are non-zero and so can be divided by.
void T2DMatrix::SetTriangleTransform(TFloatPoint s0, TFloatPoint s1, TFloatPoint s2, TFloatPoint d0, TFloatPoint d1,
                                     TFloatPoint d2)
{
    isIdentity = false;
    const float x0 = s0.x, y0 = s0.y, x1 = s1.x, y1 = s1.y, x2 = s2.x, y2 = s2.y;
    const float dX1 = d1.x - d0.x, dX2 = d2.x - d0.x, dY1 = d1.y - d0.y, dY2 = d2.y - d0.y;
    // Both edges have an x extent: m00 is eliminated to get m01, then put back. The row for y is
    // solved the same way, and the next branch does this with the roles of x and y exchanged.
    if (x1 != x0 && x2 != x0) {
        const float f3 = 1 / (x1 - x0);
        const float f5 = 1 / (x2 - x0);
        const float f4 = (y0 - y1) * f3;
        const float f6 = 1 / ((y0 - y2) * f5 - f4);
        m[0][1] = f6 * (f3 * dX1 - f5 * dX2);
        m[0][0] = f3 * dX1 + f4 * m[0][1];
        m[1][1] = f6 * (f3 * dY1 - f5 * dY2);
        m[1][0] = f3 * dY1 + f4 * m[1][1];
    } else if (y1 != y0 && y2 != y0) {
        const float g4 = 1 / (y0 - y1);
        const float g6 = 1 / (y0 - y2);
        const float g3 = (x1 - x0) * g4;
        const float g5 = 1 / (g3 - (x2 - x0) * g6);
        m[0][0] = g5 * (g4 * dX1 - g6 * dX2);
        m[0][1] = g3 * m[0][0] - g4 * dX1;
        m[1][0] = g5 * (g4 * dY1 - g6 * dY2);
        m[1][1] = g3 * m[1][0] - g4 * dY1;
    } else {
        // One source edge is vertical and one horizontal. When the triangle is not
        // degenerate, solve for all three points (the shortcut that follows drops the
        // third point and gives a map that misses it).
        const float ux = x1 - x0, uy = y1 - y0, vx = x2 - x0, vy = y2 - y0;
        // Cramer's rule on the two edges. For sources (0,0), (2,0), (0,4) and targets (1,1),
        // (5,1), (1,9), det is 8, m00 = 4 * 4 / 8 = 2 and m11 = 2 * 8 / 8 = 2.
        const float det = ux * vy - vx * uy;
        if (det != 0) {
            m[0][0] = (dX1 * vy - dX2 * uy) / det;
            m[0][1] = (ux * dX2 - vx * dX1) / det;
            m[1][0] = (dY1 * vy - dY2 * uy) / det;
            m[1][1] = (ux * dY2 - vx * dY1) / det;
        } else if (x1 != x0 || y1 != y0) {
            const float k = x1 != x0 ? x1 - x0 : y0 - y1;
            m[0][0] = dX1 / k;
            m[1][0] = dY1 / k;
            m[0][1] = 0;
            m[1][1] = 0;
        }
        // When s1 equals s0 the linear part stays as it was.
    }
    // Chosen so that s0 lands on d0; it reads the finished 2x2 part and therefore has to come
    // after the branches.
    m[0][2] = d0.x - x0 * m[0][0] - y0 * m[0][1];
    m[1][2] = d0.y - x0 * m[1][0] - y0 * m[1][1];
}

// SetScaleAndRotation multiplies the whole of row 0 by x_scale, so the row's length gives the
// scale back. A length has no sign, so a mirrored matrix reports its flip here, and GetYScale
// stays non-negative.
float T2DMatrix::GetXScale() const
{
    const float scale = std::sqrt(m[0][0] * m[0][0] + m[0][1] * m[0][1]);
    return GetDeterminant() < 0 ? -scale : scale;
}

float T2DMatrix::GetYScale() const
{
    return std::sqrt(m[1][0] * m[1][0] + m[1][1] * m[1][1]);
}

// Undoes the flip that GetXScale reports before taking the angle. The result, in radians, matches
// the angle given to SetScaleAndRotation when both scales are the same positive number, up to full
// turns.
float T2DMatrix::GetRotation() const
{
    const float m00 = GetDeterminant() < 0 ? -m[0][0] : m[0][0];
    return static_cast<float>(std::atan2(static_cast<double>(m[1][0]), static_cast<double>(m00)));
}

// Replaces the 2x2 part and keeps the translation column. The scale multiplies rows, so it acts
// after the rotation.
void T2DMatrix::SetScaleAndRotation(float x_scale, float y_scale, float angle)
{
    isIdentity = false;
    if (angle == 0) {
        m[0][0] = x_scale;
        m[0][1] = 0;
        m[1][0] = 0;
        m[1][1] = y_scale;
        return;
    }
    cos_angle = static_cast<float>(std::cos(static_cast<double>(angle)));
    sin_angle = static_cast<float>(std::sin(static_cast<double>(angle)));
    m[0][0] = cos_angle * x_scale;
    m[0][1] = -sin_angle * x_scale;
    m[1][0] = sin_angle * y_scale;
    m[1][1] = cos_angle * y_scale;
}

void T2DMatrix::Concatenate(const T2DMatrix* mat)
{
    if (!mat)
        return;
    const auto& a = m;
    const auto& b = mat->m;
    // A separate result keeps the old elements readable for the whole product, also when mat is
    // this matrix.
    std::array<std::array<float, 3>, 2> tm;
    for (int row = 0; row < 2; ++row) {
        tm[row][0] = a[row][0] * b[0][0] + a[row][1] * b[1][0];
        tm[row][1] = a[row][0] * b[0][1] + a[row][1] * b[1][1];
        tm[row][2] = a[row][0] * b[0][2] + a[row][1] * b[1][2] + a[row][2];
    }
    m = tm;
    isIdentity = false;
}

// The offset passes through the 2x2 part first: with a scale of 2, tx = 3 adds 6 to m02.
void T2DMatrix::Concatenate_translation(float tx, float ty)
{
    m[0][2] += m[0][0] * tx + m[0][1] * ty;
    m[1][2] += m[1][0] * tx + m[1][1] * ty;
    isIdentity = false;
}

// Acts on a point before the existing map, so the translation column is not scaled.
void T2DMatrix::Concatenate_scale(float scale)
{
    m[0][0] *= scale;
    m[0][1] *= scale;
    m[1][0] *= scale;
    m[1][1] *= scale;
    isIdentity = false;
}

// For a scale of 2 on both axes and an x offset of 10, d is 4, the diagonal becomes 0.5 and the
// new offset -(0.5 * 10) = -5. The result is built in tm because mat may be this matrix.
bool T2DMatrix::SetInverse(const T2DMatrix& mat)
{
    const auto& a = mat.m;
    const float d = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    std::array<std::array<float, 3>, 2> tm;
    if (d == 0) {
        tm = { { { 1, 0, -a[0][2] }, { 0, 1, -a[1][2] } } };
    } else {
        const float r = 1 / d;
        const float i00 = a[1][1] * r;
        const float i01 = -(r * a[0][1]);
        const float i10 = -(r * a[1][0]);
        const float i11 = r * a[0][0];
        tm = { { { i00, i01, -(i00 * a[0][2] + i01 * a[1][2]) }, { i10, i11, -(i10 * a[0][2] + i11 * a[1][2]) } } };
    }
    m = tm;
    isIdentity = false;
    return d != 0;
}

TFloatPoint T2DMatrix::Transform(TPoint p) const
{
    return Transform(TFloatPoint(p));
}

TFloatPoint T2DMatrix::Transform(TFloatPoint p) const
{
    if (isIdentity)
        return p;
    return { m[0][0] * p.x + m[0][1] * p.y + m[0][2], m[1][0] * p.x + m[1][1] * p.y + m[1][2] };
}

void T2DMatrix::Transform(double& x, double& y) const
{
    if (isIdentity)
        return;
    // Both results are computed before x is overwritten, since the y formula still needs the old
    // x.
    const double nx = m[0][0] * x + m[0][1] * y + m[0][2];
    const double ny = m[1][0] * x + m[1][1] * y + m[1][2];
    x = nx;
    y = ny;
}

void T2DMatrix::Transform(float& x, float& y) const
{
    if (isIdentity)
        return;
    const float nx = m[0][0] * x + m[0][1] * y + m[0][2];
    const float ny = m[1][0] * x + m[1][1] * y + m[1][2];
    x = nx;
    y = ny;
}

bool T2DMatrix::SimpleEqual(const T2DMatrix* a, const T2DMatrix* b)
{
    if (!a || !b)
        return !a && !b;
    return a->m == b->m;
}

// Without an owning reference the lock yields null and nothing happens. After this call the matrix
// may be handed out again and reset, so the caller should drop its reference and not dispose of it
// twice.
void T2DMatrix::Dispose()
{
    if (auto self = weak_from_this().lock())
        T2DMatrixManager::Enqueue(self);
}

} // namespace baselib
