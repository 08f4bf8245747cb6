/*
 * Pins the results of the baselib points, rectangles, regions and boxes against fixed values.
 * Integer coordinates wrap around at 32 bits, and conversions from float cut toward zero.
 * Rectangles leave their right and bottom edges outside, so two that only touch do not overlap,
 * while boxes count touching as overlap. The tests share no state, but some lead one object
 * through successive changes, so the order of those lines matters. Equals with an object of
 * another type is expected to throw, not to answer false.
 */
#include "baselib/geometry/Box3F.h"
#include "baselib/geometry/MatrixF.h"
#include "baselib/geometry/T3DFloatPoint.h"
#include "baselib/geometry/T4DFloatPoint.h"
#include "baselib/geometry/TFloatRectangle.h"
#include "baselib/geometry/TRectangle.h"
#include "baselib/geometry/TRectangleClass.h"
#include "baselib/geometry/TRegion.h"
#include "lang/Exception.h"
#include "lang/String.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace baselib;

TEST(GeometryPoints, IntegerPointsWrapAndDivideSafely)
{
    // Dividing by zero gives the zero point instead of trapping; other quotients cut toward zero,
    // so -7 / 2 is -3.
    EXPECT_EQ(TPoint(7, 9) / 0, TPoint(0, 0));
    EXPECT_EQ(TPoint(-7, 9) / 2, TPoint(-3, 4));
    // The true quotient 2147483648 does not fit in 32 bits, so x stays INT_MIN; the bare int
    // division would be undefined in C++.
    EXPECT_EQ(TPoint(INT_MIN, 6) / -1, TPoint(INT_MIN, -6));
    EXPECT_EQ(TPoint(INT_MAX, INT_MIN) + TPoint(1, -1), TPoint(INT_MIN, INT_MAX));
    EXPECT_EQ(TPoint(INT_MIN, 0) - TPoint(1, 0), TPoint(INT_MAX, 0));
    // 0x40000000 * 4 is 2^32, whose low 32 bits are all 0.
    EXPECT_EQ(TPoint(0x40000000, 3) * 4, TPoint(0, 12));
    EXPECT_EQ(TPoint(TFloatPoint(-1.7f, 2.9f)), TPoint(-1, 2));
    // 3e9 is above INT_MAX and NaN has no integer value. A bare cast of either is undefined in
    // C++, so the conversion must give INT_MIN by a rule of its own.
    EXPECT_EQ(TPoint(TFloatPoint(3e9f, std::nanf(""))), TPoint(INT_MIN, INT_MIN));
    const TFloatPoint widened(TPoint(-3, 5));
    EXPECT_EQ(widened.x, -3.0f);
    EXPECT_EQ(widened.y, 5.0f);
    // Different points may share a hash code, so a hashed container has to tell them apart by
    // equality.
    EXPECT_EQ(TPoint(1, 2).GetHashCode(), TPoint(3, 4).GetHashCode());
}

TEST(GeometryPoints, ThreeAndFourDimensionalPoints)
{
    // Iszero and IsZero differ by more than case: the first accepts small values, with a limit
    // between 0.005 and 0.011, while the second rejects 0.005.
    const T3DFloatPoint small(0.005f, 0.0f, 0.0f);
    EXPECT_TRUE(small.Iszero());
    EXPECT_FALSE(small.IsZero());
    EXPECT_FALSE(T3DFloatPoint(0.011f, 0.0f, 0.0f).Iszero());
    // A zero vector has no direction: Normal answers with the z axis, whereas Normalize leaves the
    // vector at zero.
    EXPECT_EQ(T3DFloatPoint().Normal(), T3DFloatPoint(0.0f, 0.0f, 1.0f));
    T3DFloatPoint zero;
    zero.Normalize();
    EXPECT_EQ(zero, T3DFloatPoint());
    EXPECT_FALSE(T3DFloatPoint(1.0f, 2.0f, 3.0f) != T3DFloatPoint(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(T3DFloatPoint(1.0f, 2.0f, 3.0f) != T3DFloatPoint(1.0f, 2.0f, 4.0f));
    // Equals allows a small difference: 0.00005 passes and 0.001 does not.
    EXPECT_TRUE(T3DFloatPoint(1.0f, 2.0f, 3.0f).Equals(T3DFloatPoint(1.00005f, 2.0f, 3.0f)));
    EXPECT_FALSE(T3DFloatPoint(1.0f, 2.0f, 3.0f).Equals(T3DFloatPoint(1.001f, 2.0f, 3.0f)));
    EXPECT_EQ(T3DFloatPoint(1.0f, 0.0f, 0.0f).Cross(T3DFloatPoint(0.0f, 1.0f, 0.0f)), T3DFloatPoint(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(T3DFloatPoint(3.0f, 4.0f, 0.0f).Length(), 5.0f);
    T3DFloatPoint p;
    // Each component is a + (b - a) * 0.25, so z is -4 + 8 * 0.25 = -2. These values are exact in
    // binary, which permits comparing without a tolerance.
    p.Interpolate(T3DFloatPoint(0.0f, 10.0f, -4.0f), T3DFloatPoint(10.0f, 20.0f, 4.0f), 0.25f);
    EXPECT_EQ(p, T3DFloatPoint(2.5f, 12.5f, -2.0f));
    // The minimum is taken per component from the p left by Interpolate: x and z come from the
    // argument, y stays 12.5. Neg below then works on this result.
    p.SetMin(T3DFloatPoint(1.0f, 20.0f, -3.0f));
    EXPECT_EQ(p, T3DFloatPoint(1.0f, 12.5f, -3.0f));
    p.Neg();
    EXPECT_EQ(p, T3DFloatPoint(-1.0f, -12.5f, 3.0f));

    const T4DFloatPoint a(1, 2, 3, 4);
    // Arithmetic on these points hands back a pointer to a new object, so the operand a must stay
    // as it was.
    const auto sum = a + a;
    EXPECT_EQ(*sum, T4DFloatPoint(2, 4, 6, 8));
    EXPECT_NE(sum.get(), &a);
    EXPECT_TRUE(T4DFloatPoint::Equal(nullptr, nullptr));
    EXPECT_FALSE(T4DFloatPoint::Equal(&a, nullptr));
    // Equality goes by value, not by address: (2, 4, 6, 8) / 2 is a separate object with the
    // numbers of a. That temporary lives until the end of the full expression, so its raw pointer
    // is valid during the call.
    EXPECT_TRUE(T4DFloatPoint::Equal(&a, (*sum / 2).get()));
    EXPECT_TRUE(a.Equals(T4DFloatPoint(1, 2, 3, 4)));
    EXPECT_THROW(a.Equals(*lang::Str(u"1,2,3,4")), lang::ThrownException);
}

TEST(GeometryRectangles, EdgesContainmentAndIntersection)
{
    const TRectangle r(0, 0, 10, 10);
    EXPECT_TRUE(r.PointInRect(TPoint(0, 0)));
    EXPECT_FALSE(r.PointInRect(TPoint(10, 5)));
    EXPECT_TRUE(r.PointInRect(TFloatPoint(9.5f, 9.5f)));
    EXPECT_TRUE(r.Contains(r));
    EXPECT_FALSE(r.Overlaps(TRectangle(10, 0, 5, 5)));
    EXPECT_TRUE(r.Overlaps(TRectangle(9, 9, 5, 5)));
    // Without common area the result keeps the larger left and top, 20 and 20, and its size is
    // held at 0 instead of going negative.
    EXPECT_EQ(TRectangle::IntersectRect(r, TRectangle(20, 20, 5, 5)), TRectangle(20, 20, 0, 0));
    EXPECT_EQ(TRectangle::intersectRect(r, TRectangle(5, 5, 10, 10)), TRectangle(5, 5, 5, 5));
    TRectangle u(0, 0, 1, 1);
    // An empty rectangle still counts in a union: its corner (5, 5) stretches the 1 by 1 rectangle
    // to 5 by 5.
    u.UnionRects(TRectangle(5, 5, 0, 0));
    EXPECT_EQ(u, TRectangle(0, 0, 5, 5));
    // Right and bottom wrap around instead of overflowing.
    EXPECT_EQ(TRectangle(INT_MAX, 0, 1, 1).Right(), INT_MIN);
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so it comes back as
    // 16777216.
    EXPECT_EQ(TRectangle(TPoint(16777217, 3), TPoint(5, -7)), TRectangle(16777216, 3, 5, -7)) << "through single";
    EXPECT_EQ(TRectangle(TPoint(INT_MAX, 0), TPoint(1, 1)).X(), INT_MIN);

    const TRectangleClass boxed(1, 2, 3, 4);
    EXPECT_TRUE(TRectangleClass::Equal(nullptr, nullptr));
    EXPECT_FALSE(TRectangleClass::Equal(&boxed, nullptr));
    EXPECT_TRUE(boxed.Equals(TRectangleClass(TRectangle(1, 2, 3, 4))));
    EXPECT_THROW(boxed.Equals(T4DFloatPoint()), lang::ThrownException);
    EXPECT_TRUE(boxed.Contains(TRectangleClass(2, 3, 1, 1)));
}

TEST(GeometryRectangles, SubtractReplacesEachRectangleByItsOutsideParts)
{
    struct Case {
        TRectangle subtract;
        std::vector<TRectangle> expected;
    };
    // The parts come in the order top, left, right, bottom. Top and bottom take the full width,
    // left and right only the height of the hole: for the first case 30 + 12 + 12 + 30 = 84, which
    // is 100 less the 16 removed.
    const Case cases[] = {
        { TRectangle(3, 3, 4, 4),
          { TRectangle(0, 0, 10, 3), TRectangle(0, 3, 3, 4), TRectangle(7, 3, 3, 4), TRectangle(0, 7, 10, 3) } },
        { TRectangle(20, 20, 5, 5), { TRectangle(0, 0, 10, 10) } },
        { TRectangle(-5, -5, 30, 30), {} },
        { TRectangle(10, 0, 5, 5), { TRectangle(0, 0, 10, 10) } },
        { TRectangle(-1, 5, 20, 20), { TRectangle(0, 0, 10, 5) } },
    };
    for (const Case& c : cases) {
        std::vector<TRectangle> list { TRectangle(0, 0, 10, 10) };
        TRectangle::SubtractRect(list, c.subtract);
        EXPECT_EQ(list, c.expected) << c.subtract.X() << "," << c.subtract.Y();
    }
    // Several entries: each is replaced in place, the untouched one stays where it was.
    std::vector<TRectangle> list { TRectangle(0, 0, 4, 4), TRectangle(100, 100, 1, 1), TRectangle(2, 0, 4, 4) };
    // The first and third entries lose everything from y = 2 down. What remains of them still
    // overlaps between x = 2 and 4, since subtracting does not merge entries.
    TRectangle::SubtractRect(list, TRectangle(0, 2, 10, 10));
    EXPECT_EQ(list, (std::vector<TRectangle> { TRectangle(0, 0, 4, 2), TRectangle(100, 100, 1, 1), TRectangle(2, 0, 4, 2) }));
}

TEST(GeometryRectangles, FloatRectangles)
{
    TFloatRectangle r(0.0f, 0.0f, 10.0f, 10.0f);
    // Unlike the integer version, this one stores its result even when it returns false: left is
    // 20 and right is 10, so the width becomes -10. Callers must look at the return value before
    // using r.
    EXPECT_FALSE(r.Intersect(TFloatRectangle(20.0f, 0.0f, 5.0f, 5.0f)));
    EXPECT_EQ(r, TFloatRectangle(20.0f, 0.0f, -10.0f, 5.0f));
    TFloatRectangle clip(0.5f, 0.5f, 10.0f, 10.0f);
    EXPECT_TRUE(clip.Intersect(TRectangle(2, 3, 4, 4)));
    EXPECT_EQ(clip, TFloatRectangle(2.0f, 3.0f, 4.0f, 4.0f));
    EXPECT_TRUE(TFloatRectangle(0.0f, 0.0f, 1.0f, 1.0f).Overlaps(TRectangle(0, 0, 1, 1)));
    EXPECT_FALSE(TFloatRectangle(0.0f, 0.0f, 1.0f, 1.0f).Overlaps(TFloatRectangle(1.0f, 0.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(TFloatRectangle(0.0f, 0.0f, 1.0f, 1.0f).PointInRect(TPoint(0, 0)));
    EXPECT_FALSE(TFloatRectangle(0.0f, 0.0f, 1.0f, 1.0f).PointInRect(TFloatPoint(1.0f, 0.5f)));
    // Each of the four fields is cut toward zero by itself, so -1.5 becomes -1 and -0.2 becomes 0.
    EXPECT_EQ(TFloatRectangle(-1.5f, 2.7f, 3.9f, -0.2f).ToRectangle(), TRectangle(-1, 2, 3, 0));
    EXPECT_FALSE(TFloatRectangle(0.0f, 0.0f, 0.0f, 1.0f).IsValid());
    EXPECT_EQ(TRectangle(1, 2, 3, 4).ToFloatRect(), TFloatRectangle(1.0f, 2.0f, 3.0f, 4.0f));
}

TEST(GeometryRegions, MergesOverlapsAndCollapsesPastTheLimit)
{
    const auto rect = [](float x, float y, float w, float h) { return TFloatRectangle(x, y, w, h); };
    struct Case {
        const char* name;
        std::vector<TFloatRectangle> added;
        std::vector<TFloatRectangle> expected;
    };
    // In the cascade case the third rectangle spans x from 1 to 5. Joined with the first it covers
    // 0 to 5, and that reaches the second, giving 0 to 6 with the larger height 2.
    const Case cases[] = {
        { "overlap merges", { rect(0, 0, 10, 10), rect(5, 5, 10, 10) }, { rect(0, 0, 15, 15) } },
        { "touching stays apart", { rect(0, 0, 10, 10), rect(10, 0, 10, 10) }, { rect(0, 0, 10, 10), rect(10, 0, 10, 10) } },
        { "same twice", { rect(0, 0, 10, 10), rect(0, 0, 10, 10) }, { rect(0, 0, 10, 10) } },
        { "empty ignored", { rect(0, 0, 0, 5) }, {} },
        // The merged rectangle swallows the one set aside after it.
        { "cascade", { rect(0, 0, 2, 2), rect(4, 0, 2, 2), rect(1, 0, 4, 1) }, { rect(0, 0, 6, 2) } },
    };
    for (const Case& c : cases) {
        TRegion region;
        for (const TFloatRectangle& r : c.added)
            region.AddRectangle(r);
        EXPECT_EQ(region.Recs(), c.expected) << c.name;
    }

    TRegion region;
    EXPECT_EQ(region.GetBounds(), TFloatRectangle());
    EXPECT_TRUE(region.IsEmpty());
    // Gaps of 10 between neighbours keep these from merging, so all ten stay separate entries.
    for (int i = 0; i < 10; ++i)
        region.AddRectangle(rect(i * 20.0f, 0, 10, 10));
    EXPECT_EQ(region.Recs().size(), 10u);
    // The eleventh entry exceeds the limit and the region shrinks to one bounding rectangle: right
    // is 180 + 10 = 190, bottom is 100 + 5 = 105.
    region.AddRectangle(rect(0, 100, 5, 5));
    EXPECT_EQ(region.Recs(), (std::vector<TFloatRectangle> { rect(0, 0, 190, 105) }));
    region.Clear();
    EXPECT_TRUE(region.IsEmpty());
}

TEST(GeometryBoxes, CornersContainmentOverlapAndTheUnionNamedIntersect)
{
    // The last argument says whether the corners are already in order: false sorts them, true
    // stores them as given, even with min above max.
    const Box3F sorted(T3DFloatPoint(1.0f, 1.0f, 1.0f), T3DFloatPoint(), false);
    EXPECT_EQ(sorted.min, T3DFloatPoint());
    EXPECT_EQ(sorted.max, T3DFloatPoint(1.0f, 1.0f, 1.0f));
    const Box3F kept(T3DFloatPoint(1.0f, 1.0f, 1.0f), T3DFloatPoint(), true);
    EXPECT_EQ(kept.min, T3DFloatPoint(1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(kept.IsValidBox());

    const Box3F unit(0, 0, 0, 1, 1, 1);
    // A point on the max side is outside and one on the min side is inside, yet a box contains
    // itself and overlaps another that shares just a corner.
    EXPECT_FALSE(unit.IsContained(T3DFloatPoint(1.0f, 0.5f, 0.5f)));
    EXPECT_TRUE(unit.IsContained(T3DFloatPoint(0.0f, 0.5f, 0.5f)));
    EXPECT_TRUE(unit.IsContained(unit));
    EXPECT_TRUE(unit.IsOverlapped(Box3F(1, 1, 1, 2, 2, 2)));
    EXPECT_FALSE(unit.IsOverlapped(Box3F(1.5f, 0, 0, 2, 1, 1)));

    Box3F grown(0, 0, 0, 1, 1, 1);
    // Intersect widens the box to cover both: min takes the smaller and max the larger of each
    // component, so the result runs from (0, -1, 0) to (3, 1, 1).
    grown.Intersect(Box3F(2, -1, 0.5f, 3, 0.5f, 0.7f));
    EXPECT_EQ(grown.min, T3DFloatPoint(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(grown.max, T3DFloatPoint(3.0f, 1.0f, 1.0f));
    T3DFloatPoint center;
    grown.GetCenter(center);
    EXPECT_EQ(center, T3DFloatPoint(1.5f, 0.0f, 0.5f));
    // Each component is clamped to the box separately: -1 rises to 0, 0.5 stays, 7 drops to 1.
    EXPECT_EQ(unit.GetClosestPoint(T3DFloatPoint(-1.0f, 0.5f, 7.0f)), T3DFloatPoint(0.0f, 0.5f, 1.0f));
    EXPECT_EQ(grown.Len_x(), 3);

    EXPECT_THROW(unit.CollideLine(T3DFloatPoint(), T3DFloatPoint()), lang::ThrownException);
    EXPECT_THROW(unit.CollideOrientedBox(T3DFloatPoint(), MatrixF(true)), lang::ThrownException);
}
