/*
 * Tests the subdivision tools of MeshHelper on small meshes, by hand-computed values and by a
 * python model of the four-way and nine-way passes. Subdivide maps a level to a series of passes,
 * and SubdivideRecursive repeats until triangles fall under an area and an edge limit, or refuses
 * and leaves the mesh alone. The helper works in place and keeps its working lists, result flag
 * and triangle cap in static members, so tests use fresh meshes or copies and put a changed cap
 * back.
 */
#include "tests/worldfiles_mesh/MeshTestSupport.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "worldfiles/mesh/MeshHelper.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>

using namespace mesh_tests;
using worldfiles::MeshHelper;

namespace {

// Two triangles sharing the edge (1, 2), walked in opposite directions.
lang::Ref<platform::Mesh> Quad()
{
    // Each triangle has area 2, which gives the total of 4 used below. The opposite walk matters
    // because an edge key that ignored direction (2, 1) against (1, 2) would make the shared
    // midpoint twice.
    return MakeMesh({ { 0, 0, 0 }, { 2, 0, 0 }, { 0, 2, 0 }, { 2, 2, 0 } }, { 0, 1, 2, 2, 1, 3 });
}

// An independent model of both passes: midpoints shared through either direction of an edge,
// third-points shared through the same direction only, centres never shared.
const char* kSubdivideModel = R"PY(
import sys
def sub4(V, T):
    V = list(V); out = []; keys = {}
    def mid(p, q):
        if (q, p) in keys: return keys[(q, p)]
        if (p, q) in keys: return keys[(p, q)]
        keys[(p, q)] = len(V); V.append(tuple((V[p][k] + V[q][k]) / 2 for k in range(3))); return keys[(p, q)]
    for (i1, i2, i3) in T:
        a = mid(i1, i2); b = mid(i2, i3); c = mid(i3, i1)
        out += [(i1, a, c), (i2, b, a), (i3, c, b), (a, b, c)]
    return V, out
def sub9(V, T):
    V = list(V); out = []; keys = {}
    def pt(p, q, r):
        edge = r == p or r == q
        if edge and (p, q) in keys: return keys[(p, q)]
        n = len(V); V.append(tuple((V[p][k] + V[q][k] + V[r][k]) / 3 for k in range(3)))
        if edge: keys[(p, q)] = n
        return n
    for (i1, i2, i3) in T:
        a1 = pt(i1, i2, i1); a2 = pt(i2, i1, i2); b1 = pt(i2, i3, i2); b2 = pt(i3, i2, i3)
        c1 = pt(i3, i1, i3); c2 = pt(i1, i3, i1); d = pt(i1, i2, i3)
        out += [(i1, a1, c2), (i2, b1, a2), (i3, c1, b2), (d, a1, a2), (d, b1, b2), (d, c1, c2), (d, c2, a1), (d, a2, b1), (d, b2, c1)]
    return V, out
def area(V, T):
    s = 0.0
    for (a, b, c) in T:
        u = [V[b][k] - V[a][k] for k in range(3)]; w = [V[c][k] - V[a][k] for k in range(3)]
        x = (u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0])
        s += 0.5 * (x[0] ** 2 + x[1] ** 2 + x[2] ** 2) ** 0.5
    return s
for passes in PASSES:
    W, U = V, T
    for p in passes: W, U = (sub9 if p == 9 else sub4)(W, U)
    print(len(W), len(U), area(W, U))
)PY";

} // namespace

TEST_F(MeshTest, SubdivisionLevelsAgreeWithAnIndependentModel)
{
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 missing";
    const auto source = Quad();
    // Each list in PASSES prints one row of vertex count, triangle count and area, hence 9
    // numbers. From 2 triangles the rows reach 2 * 4 = 8, 2 * 9 * 4 = 72 and 2 * 4 * 4 * 4 = 128
    // triangles.
    const auto model = Python(PyMesh(*source) + "PASSES = [[4], [9, 4], [4, 4, 4]]\n" + kSubdivideModel);
    ASSERT_EQ(model.size(), 9u);
    const struct {
        int32_t level;
        int row;
    } cases[] = { { 2, 0 }, { 6, 1 }, { 5, 1 }, { 7, 2 } };
    // Levels 5 and 6 both point at row 1: level 5 is expected to run the same nine-way and
    // four-way passes as level 6. Level 7 likewise gives three four-way passes.
    for (const auto& c : cases) {
        // Subdivide changes the mesh it is given, so each level starts from its own copy of the
        // source.
        auto mesh = MeshHelper::DuplicateMesh(source);
        MeshHelper::Subdivide(mesh, c.level, 0, 0);
        EXPECT_TRUE(MeshHelper::madeANewTriangle);
        EXPECT_EQ(mesh->vertexCount(), model[size_t(c.row * 3)]) << c.level;
        EXPECT_EQ(mesh->GetTriangles().size() / 3, model[size_t(c.row * 3 + 1)]) << c.level;
        EXPECT_NEAR(TotalArea(*mesh), model[size_t(c.row * 3 + 2)], 1e-4) << c.level;
        // Splitting a flat mesh must not change its area. The fixed 4.0 catches lost or
        // overlapping triangles without relying on the model.
        EXPECT_NEAR(TotalArea(*mesh), 4.0, 1e-4) << c.level;
        // The working lists are static, so anything left in them would outlive this call.
        EXPECT_TRUE(MeshHelper::vertices.empty() && MeshHelper::indices.empty());
    }
    // Level 2 quadruples and level 6 multiplies by 36.
    auto two = MeshHelper::DuplicateMesh(source);
    MeshHelper::Subdivide(two, 2, 0, 0);
    EXPECT_EQ(two->GetTriangles().size(), 2u * 4 * 3);
    auto six = MeshHelper::DuplicateMesh(source);
    MeshHelper::Subdivide(six, 6, 0, 0);
    EXPECT_EQ(six->GetTriangles().size(), 2u * 36 * 3);
}

TEST_F(MeshTest, LevelsBelowTwoChangeNothingAndSharedEdgesShareTheirVertex)
{
    for (int32_t level : { -1, 0, 1 }) {
        auto mesh = Quad();
        MeshHelper::Subdivide(mesh, level, 0, 0);
        // The flag is static too: it has to read false here even when an earlier run left it true.
        EXPECT_FALSE(MeshHelper::madeANewTriangle);
        EXPECT_EQ(mesh->vertexCount(), 4);
        EXPECT_EQ(mesh->GetTriangles(), (std::vector<int32_t> { 0, 1, 2, 2, 1, 3 }));
    }
    auto mesh = Quad();
    MeshHelper::Subdivide4(mesh, 0, 0);
    // 4 corners + 5 distinct edge midpoints: the shared edge's midpoint is made once.
    EXPECT_EQ(mesh->vertexCount(), 9);
    const auto t = mesh->GetTriangles();
    // The first 12 indices are the four children of triangle one, the next 12 those of triangle
    // two. Sets serve here because set_intersection needs sorted input.
    const std::set<int32_t> first(t.begin(), t.begin() + 12), second(t.begin() + 12, t.end());
    std::vector<int32_t> shared;
    std::set_intersection(first.begin(), first.end(), second.begin(), second.end(), std::back_inserter(shared));
    // Vertices 1 and 2 and the midpoint of their edge at (1, 1, 0).
    ASSERT_EQ(shared.size(), 3u);
    // New vertices are appended after the four corners, so the midpoint has the highest index and
    // comes last in the sorted result.
    EXPECT_EQ(mesh->vertices()[size_t(shared[2])], (Vector3 { 1, 1, 0 }));
}

TEST_F(MeshTest, EligibilityFollowsAreaThenEdgeLength)
{
    // Area 0.4 with a longest edge of about 1.5.
    const std::vector<Vector3> small { { 0, 0, 0 }, { 1.5f, 0, 0 }, { 0, 0.5333333f, 0 } };
    const struct {
        float areaMin, distanceMin;
        bool split;
    } cases[] = { { 1.0f, 0.0f, false }, { 1.0f, 1.0f, true }, { 1.0f, 2.0f, false }, { 0.0f, 0.0f, true }, { 0.3f, 0.0f, true }, { 0.39f, 0.0f, true } };
    // With areaMin 1 the area of 0.4 does not qualify, so the edge decides: the longest one is
    // over 1 but under 2, and distanceMin 0 switches the edge test off. Once areaMin is at most
    // 0.39 the area alone is enough. A split leaves 4 * 3 = 12 indices.
    for (const auto& c : cases) {
        auto mesh = MakeMesh(small, { 0, 1, 2 });
        MeshHelper::Subdivide(mesh, 2, c.areaMin, c.distanceMin);
        EXPECT_EQ(MeshHelper::madeANewTriangle, c.split) << c.areaMin << " " << c.distanceMin;
        EXPECT_EQ(mesh->GetTriangles().size(), c.split ? 12u : 3u) << c.areaMin << " " << c.distanceMin;
    }
}

TEST_F(MeshTest, AttributesAreAveragedAndNormalised)
{
    auto mesh = MakeMesh({ { 0, 0, 0 }, { 2, 0, 0 }, { 0, 2, 0 } }, { 0, 1, 2 });
    const Vector3 n[] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
    mesh->SetNormals(n);
    const Vector2 uv[] = { { 0, 0 }, { 1, 0 }, { 0, 1 } };
    mesh->SetUVs(uv);
    mesh->SetUV2s(uv);
    const platform::Color col[] = { { 1, 0, 0, 1 }, { 0, 1, 0, 1 }, { 0, 0, 1, 1 } };
    mesh->SetColors(col);
    MeshHelper::Subdivide9(mesh, 0, 0);
    // 3 corners, 2 third-points on each of 3 edges and 1 centre make 10.
    ASSERT_EQ(mesh->vertexCount(), 10);
    // The first new vertex is the third-point of (0, 1) near 0; the last is the centre.
    EXPECT_TRUE(Vector3::ApproxEquals(mesh->vertices()[3], { 2.0f / 3, 0, 0 }));
    // The third-point weighs its near corner twice: (2 * (1, 0, 0) + (0, 1, 0)) / 3 points along
    // (2, 1, 0) but is shorter than 1, so it must be normalised. Positions, colours and texture
    // coordinates take the same weights without that step.
    EXPECT_TRUE(Vector3::ApproxEquals(mesh->normals()[3], Vector3 { 2, 1, 0 }.Normalized()));
    EXPECT_NEAR(mesh->uv()[3].x, 1.0f / 3, 1e-6);
    EXPECT_NEAR(mesh->uv2()[3].x, 1.0f / 3, 1e-6);
    EXPECT_NEAR(mesh->colors()[3].r, 2.0f / 3, 1e-6);
    EXPECT_TRUE(Vector3::ApproxEquals(mesh->vertices()[9], { 2.0f / 3, 2.0f / 3, 0 }));
    EXPECT_TRUE(Vector3::ApproxEquals(mesh->normals()[9], Vector3 { 1, 1, 1 }.Normalized()));
}

TEST_F(MeshTest, RecursiveSubdivisionStopsAtTheThresholdAndRefusesEndlessOnes)
{
    auto mesh = MakeMesh({ { 0, 0, 0 }, { 4, 0, 0 }, { 0, 4, 0 } }, { 0, 1, 2 });
    MeshHelper::SubdivideRecursive(mesh, 1.0f, 1.0f);
    const auto t = mesh->GetTriangles();
    const auto& v = mesh->vertices();
    for (size_t i = 0; i < t.size(); i += 3) {
        const Vector3 a = v[size_t(t[i])], b = v[size_t(t[i + 1])], c = v[size_t(t[i + 2])];
        // The area limit is strict and the edge limit is not: a triangle of area exactly 1 is
        // split again, while an edge of exactly 1 may stay.
        EXPECT_LT(0.5f * Vector3::Cross(b - a, c - a).Magnitude(), 1.0f);
        EXPECT_LE(std::max({ Vector3::Distance(a, b), Vector3::Distance(b, c), Vector3::Distance(a, c) }), 1.0f);
    }
    EXPECT_NEAR(TotalArea(*mesh), 8.0, 1e-4);
    // No area is below 0 or a negative limit, and every comparison with NaN is false, so none of
    // these limits could end the recursion. The call must throw before it touches the mesh.
    for (float areaMin : { 0.0f, -1.0f, std::nanf("") }) {
        auto untouched = Quad();
        EXPECT_THROW(MeshHelper::SubdivideRecursive(untouched, areaMin, 0.0f), lang::ThrownException);
        EXPECT_EQ(untouched->vertexCount(), 4);
    }
    auto negative = Quad();
    // Even an edge of length 0 is longer than -1, so this limit could never be met either.
    EXPECT_THROW(MeshHelper::SubdivideRecursive(negative, 1.0f, -1.0f), lang::ThrownException);
}

TEST_F(MeshTest, EdgeKeysStayDistinctAboveSixteenBits)
{
    // With 16-bit keys the edge (1, 0) and the edge (0, 65536) both gave 65536.
    std::vector<Vector3> vertices(65540);
    vertices[0] = { 0, 0, 0 };
    vertices[1] = { 2, 0, 0 };
    vertices[2] = { 0, 2, 0 };
    vertices[65536] = { 0, 0, 10 };
    vertices[65537] = { 0, 10, 10 };
    // The triangles share only vertex 0 and no edge, so six separate midpoints are due. If the
    // keys of (1, 0) and (0, 65536) collided, the second triangle would reuse the midpoint (1, 0,
    // 0) in place of (0, 0, 5).
    auto mesh = MakeMesh(vertices, { 1, 0, 2, 0, 65536, 65537 });
    MeshHelper::Subdivide4(mesh, 0, 0);
    ASSERT_EQ(mesh->vertexCount(), 65540 + 6);
    const auto t = mesh->GetTriangles();
    // Second triangle's first child is (0, midpoint of (0, 65536), midpoint of (65537, 0)).
    EXPECT_EQ(mesh->vertices()[size_t(t[13])], (Vector3 { 0, 0, 5 }));
    EXPECT_EQ(mesh->vertices()[size_t(t[14])], (Vector3 { 0, 5, 5 }));
    EXPECT_EQ(mesh->indexFormat(), platform::IndexFormat::UInt32);
}

namespace {

// One row of the table below. A row with a `refusal` text expects a throw and an unchanged mesh; a
// null `refusal` expects success with exactly `triangles` left. The area limit is 1 for all rows.
struct RecursiveCase {
    const char* name;
    std::vector<Vector3> vertices;
    float distanceMin;
    // Triangles left, or 0 when the call is refused (then the message holds `refusal`).
    size_t triangles;
    const char* refusal;
};

// Returns the message of the exception the call throws, or an empty string when it returns
// normally, so one comparison covers both outcomes. A wrong exception type is recorded as a test
// failure but the message still comes back.
std::string Refusal(const std::function<void()>& call)
{
    try {
        call();
    } catch (const lang::ThrownException& e) {
        EXPECT_EQ(e.Object()->GetType().FullName(), "System.ArgumentException");
        return lang::text::EncodeUtf8(e.Object()->Message());
    }
    return {};
}

} // namespace

TEST_F(MeshTest, RecursiveSubdivisionEndsOnExtremeMeshesOrRefusesThemUntouched)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float big = 16777216.0f; // 2^24: whole numbers only every 2 from here
    // "finite" has a longest edge of about 2.83, which halves to 1.41 and 0.71, so two rounds give
    // 4 * 4 = 16. "line" goes from 8 to 4, 2 and 1 in three rounds, 64 pieces. At 2^24 the
    // midpoint of big and big + 2 rounds back onto an end, so splitting would never progress. In
    // "huge and far" the x extent of 6e38 exceeds the float range, yet the cap message is still
    // expected.
    const RecursiveCase cases[] = {
        { "finite", { { 0, 0, 0 }, { 2, 0, 0 }, { 0, 2, 0 } }, 1.0f, 16, nullptr },
        { "NaN", { { 0, 0, 0 }, { std::nanf(""), 0, 0 }, { 0, 2, 0 } }, 1.0f, 0, "not a finite number (vertex 1)" },
        { "Infinity", { { 0, 0, 0 }, { 2, 0, 0 }, { 0, inf, 0 } }, 1.0f, 0, "not a finite number (vertex 2)" },
        { "minus Infinity, far away", { { -inf, 0, 0 }, { 2, 0, 0 }, { 0, 2, 0 } }, 1.0f, 0, "not a finite number (vertex 0)" },
        { "across x at 2^24", { { big, 0, 0 }, { big + 2, 0, 0 }, { big, 2, 0 } }, 1.0f, 0, "finer than float precision" },
        { "across y at 3e7", { { 0, 3e7f, 0 }, { 2, 3e7f, 0 }, { 0, 3e7f + 2, 0 } }, 1.0f, 0, "finer than float precision" },
        // Every midpoint keeps a coordinate all three vertices share exactly.
        { "in the plane x = 3e7", { { 3e7f, 0, 0 }, { 3e7f, 2, 0 }, { 3e7f, 0, 2 } }, 1.0f, 16, nullptr },
        { "at 1e5, still fine", { { 1e5f, 0, 0 }, { 1e5f + 2, 0, 0 }, { 1e5f, 2, 0 } }, 1.0f, 16, nullptr },
        // Area 5e7 down to below 1: 4^13 triangles.
        { "huge", { { 0, 0, 0 }, { 1e4f, 0, 0 }, { 0, 1e4f, 0 } }, 0.0f, 0, "would make about 67108864 triangles, more than the cap of 16777216" },
        { "huge and far", { { -3e38f, 0, 0 }, { 3e38f, 0, 0 }, { 0, 3e38f, 0 } }, 0.0f, 0, "more than the cap of 16777216" },
        // Degenerate: a line splits by its edge length only; a point never.
        { "line", { { 0, 0, 0 }, { 4, 0, 0 }, { 8, 0, 0 } }, 1.0f, 64, nullptr },
        { "line without edge test", { { 0, 0, 0 }, { 4, 0, 0 }, { 8, 0, 0 } }, 0.0f, 1, nullptr },
        { "point", { { 5, 5, 5 }, { 5, 5, 5 }, { 5, 5, 5 } }, 1.0f, 1, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = MakeMesh(c.vertices, { 0, 1, 2 });
        const std::string refusal = Refusal([&] { MeshHelper::SubdivideRecursive(mesh, 1.0f, c.distanceMin); });
        if (c.refusal) {
            EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
            // A refusal has to come before any change, so both the vertices and the indices are
            // compared with the input.
            EXPECT_EQ(mesh->vertexCount(), 3);
            EXPECT_EQ(mesh->GetTriangles(), (std::vector<int32_t> { 0, 1, 2 }));
            continue;
        }
        EXPECT_EQ(refusal, "");
        EXPECT_EQ(mesh->GetTriangles().size(), c.triangles * 3);
        for (const Vector3& v : mesh->vertices())
            EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
}

TEST_F(MeshTest, TheTriangleCapIsASetting)
{
    // The cap is static and shared by the whole test process, so its value is kept here and put
    // back at the end.
    const int64_t saved = MeshHelper::maxRecursiveTriangles;
    // Area 32 (two of 16) down to below 1: 4^3 = 64 triangles each.
    auto mesh = MakeMesh({ { 0, 0, 0 }, { 8, 0, 0 }, { 0, 8, 0 }, { 8, 8, 0 } }, { 0, 1, 2, 2, 1, 3 });
    // The mesh needs exactly 128 triangles: each area goes 16, 4, 1, 0.25, and the 1 still splits.
    // A cap of 127 refuses and a cap of 128 passes, so the cap itself is allowed. The second call
    // can use the same mesh because the refusal left it as it was.
    MeshHelper::maxRecursiveTriangles = 127;
    EXPECT_NE(Refusal([&] { MeshHelper::SubdivideRecursive(mesh, 1.0f, 0.0f); }).find("would make about 128 triangles, more than the cap of 127"),
        std::string::npos);
    EXPECT_EQ(mesh->GetTriangles().size(), 6u);
    MeshHelper::maxRecursiveTriangles = 128;
    EXPECT_EQ(Refusal([&] { MeshHelper::SubdivideRecursive(mesh, 1.0f, 0.0f); }), "");
    EXPECT_EQ(mesh->GetTriangles().size(), 128u * 3);
    // The checks above are EXPECTs, so a failed one still reaches this line and later tests get
    // the old cap.
    MeshHelper::maxRecursiveTriangles = saved;
    EXPECT_EQ(saved, int64_t { 16777216 });
}
