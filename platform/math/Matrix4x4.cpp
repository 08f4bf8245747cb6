/*
 * Builds, edits, inverts, multiplies and hashes 4x4 float matrices. Indexed access, comparison and
 * hashing reach the named members through one table of member pointers in storage order, while the
 * matrix product copies the storage into flat arrays; the table, the member order and the
 * product's index formula must therefore agree. The row, column and transpose helpers go through
 * the checked Get and Set. The builders start from a zeroed, identity or rotation matrix and write
 * just the entries that differ.
 */
#include "platform/math/Matrix4x4.h"

#include <cstring>

#include "lang/Exception.h"
#include "platform/math/Mathf.h"

#include <cmath>
#include <type_traits>

namespace platform {

// The matrix product moves whole matrices with memcpy, which needs a trivially copyable type of
// exactly sixteen packed floats.
static_assert(std::is_trivially_copyable_v<Matrix4x4> && std::is_standard_layout_v<Matrix4x4> && sizeof(Matrix4x4) == 64);

namespace {

// Storage order: column-major, so index = column * 4 + row.
constexpr float Matrix4x4::* kFields[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

// Row and column are checked apart, before they are combined: row 5, column 0 would otherwise pass
// as index 5 and silently reach m11.
void CheckIndex(int32_t index, int32_t limit)
{
    if (index < 0 || index >= limit)
        lang::Throw<lang::IndexOutOfRangeException>(u"Invalid matrix index!");
}

} // namespace

const lang::TypeInfo& Matrix4x4::StaticType()
{
    // The static reference is initialised on the first call, so DefineType runs once here and
    // later calls return the same descriptor.
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::ManagedStruct, .ns = "Engine", .name = "Matrix4x4" });
    return type;
}

Matrix4x4 Matrix4x4::Identity()
{
    Matrix4x4 m;
    m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t)
{
    Matrix4x4 m = Identity();
    m.m03 = t.x;
    m.m13 = t.y;
    m.m23 = t.z;
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s)
{
    Matrix4x4 m;
    m.m00 = s.x;
    m.m11 = s.y;
    m.m22 = s.z;
    // Members default to zero, so without this the w of a transformed point would be lost.
    m.m33 = 1.0f;
    return m;
}

// Expects a unit quaternion; another length gives a matrix that is not a pure rotation. The
// doubled products are shared between entries. For 90 degrees about z, q is about (0, 0, 0.707,
// 0.707), so zz and wz are 1, m00 is 0 and m10 is 1: the x axis turns onto y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q)
{
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz);
    m.m10 = xy + wz;
    m.m20 = xz - wy;
    m.m01 = xy - wz;
    m.m11 = 1.0f - (xx + zz);
    m.m21 = yz + wx;
    m.m02 = xz + wy;
    m.m12 = yz - wx;
    m.m22 = 1.0f - (xx + yy);
    m.m33 = 1.0f;
    return m;
}

// Gives the product of the three matrices without multiplying them: scaling first means
// multiplying each rotation column by its own factor, and moving last means the position goes
// unscaled into the fourth column. Scaling the rows instead would apply the scale after the
// rotation.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale)
{
    Matrix4x4 m = Rotate(rotation);
    m.m00 *= scale.x;
    m.m10 *= scale.x;
    m.m20 *= scale.x;
    m.m01 *= scale.y;
    m.m11 *= scale.y;
    m.m21 *= scale.y;
    m.m02 *= scale.z;
    m.m12 *= scale.z;
    m.m22 *= scale.z;
    m.m03 = position.x;
    m.m13 = position.y;
    m.m23 = position.z;
    return m;
}

// Maps each range linearly onto -1..1, so the two ends of a range must differ. With left 0 and
// right 10, m00 is 0.2 and m03 is -1, which sends x = 0 to -1 and x = 10 to 1. The negative m22
// makes the view look down -z.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4 m = Identity();
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

// The -1 in m32 puts -z into w, and the later divide by w gives the perspective. With zNear 1 and
// zFar 3, m22 is -2 and m23 is -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1. aspect
// and the tangent must not be zero, and the two planes must differ.
Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar)
{
    float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 m;
    m.m00 = f / aspect;
    m.m11 = f;
    m.m22 = (zFar + zNear) / (zNear - zFar);
    m.m23 = 2.0f * zFar * zNear / (zNear - zFar);
    m.m32 = -1.0f;
    return m;
}

float Matrix4x4::Get(int32_t index) const
{
    CheckIndex(index, 16);
    return this->*kFields[index];
}

void Matrix4x4::Set(int32_t index, float value)
{
    CheckIndex(index, 16);
    this->*kFields[index] = value;
}

float Matrix4x4::Get(int32_t row, int32_t column) const
{
    CheckIndex(row, 4);
    CheckIndex(column, 4);
    return this->*kFields[column * 4 + row];
}

void Matrix4x4::Set(int32_t row, int32_t column, float value)
{
    CheckIndex(row, 4);
    CheckIndex(column, 4);
    this->*kFields[column * 4 + row] = value;
}

Vector4 Matrix4x4::GetColumn(int32_t column) const
{
    return { Get(0, column), Get(1, column), Get(2, column), Get(3, column) };
}

Vector4 Matrix4x4::GetRow(int32_t row) const
{
    return { Get(row, 0), Get(row, 1), Get(row, 2), Get(row, 3) };
}

// A bad column throws in the first Set, before anything is written.
void Matrix4x4::SetColumn(int32_t column, Vector4 v)
{
    Set(0, column, v.x);
    Set(1, column, v.y);
    Set(2, column, v.z);
    Set(3, column, v.w);
}

void Matrix4x4::SetRow(int32_t row, Vector4 v)
{
    Set(row, 0, v.x);
    Set(row, 1, v.y);
    Set(row, 2, v.z);
    Set(row, 3, v.w);
}

namespace {

// Cofactor expansion over the 2x2 minors of the first two and last two rows.
struct Minors {
    // The s values come from rows 0 and 1, the c values from rows 2 and 3. A product of two floats
    // is exact in double, so rounding starts at the subtraction.
    double s0, s1, s2, s3, s4, s5, c5, c4, c3, c2, c1, c0;

    explicit Minors(const Matrix4x4& m)
    {
        s0 = double(m.m00) * m.m11 - double(m.m10) * m.m01;
        s1 = double(m.m00) * m.m12 - double(m.m10) * m.m02;
        s2 = double(m.m00) * m.m13 - double(m.m10) * m.m03;
        s3 = double(m.m01) * m.m12 - double(m.m11) * m.m02;
        s4 = double(m.m01) * m.m13 - double(m.m11) * m.m03;
        s5 = double(m.m02) * m.m13 - double(m.m12) * m.m03;
        c5 = double(m.m22) * m.m33 - double(m.m32) * m.m23;
        c4 = double(m.m21) * m.m33 - double(m.m31) * m.m23;
        c3 = double(m.m21) * m.m32 - double(m.m31) * m.m22;
        c2 = double(m.m20) * m.m33 - double(m.m30) * m.m23;
        c1 = double(m.m20) * m.m32 - double(m.m30) * m.m22;
        c0 = double(m.m20) * m.m31 - double(m.m30) * m.m21;
    }

    // Each s is paired with the c built from the other two columns, so the indices of a pair add
    // up to 5.
    double Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

} // namespace

float Matrix4x4::Determinant() const
{
    return static_cast<float>(Minors(*this).Determinant());
}

// Divides the transposed cofactors by the determinant, reusing the minors for both.
Matrix4x4 Matrix4x4::Inverse() const
{
    Minors k(*this);
    double det = k.Determinant();
    // Just an exact zero, an infinity or a NaN is refused; a nearly singular matrix is still
    // inverted. The test uses the double, since a uniform scale of 1e-16 has a determinant near
    // 1e-48, which is zero as a float but still divides here.
    if (det == 0.0 || !std::isfinite(det))
        return Zero();
    double inv = 1.0 / det;
    const Matrix4x4& a = *this;
    Matrix4x4 r;
    r.m00 = static_cast<float>((a.m11 * k.c5 - a.m12 * k.c4 + a.m13 * k.c3) * inv);
    r.m01 = static_cast<float>((-a.m01 * k.c5 + a.m02 * k.c4 - a.m03 * k.c3) * inv);
    r.m02 = static_cast<float>((a.m31 * k.s5 - a.m32 * k.s4 + a.m33 * k.s3) * inv);
    r.m03 = static_cast<float>((-a.m21 * k.s5 + a.m22 * k.s4 - a.m23 * k.s3) * inv);
    r.m10 = static_cast<float>((-a.m10 * k.c5 + a.m12 * k.c2 - a.m13 * k.c1) * inv);
    r.m11 = static_cast<float>((a.m00 * k.c5 - a.m02 * k.c2 + a.m03 * k.c1) * inv);
    r.m12 = static_cast<float>((-a.m30 * k.s5 + a.m32 * k.s2 - a.m33 * k.s1) * inv);
    r.m13 = static_cast<float>((a.m20 * k.s5 - a.m22 * k.s2 + a.m23 * k.s1) * inv);
    r.m20 = static_cast<float>((a.m10 * k.c4 - a.m11 * k.c2 + a.m13 * k.c0) * inv);
    r.m21 = static_cast<float>((-a.m00 * k.c4 + a.m01 * k.c2 - a.m03 * k.c0) * inv);
    r.m22 = static_cast<float>((a.m30 * k.s4 - a.m31 * k.s2 + a.m33 * k.s0) * inv);
    r.m23 = static_cast<float>((-a.m20 * k.s4 + a.m21 * k.s2 - a.m23 * k.s0) * inv);
    r.m30 = static_cast<float>((-a.m10 * k.c3 + a.m11 * k.c1 - a.m12 * k.c0) * inv);
    r.m31 = static_cast<float>((a.m00 * k.c3 - a.m01 * k.c1 + a.m02 * k.c0) * inv);
    r.m32 = static_cast<float>((-a.m30 * k.s3 + a.m31 * k.s1 - a.m32 * k.s0) * inv);
    r.m33 = static_cast<float>((a.m20 * k.s3 - a.m21 * k.s1 + a.m22 * k.s0) * inv);
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const
{
    Matrix4x4 r;
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t col = 0; col < 4; ++col)
            r.Set(col, row, Get(row, col));
    return r;
}

// Exact comparison: a product that is off by one rounding step is not the identity.
bool Matrix4x4::IsIdentity() const { return *this == Identity(); }

// For a matrix whose last row is 0, 0, 0, 1 the w is 1 and MultiplyPoint3x4 gives the same point
// with less work. The transformed w must not be zero.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    Vector4 r = *this * Vector4 { p.x, p.y, p.z, 1.0f };
    float w = 1.0f / r.w;
    return { r.x * w, r.y * w, r.z * w };
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const
{
    return {
        m00 * p.x + m01 * p.y + m02 * p.z + m03,
        m10 * p.x + m11 * p.y + m12 * p.z + m13,
        m20 * p.x + m21 * p.y + m22 * p.z + m23,
    };
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    return {
        m00 * v.x + m01 * v.y + m02 * v.z,
        m10 * v.x + m11 * v.y + m12 * v.z,
        m20 * v.x + m21 * v.y + m22 * v.z,
    };
}

// Folds the elements in storage order; changing the table's order can change the hashes.
int32_t Matrix4x4::GetHashCode() const
{
    int32_t h = 0;
    for (auto field : kFields)
        h = Mathf::CombineHash(h, this->*field);
    return h;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    // Over the column-major storage; each sum from 0 in k order, as element by element.
    float x[16], y[16], out[16];
    std::memcpy(x, &a, sizeof x);
    std::memcpy(y, &b, sizeof y);
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int32_t k = 0; k < 4; ++k)
                sum += x[k * 4 + row] * y[col * 4 + k];
            out[col * 4 + row] = sum;
        }
    Matrix4x4 r;
    std::memcpy(&r, out, sizeof out);
    return r;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v)
{
    return {
        m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
        m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
        m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
        m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w,
    };
}

// Follows float equality, so 0 equals -0 and a matrix holding a NaN does not equal itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b)
{
    for (auto field : kFields)
        if (a.*field != b.*field)
            return false;
    return true;
}

} // namespace platform
