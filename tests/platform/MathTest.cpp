/*
 * Pins down the value types and scalar helpers by comparing results with hand-worked numbers or
 * with a second way of computing the same thing. Simple vector, colour and rectangle results are
 * compared exactly, while rotations and most matrix products go through the two tolerance helpers.
 * The conventions fixed here, such as rotation order, column-major storage, rounding and half-open
 * edges, are ones that calling code can depend on.
 */
#include "lang/Box.h"
#include "platform/math/Color32.h"
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

using namespace platform;

namespace {

// The default tolerance suits values around one; callers pass a wider one for angles in degrees,
// where the rounding error is larger.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNearIdentity(const Matrix4x4& m)
{
    Matrix4x4 id = Matrix4x4::Identity();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m.Get(i), id.Get(i), 1e-5f) << "element " << i;
}

} // namespace

TEST(Math, DescriptorsLiveInThePlatformNamespace)
{
    // The two arrays run in parallel, so a type added to one needs its name at the same index in
    // the other.
    const lang::TypeInfo* types[] = { &Vector2::StaticType(), &Vector3::StaticType(), &Vector4::StaticType(),
        &Quaternion::StaticType(), &Color::StaticType(), &Color32::StaticType(), &Rect::StaticType(), &Matrix4x4::StaticType() };
    const char* names[] = { "Vector2", "Vector3", "Vector4", "Quaternion", "Color", "Color32", "Rect", "Matrix4x4" };
    for (size_t i = 0; i < std::size(types); ++i) {
        EXPECT_EQ(types[i]->FullName(), std::string("Engine.") + names[i]);
        EXPECT_EQ(types[i]->EncodedName(), names[i]);
        EXPECT_TRUE(types[i]->Kind() == lang::TypeKind::ManagedStruct || types[i]->Kind() == lang::TypeKind::FullStruct);
        EXPECT_TRUE(types[i]->IsValueType());
    }
    EXPECT_EQ(&lang::TypeOf<Vector3>(), &Vector3::StaticType());
}

TEST(Math, BoxedValuesCompareAndHashAlike)
{
    auto a = lang::BoxValue(Vector3 { 0.0f, 1.0f, 2.0f });
    // Zero and minus zero compare equal although their bits differ, so the hash must not be taken
    // from the raw bits alone.
    auto b = lang::BoxValue(Vector3 { -0.0f, 1.0f, 2.0f });
    auto c = lang::BoxValue(Vector3 { 0.0f, 1.0f, 2.5f });
    EXPECT_TRUE(a->Equals(*b));
    EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
    EXPECT_FALSE(a->Equals(*c));
    EXPECT_EQ(lang::Unbox<Vector3>(a), (Vector3 { 0.0f, 1.0f, 2.0f }));
}

TEST(Math, VectorOperations)
{
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_FLOAT_EQ(Vector3::Dot({ 1, 2, 3 }, { 4, 5, 6 }), 32.0f);
    EXPECT_FLOAT_EQ((Vector3 { 3, 4, 0 }).Magnitude(), 5.0f);
    EXPECT_EQ((Vector3 { 3, 0, 4 }).Normalized(), (Vector3 { 0.6f, 0.0f, 0.8f }));
    // A vector this short has no dependable direction; the result is zero, not a division by a
    // tiny length.
    EXPECT_EQ((Vector3 { 1e-6f, 0, 0 }).Normalized(), Vector3::Zero());
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Right(), Vector3::Up()), 90.0f);
    EXPECT_EQ(Vector3::Lerp({ 0, 0, 0 }, { 10, 20, 30 }, 0.5f), (Vector3 { 5, 10, 15 }));
    // The factor is clamped to 1, so 2.0 stops at the end point and does not run on to 20, 40, 60.
    EXPECT_EQ(Vector3::Lerp({ 0, 0, 0 }, { 10, 20, 30 }, 2.0f), (Vector3 { 10, 20, 30 }));
    EXPECT_EQ(Vector3::MoveTowards({ 0, 0, 0 }, { 10, 0, 0 }, 3.0f), (Vector3 { 3, 0, 0 }));
    // The target is 1 away and the step is 3: the move ends on the target without overshooting.
    EXPECT_EQ(Vector3::MoveTowards({ 0, 0, 0 }, { 1, 0, 0 }, 3.0f), (Vector3 { 1, 0, 0 }));
    EXPECT_TRUE(Vector3::ApproxEquals({ 1, 1, 1 }, { 1.000001f, 1, 1 }));
    // The operator is exact where ApproxEquals allows a small difference, so the same pair gives
    // opposite answers.
    EXPECT_FALSE((Vector3 { 1, 1, 1 }) == (Vector3 { 1.000001f, 1, 1 }));
    EXPECT_EQ(Vector2::Scale({ 2, 3 }, { 4, 5 }), (Vector2 { 8, 15 }));
    EXPECT_FLOAT_EQ(Vector4::Dot({ 1, 2, 3, 4 }, { 1, 1, 1, 1 }), 10.0f);
}

TEST(Math, EulerAnglesApplyZThenXThenY)
{
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        { { 0, 90, 0 }, Vector3::Forward(), Vector3::Right() },
        { { 90, 0, 0 }, Vector3::Forward(), Vector3::Down() },
        { { 0, 0, 90 }, Vector3::Right(), Vector3::Up() },
        // z first turns right into up; x then turns up into forward; y then forward into right.
        { { 90, 90, 90 }, Vector3::Right(), Vector3::Right() },
        { { 0, 90, 90 }, Vector3::Right(), Vector3::Up() },
        { { 90, 0, 90 }, Vector3::Right(), Vector3::Forward() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
        // In a quaternion product the rightmost factor acts first, so y * x * z turns about z,
        // then x, then y.
        Quaternion composed = Quaternion::AngleAxis(c.euler.y, Vector3::Up()) * Quaternion::AngleAxis(c.euler.x, Vector3::Right())
            * Quaternion::AngleAxis(c.euler.z, Vector3::Forward());
        EXPECT_TRUE(Quaternion::ApproxEquals(Quaternion::Euler(c.euler), composed));
    }
}

TEST(Math, EulerAnglesRoundTrip)
{
    const Vector3 cases[] = { { 10, 20, 30 }, { 350, 5, 270 }, { 45, 180, 0 }, { 89, 10, 10 }, { 0, 0, 0 } };
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.EulerAngles());
        // Rotations are compared, not angles, because different Euler triples can describe the
        // same rotation.
        EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), { 10, 20, 30 }, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    Quaternion q = Quaternion::Euler(30, 40, 50);
    EXPECT_TRUE(Quaternion::ApproxEquals(q * Quaternion::Inverse(q), Quaternion::Identity()));
    ExpectNear(Quaternion::LookRotation(Vector3::Right()) * Vector3::Forward(), Vector3::Right());
    // Halfway from no turn to 90 degrees about y must be the 45 degree turn.
    ExpectNear(Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.5f) * Vector3::Forward(),
        Quaternion::Euler(0, 45, 0) * Vector3::Forward());
}

TEST(Math, MatrixIsColumnMajorAndTrsComposes)
{
    Matrix4x4 t = Matrix4x4::Translate({ 1, 2, 3 });
    float raw[16];
    // Copying the raw memory checks the layout itself, not what the accessors report: the
    // translation sits in elements 12 to 14, the fourth column.
    std::memcpy(raw, &t, sizeof raw);
    EXPECT_EQ(raw[12], 1.0f);
    EXPECT_EQ(raw[13], 2.0f);
    EXPECT_EQ(raw[14], 3.0f);
    EXPECT_EQ(raw[15], 1.0f);
    EXPECT_EQ(t.GetColumn(3), (Vector4 { 1, 2, 3, 1 }));
    // The arguments are row, then column: row 1 of column 3 is element 1 + 3 * 4 = 13, the y
    // translation.
    EXPECT_EQ(t.Get(1, 3), 2.0f);

    Vector3 pos { 5, -2, 1 };
    Quaternion rot = Quaternion::Euler(20, 40, 60);
    Vector3 scale { 2, 3, 0.5f };
    Matrix4x4 trs = Matrix4x4::TRS(pos, rot, scale);
    Vector3 p { 1, 2, 3 };
    // A point is scaled first, then rotated, then moved.
    ExpectNear(trs.MultiplyPoint3x4(p), pos + rot * Vector3::Scale(scale, p));
    ExpectNear(trs.MultiplyPoint(p), trs.MultiplyPoint3x4(p));
    // A direction takes scale and rotation but no translation.
    ExpectNear(trs.MultiplyVector(p), rot * Vector3::Scale(scale, p));
    Matrix4x4 product = Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product.Get(i), trs.Get(i), 1e-5f);
    // The determinant is the product of the scales, 2 * 3 * 0.5 = 3; rotation and translation
    // leave it unchanged.
    EXPECT_NEAR(trs.Determinant(), 3.0f, 1e-4f);

    ExpectNearIdentity(trs * trs.Inverse());
    Matrix4x4 proj = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000.0f);
    ExpectNearIdentity(proj.Inverse() * proj);
    // A zero scale on y makes the matrix singular; its inverse comes back as the zero matrix and
    // nothing is thrown.
    EXPECT_EQ(Matrix4x4::Scale({ 1, 0, 1 }).Inverse(), Matrix4x4::Zero());
    EXPECT_TRUE(Matrix4x4::Identity().IsIdentity());
    EXPECT_EQ(trs.Transpose().Transpose(), trs);
    // The far corner of the 200 by 100 area maps to 1, 1, and z = 0, midway between -1 and 1,
    // stays 0.
    ExpectNear(Matrix4x4::Ortho(0, 200, 0, 100, -1, 1).MultiplyPoint({ 200, 100, 0 }), { 1, 1, 0 });
    EXPECT_THROW(trs.Get(16), lang::ThrownException);
    EXPECT_THROW(trs.Get(0, -1), lang::ThrownException);
}

TEST(Math, ColorConversions)
{
    struct Case {
        float channel;
        uint8_t expected;
    };
    // Channels are clamped to 0..1 and rounded: 0.5 * 255 = 127.5 gives 128, and 0.2 * 255 gives
    // 51.
    const Case cases[] = { { 0.0f, 0 }, { 1.0f, 255 }, { 0.5f, 128 }, { -1.0f, 0 }, { 2.0f, 255 }, { 0.2f, 51 } };
    for (const Case& c : cases)
        EXPECT_EQ(Color32::FromColor({ c.channel, 0, 0, 1 }).r, c.expected) << c.channel;
    EXPECT_EQ(Color32::FromColor(Color::White()), (Color32 { 255, 255, 255, 255 }));
    EXPECT_EQ((Color32 { 255, 0, 51, 255 }).ToColor(), (Color { 1.0f, 0.0f, 0.2f, 1.0f }));
    // The byte blend drops the fraction, so 127.5 gives 127 here, where FromColor gives 128 for
    // the same half.
    EXPECT_EQ(Color32::Lerp({ 0, 0, 0, 0 }, { 255, 255, 255, 255 }, 0.5f), (Color32 { 127, 127, 127, 127 }));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), (Color { 0.5f, 0.5f, 0.5f, 1.0f }));
    EXPECT_EQ(Color::Red() * Color::Gray(), (Color { 0.5f, 0, 0, 1 }));
}

TEST(Math, RectEdges)
{
    Rect r { 10, 20, 30, 40 };
    EXPECT_EQ(r.XMax(), 40.0f);
    EXPECT_EQ(r.Center(), (Vector2 { 25, 40 }));
    // The lower edges belong to the rectangle and the upper ones do not: x = 10 is inside, x = 10
    // + 30 = 40 is outside, and so is y = 20 + 40 = 60.
    EXPECT_TRUE(r.Contains({ 10, 20 }));
    EXPECT_FALSE(r.Contains({ 40, 30 }));
    EXPECT_FALSE(r.Contains({ 20, 60 }));
    EXPECT_TRUE(r.Overlaps({ 39, 59, 5, 5 }));
    // Rectangles that merely share an edge do not overlap.
    EXPECT_FALSE(r.Overlaps({ 40, 20, 5, 5 }));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), (Rect { 1, 2, 3, 4 }));
}

TEST(Math, ScalarHelpers)
{
    struct Case {
        int32_t value;
        int32_t next;
    };
    // Powers of two map to themselves and others go up, 1000 to 1024. Above 1 << 30 the next power
    // no longer fits in a signed 32-bit value and wraps to INT_MIN; -5 gives 0.
    const Case cases[] = { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 4 }, { 1000, 1024 }, { 1 << 30, 1 << 30 },
        { (1 << 30) + 1, INT_MIN }, { -5, 0 }, { INT_MIN, INT_MIN } };
    for (const Case& c : cases)
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(-64));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(12));
    // Halves go to the even neighbour: 2.5 down to 2, but 3.5 up to 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}
