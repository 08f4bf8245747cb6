/*
 * Tests the 4 by 4 float matrix, the 2 by 3 plane matrix and the static stack that accumulates
 * plane matrices. Small cases with exact numbers fix the conventions: element order,
 * multiplication order, units and direction of angles, and what null or degenerate input gives.
 * Random cases are written as text lines to a Python script that computes the same results in
 * double precision, and its output is read back and compared in the same order. The Python
 * comparisons are skipped when no interpreter is available, while the checks made before that
 * point still count.
 */
#include "GeometryPython.h"

#include "baselib/Maths.h"
#include "baselib/geometry/MatrixF.h"
#include "baselib/geometry/T2DMatrix.h"
#include "baselib/geometry/T2DMatrixManager.h"
#include "lang/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <sstream>

using namespace baselib;

namespace {

// A quarter turn in radians, as the angle constructor of MatrixF and the stack's Push take it;
// MatrixF::Rotate takes degrees.
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

void ExpectNear(T3DFloatPoint actual, T3DFloatPoint expected, float tolerance = 1e-6f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Expected values run row by row: 0, 1, 3 and 4 are the linear part, 2 and 5 the translation.
void ExpectElements(const T2DMatrix& matrix, std::array<float, 6> expected, float tolerance = 1e-6f)
{
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(matrix.m[i / 3][i % 3], expected[i], tolerance) << "element " << i;
}

std::string Numbers(std::span<const float> values)
{
    std::ostringstream out;
    // Nine significant digits are enough to restore a float exactly, so Python works on the same
    // inputs.
    out.precision(9);
    for (float v : values)
        out << v << ' ';
    return out.str();
}

std::vector<double> ReadNumbers(const std::string& text)
{
    std::istringstream in(text);
    std::vector<double> values;
    // Stops at the first text that is not a number, so broken script output shows up in the
    // callers' size checks.
    for (double v; in >> v;)
        values.push_back(v);
    return values;
}

} // namespace

TEST(GeometryMatrixF, ConstructionTranslationAndPointProducts)
{
    // The column comes first and rows are stored one after another: 1 * 4 + 3 = 7. The translation
    // therefore sits at 3, 7 and 11.
    EXPECT_EQ(MatrixF::idx(3, 1), 7);
    EXPECT_EQ(MatrixF(false).m, (std::array<float, 16> {}));
    const MatrixF identity(true);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(identity.m[i], i % 5 == 0 ? 1.0f : 0.0f);

    const MatrixF moved = identity.Translate(1, 2, 3);
    EXPECT_EQ(moved.m[3], 1);
    EXPECT_EQ(moved.m[7], 2);
    EXPECT_EQ(moved.m[11], 3);
    EXPECT_EQ(identity, MatrixF(true)) << "Translate gives a new matrix";
    T3DFloatPoint p;
    moved.MulP(p);
    EXPECT_EQ(p, T3DFloatPoint(1.0f, 2.0f, 3.0f));
    T3DFloatPoint v;
    // MulV treats its argument as a direction and ignores the translation, so zero stays zero
    // where MulP gave (1, 2, 3).
    moved.MulV(v);
    EXPECT_EQ(v, T3DFloatPoint());
    EXPECT_EQ(moved.GetPosition(), T3DFloatPoint(1.0f, 2.0f, 3.0f));

    // Copies are independent; modifying operations return the matrix they changed.
    MatrixF copy(moved);
    EXPECT_EQ(&copy.Identity(), &copy);
    EXPECT_NE(copy, moved);
    auto q = lang::MakeRef<T4DFloatPoint>(0.0f, 0.0f, 0.0f, 1.0f);
    // Holding the old point keeps its memory in use, so a different reference proves that Mul made
    // a new object.
    const auto before = q;
    moved.Mul(q);
    EXPECT_NE(q, before) << "a new 4D point";
    EXPECT_EQ(*q, T4DFloatPoint(1.0f, 2.0f, 3.0f, 1.0f));
    // Columns run from 0 to 3.
    EXPECT_THROW({ T3DFloatPoint c; moved.GetColumn(4, c); }, lang::ThrownException);
}

TEST(GeometryMatrixF, RotationsAndProjections)
{
    const MatrixF identity(true);
    T3DFloatPoint p(1.0f, 0.0f, 0.0f);
    // Positive degrees about z turn the x axis towards the y axis.
    identity.Rotate(90, 0, 0, 1).MulP(p);
    ExpectNear(p, { 0.0f, 1.0f, 0.0f });
    const MatrixF translated = identity.Translate(4, 5, 6);
    // An axis of length zero has no direction; the matrix comes back unchanged instead of being
    // divided by zero.
    EXPECT_EQ(translated.Rotate(90, 0, 0, 0), translated);

    EXPECT_EQ(MatrixF(T3DFloatPoint()), identity);
    // Row 0 becomes (0, 1, 0, 0), while Rotate by 90 about z has -1 in that place: for the same
    // sign the two forms turn in opposite directions.
    const MatrixF aboutZ(T3DFloatPoint(0.0f, 0.0f, kHalfPi));
    T4DFloatPoint row;
    aboutZ.GetRow(0, row);
    EXPECT_NEAR(row.x, 0, 1e-6);
    EXPECT_NEAR(row.y, 1, 1e-6);
    EXPECT_EQ(row.z, 0);
    EXPECT_EQ(row.w, 0);

    // The general form equals the single-axis forms composed as Y x X x Z.
    const T3DFloatPoint e(0.3f, -0.7f, 1.1f);
    MatrixF composed(T3DFloatPoint(0.0f, e.y, 0.0f));
    // Mul multiplies on the right, so a point is turned about z first, then x, then y.
    composed.Mul(MatrixF(T3DFloatPoint(e.x, 0.0f, 0.0f))).Mul(MatrixF(T3DFloatPoint(0.0f, 0.0f, e.z)));
    const MatrixF general(e, T3DFloatPoint(7.0f, 8.0f, 9.0f));
    for (int i = 0; i < 16; ++i) {
        // These hold the position given to the general form; the composed matrix has zeros there.
        if (i == 3 || i == 7 || i == 11)
            continue;
        EXPECT_NEAR(general.m[i], composed.m[i], 1e-6) << i;
    }
    EXPECT_EQ(general.GetPosition(), T3DFloatPoint(7.0f, 8.0f, 9.0f));

    // Bottom is 600 and top is 0, so y grows downwards: the origin maps to the upper left (-1, 1)
    // and (800, 600) to the lower right (1, -1).
    const MatrixF ortho = MatrixF::Ortho(0, 800, 600, 0, -1, 1);
    T3DFloatPoint corner;
    ortho.MulP(corner);
    ExpectNear(corner, { -1.0f, 1.0f, 0.0f });
    corner = { 800.0f, 600.0f, 0.0f };
    ortho.MulP(corner);
    ExpectNear(corner, { 1.0f, -1.0f, 0.0f });
    // Left equals right, so the width to divide by is zero and the identity is returned.
    EXPECT_EQ(MatrixF::Ortho(0, 0, 0, 1, 0, 1), identity);

    EXPECT_EQ(translated.Mul2D(nullptr, false), translated);
    T2DMatrix shift;
    shift.Concatenate_translation(5, 7);
    // With true the plane matrix's y is negated, turning the shift of 7 into -7; with false it is
    // taken as it stands.
    EXPECT_EQ(identity.Mul2D(&shift, true), identity.Translate(5, -7, 0));
    EXPECT_EQ(identity.Mul2D(&shift, false), identity.Translate(5, 7, 0));
}

TEST(GeometryMatrixF, TransposeScaleAndHostMatrix)
{
    MatrixF a(false);
    // Sixteen different values, so that an element landing in the wrong place shows.
    for (int i = 0; i < 16; ++i)
        a.m[i] = static_cast<float>(i);
    std::array<float, 16> t;
    a.TransposeTo(t);
    MatrixF b(a);
    b.Transpose();
    EXPECT_EQ(b.m, t);
    EXPECT_EQ(b.m[MatrixF::idx(1, 0)], a.m[MatrixF::idx(0, 1)]);

    MatrixF s = MatrixF(true).Translate(1, 1, 1).Scale(2, 3, 4);
    EXPECT_EQ(s.m[0], 2);
    EXPECT_EQ(s.m[5], 3);
    EXPECT_EQ(s.m[10], 4);
    // Scaling acts before the translation; the other order would have doubled this 1 to 2.
    EXPECT_EQ(s.m[3], 1) << "translation column untouched";
    MatrixF inPlace = MatrixF(true).Translate(1, 1, 1);
    EXPECT_EQ(inPlace.Scale(T3DFloatPoint(2.0f, 3.0f, 4.0f)), s);

    const platform::Matrix4x4 host = a.ToHostMatrix();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(host.Get(row, col), a.m[MatrixF::idx(col, row)]);
}

TEST(GeometryMatrixF, ProductsAndRotationsMatchPython)
{
    std::mt19937 rng(20261226);
    std::uniform_real_distribution<float> value(-10.0f, 10.0f);
    std::string input;
    std::vector<MatrixF> products;
    std::vector<MatrixF> rotations;
    for (int n = 0; n < 200; ++n) {
        MatrixF a(false), b(false);
        for (float& v : a.m) v = value(rng);
        for (float& v : b.m) v = value(rng);
        // Angles range from -360 to 360 degrees, and the axis is not of unit length, so Rotate has
        // to normalise it as the script does.
        const float angle = value(rng) * 36, x = value(rng), y = value(rng), z = value(rng);
        input += Numbers(a.m) + Numbers(b.m) + Numbers(std::array { angle, x, y, z }) + "\n";
        products.push_back(MatrixF(a).Mul(b));
        std::array<float, 16> viaMaths;
        // The free function must agree bit for bit with Mul, not just within a tolerance.
        Maths::m_matF_x_matF(a.m, b.m, viaMaths);
        EXPECT_EQ(viaMaths, products.back().m);
        rotations.push_back(MatrixF(true).Rotate(angle, x, y, z));
    }
    // Products in double; rotations through a unit quaternion, independent of our formula.
    const char* script = R"(
import sys, math
for line in sys.stdin:
    v = [float(t) for t in line.split()]
    a, b, (ang, x, y, z) = v[0:16], v[16:32], v[32:36]
    prod = [sum(a[r*4+k] * b[k*4+c] for k in range(4)) for r in range(4) for c in range(4)]
    l = math.sqrt(x*x + y*y + z*z); h = math.radians(ang) / 2
    w, i, j, k = math.cos(h), x / l * math.sin(h), y / l * math.sin(h), z / l * math.sin(h)
    rot = [1-2*(j*j+k*k), 2*(i*j-k*w), 2*(i*k+j*w), 0, 2*(i*j+k*w), 1-2*(i*i+k*k), 2*(j*k-i*w), 0,
           2*(i*k-j*w), 2*(j*k+i*w), 1-2*(i*i+j*j), 0, 0, 0, 0, 1]
    print(' '.join(repr(t) for t in prod + rot))
)";
    const auto output = geometrytest::RunPython(script, input);
    if (!output)
        GTEST_SKIP() << "python3 is not installed";
    const std::vector<double> expected = ReadNumbers(*output);
    // Each output line carries 16 product elements followed by 16 rotation elements.
    ASSERT_EQ(expected.size(), products.size() * 32);
    for (size_t n = 0; n < products.size(); ++n) {
        for (int i = 0; i < 16; ++i) {
            // Products can reach 4 * 10 * 10 = 400, where neighbouring floats are about 3e-5
            // apart; rotation elements stay within 1 and allow a tighter bound.
            EXPECT_NEAR(products[n].m[i], expected[n * 32 + i], 1e-4) << "product " << n << " element " << i;
            EXPECT_NEAR(rotations[n].m[i], expected[n * 32 + 16 + i], 2e-5) << "rotation " << n << " element " << i;
        }
    }
}

TEST(GeometryT2DMatrix, ScaleRotationAndDeterminant)
{
    T2DMatrix identity;
    EXPECT_EQ(identity.GetRotation(), 0);
    EXPECT_TRUE(identity.isIdentity);

    T2DMatrix m;
    m.SetScaleAndRotation(2, 3, 0);
    EXPECT_FALSE(m.isIdentity);
    const TFloatPoint p = m.Transform(TPoint(1, 1));
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, 3);
    EXPECT_EQ(m.GetXScale(), 2);
    EXPECT_EQ(m.GetYScale(), 3);
    EXPECT_EQ(m.GetRotation(), 0);
    EXPECT_FALSE(m.HasRotation());

    m.SetScaleAndRotation(1, 1, 0.5f);
    EXPECT_FLOAT_EQ(m.GetRotation(), 0.5f);
    EXPECT_TRUE(m.HasRotation());

    // A mirror in x could also be read as a half turn with a negative y scale; the getters must
    // report the sign on x.
    m.SetScaleAndRotation(-2, 1, 0);
    EXPECT_EQ(m.GetXScale(), -2);
    EXPECT_EQ(m.GetYScale(), 1);
    EXPECT_TRUE(m.DoesFlip());

    double x = 1, y = 1;
    identity.Transform(x, y);
    EXPECT_EQ(x, 1);
    m.Transform(x, y);
    EXPECT_EQ(x, -2);
    EXPECT_EQ(y, 1);
}

TEST(GeometryT2DMatrix, TriangleRectangleAndInverse)
{
    // The first three points are the source triangle, the last three their targets. In the general
    // case the step from (0, 0) to (1, 0) becomes 2 wide and the step up to (1, 1) becomes 3 high,
    // hence scales 2 and 3 with offset (10, 20).
    struct Case {
        const char* name;
        std::array<TFloatPoint, 6> points;
        std::array<float, 6> expected;
    };
    const Case cases[] = {
        { "general", { { { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 1.0f, 1.0f }, { 10.0f, 20.0f }, { 12.0f, 20.0f }, { 12.0f, 23.0f } } },
          { 2, 0, 10, 0, 3, 20 } },
        { "onto itself", { { { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 1.0f, 1.0f }, { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 1.0f, 1.0f } } },
          { 1, 0, 0, 0, 1, 0 } },
        // One edge vertical, one horizontal: all three points are mapped.
        { "right angle", { { { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 0.0f, 1.0f }, { 10.0f, 20.0f }, { 12.0f, 20.0f }, { 10.0f, 23.0f } } },
          { 2, 0, 10, 0, 3, 20 } },
        { "vertical first", { { { 1.0f, 1.0f }, { 1.0f, 3.0f }, { 4.0f, 1.0f }, { 0.0f, 0.0f }, { 0.0f, 4.0f }, { 3.0f, 0.0f } } },
          { 1, 0, -1, 0, 2, -2 } },
    };
    for (const Case& c : cases) {
        T2DMatrix m;
        const auto& s = c.points;
        m.SetTriangleTransform(s[0], s[1], s[2], s[3], s[4], s[5]);
        SCOPED_TRACE(c.name);
        // Holds even for the triangle mapped onto itself: a false flag does not mean that the
        // elements differ from the identity.
        EXPECT_FALSE(m.isIdentity);
        ExpectElements(m, c.expected);
        for (int i = 0; i < 3; ++i) {
            const TFloatPoint mapped = m.Transform(s[i]);
            EXPECT_NEAR(mapped.x, s[i + 3].x, 1e-5);
            EXPECT_NEAR(mapped.y, s[i + 3].y, 1e-5);
        }
    }

    T2DMatrix r;
    r.SetRectangleTransform(TFloatRectangle(0.0f, 0.0f, 10.0f, 10.0f), TFloatRectangle(5.0f, 5.0f, 20.0f, 20.0f));
    ExpectElements(r, { 2, 0, 10, 0, 2, 10 });
    // A source of zero width gives no scale, so the earlier contents are replaced by the identity,
    // flag included.
    r.SetRectangleTransform(TFloatRectangle(0.0f, 0.0f, 0.0f, 10.0f), TFloatRectangle(5.0f, 5.0f, 20.0f, 20.0f));
    EXPECT_TRUE(r.isIdentity);
    ExpectElements(r, { 1, 0, 0, 0, 1, 0 });

    T2DMatrix source, inverse;
    const float regular[] = { 2, 0, 10, 0, 4, 8 };
    source.SetMatrix(regular);
    // Scales 2 and 4 invert to 0.5 and 0.25, and the offsets become -10 * 0.5 = -5 and -8 * 0.25 =
    // -2.
    EXPECT_TRUE(inverse.SetInverse(source));
    ExpectElements(inverse, { 0.5f, 0, -5, 0, 0.25f, -2 });
    EXPECT_TRUE(source.SetInverse(source)) << "in place";
    ExpectElements(source, { 0.5f, 0, -5, 0, 0.25f, -2 });
    const float singular[] = { 0, 0, 3, 0, 0, 4 };
    source.SetMatrix(singular);
    // The linear part has determinant 0. The result is false, yet the target is still written: an
    // identity linear part with the offsets negated.
    EXPECT_FALSE(inverse.SetInverse(source));
    ExpectElements(inverse, { 1, 0, -3, 0, 1, -4 });

    const float shortRow[] = { 1, 2 };
    EXPECT_THROW(source.SetMatrix(shortRow), lang::ThrownException);
    // An empty span leaves the matrix alone, unlike a short one, which throws; the elements of the
    // singular matrix are still there.
    source.SetMatrix(std::span<const float>());
    ExpectElements(source, { 0, 0, 3, 0, 0, 4 });
    EXPECT_TRUE(T2DMatrix::SimpleEqual(nullptr, nullptr));
    EXPECT_FALSE(T2DMatrix::SimpleEqual(&source, nullptr));
    T2DMatrix same(source);
    same.isIdentity = true;
    EXPECT_TRUE(T2DMatrix::SimpleEqual(&source, &same)) << "the flag is not compared";
}

TEST(GeometryT2DMatrix, InverseAndConcatenationMatchPython)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> value(-5.0f, 5.0f);
    std::string input;
    std::vector<T2DMatrix> inverses, products;
    for (int n = 0; n < 200; ++n) {
        std::array<float, 6> a, b;
        for (float& v : a) v = value(rng);
        for (float& v : b) v = value(rng);
        T2DMatrix ma, mb;
        ma.SetMatrix(a);
        mb.SetMatrix(b);
        // Dividing by a small determinant would magnify rounding errors. A skipped pair is not
        // written to the input either, so line n always belongs to inverses[n].
        if (std::fabs(ma.GetDeterminant()) < 0.5f)
            continue;
        T2DMatrix inv;
        inv.SetInverse(ma);
        inverses.push_back(inv);
        // Changes ma itself, so its inverse has to be taken first. The other matrix goes on the
        // right and acts first on a point.
        ma.Concatenate(&mb);
        products.push_back(ma);
        input += Numbers(a) + Numbers(b) + "\n";
    }
    const char* script = R"(
import sys
for line in sys.stdin:
    a00, a01, a02, a10, a11, a12, b00, b01, b02, b10, b11, b12 = [float(t) for t in line.split()]
    d = a00 * a11 - a10 * a01
    inv = [a11 / d, -a01 / d, 0, -a10 / d, a00 / d, 0]
    inv[2] = -(inv[0] * a02 + inv[1] * a12); inv[5] = -(inv[3] * a02 + inv[4] * a12)
    cat = [a00*b00 + a01*b10, a00*b01 + a01*b11, a00*b02 + a01*b12 + a02,
           a10*b00 + a11*b10, a10*b01 + a11*b11, a10*b02 + a11*b12 + a12]
    print(' '.join(repr(t) for t in inv + cat))
)";
    const auto output = geometrytest::RunPython(script, input);
    if (!output)
        GTEST_SKIP() << "python3 is not installed";
    const std::vector<double> expected = ReadNumbers(*output);
    ASSERT_EQ(expected.size(), inverses.size() * 12);
    for (size_t n = 0; n < inverses.size(); ++n) {
        for (int i = 0; i < 6; ++i) {
            const double inv = expected[n * 12 + i], cat = expected[n * 12 + 6 + i];
            // The bound grows with the value: an expected 99 may be off by 0.001, an expected 0 by
            // 0.00001.
            EXPECT_NEAR(inverses[n].m[i / 3][i % 3], inv, 1e-5 * (1 + std::fabs(inv))) << n << ":" << i;
            EXPECT_NEAR(products[n].m[i / 3][i % 3], cat, 1e-5 * (1 + std::fabs(cat))) << n << ":" << i;
        }
    }
}

TEST(GeometryT2DMatrixManager, StackAccumulatesAndPoolsMatrices)
{
    // The stack and the pool are static, so the test starts from a cleared state.
    T2DMatrixManager::Clear();
    EXPECT_FALSE(T2DMatrixManager::IsActivated());
    // Popping an empty stack is allowed and leaves it empty.
    T2DMatrixManager::Pop();
    EXPECT_EQ(T2DMatrixManager::GetTop(), nullptr);

    T2DMatrix a, b;
    a.Concatenate_translation(10, 0);
    b.SetScaleAndRotation(2, 2, 0);
    T2DMatrixManager::Push(&a);
    T2DMatrixManager::Push(&b);
    EXPECT_EQ(T2DMatrixManager::NbMatrices(), 2);
    // The top holds the product of both pushes: (1, 1) is first doubled to (2, 2), then shifted by
    // 10 to (12, 2).
    const TFloatPoint p = T2DMatrixManager::GetTop()->Transform(TFloatPoint(1.0f, 1.0f));
    EXPECT_EQ(p.x, 12) << "A(B(p))";
    EXPECT_EQ(p.y, 2);

    const auto top = T2DMatrixManager::GetTop();
    const size_t pooled = T2DMatrixManager::PoolSize();
    T2DMatrixManager::Pop();
    EXPECT_EQ(T2DMatrixManager::PoolSize(), pooled + 1);
    // Only the shift is left after the pop: 1 + 10 = 11.
    EXPECT_EQ(T2DMatrixManager::GetTop()->Transform(TFloatPoint(1.0f, 1.0f)).x, 11);
    // The popped matrix comes back, reset, from the next Dequeue once the older ones are used.
    lang::Ref<T2DMatrix> reused;
    // One round more than the earlier pool size, because the popped matrix joined the end of the
    // queue.
    for (size_t i = 0; i <= pooled; ++i)
        reused = T2DMatrixManager::Dequeue();
    EXPECT_EQ(reused, top);
    EXPECT_TRUE(reused->isIdentity);
    // Dispose puts the matrix back into the pool, which the loop had emptied, hence a size of 1.
    reused->Dispose();
    EXPECT_EQ(T2DMatrixManager::PoolSize(), 1u);

    T2DMatrixManager::Clear();
    EXPECT_FALSE(T2DMatrixManager::IsActivated());
    // Turns about the point (10, 10), which must stay fixed, while its right-hand neighbour (11,
    // 10) moves to (10, 11).
    T2DMatrixManager::Push(10, 10, kHalfPi, 1, 1);
    const auto pivot = T2DMatrixManager::GetTop();
    const TFloatPoint fixed = pivot->Transform(TFloatPoint(10.0f, 10.0f));
    const TFloatPoint turned = pivot->Transform(TFloatPoint(11.0f, 10.0f));
    EXPECT_NEAR(fixed.x, 10, 1e-5);
    EXPECT_NEAR(fixed.y, 10, 1e-5);
    EXPECT_NEAR(turned.x, 10, 1e-5);
    EXPECT_NEAR(turned.y, 11, 1e-5);
    T2DMatrixManager::Clear();
}
