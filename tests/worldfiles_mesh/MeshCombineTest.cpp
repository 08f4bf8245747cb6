/*
 * Checks that Combine merges transformed mesh instances into one mesh whose attribute arrays stay
 * aligned with its vertices. Small triangles and matrices go in; positions and normals are
 * compared with a python model that gets the same matrices as text, and the other expectations are
 * worked out by hand. The cases include a null mesh, missing normals, a sub-mesh index the mesh
 * lacks and more vertices than 16-bit indices can reach.
 */
#include "tests/worldfiles_mesh/MeshTestSupport.h"

#include "worldfiles/mesh/MeshCombineUtility.h"

using namespace mesh_tests;
using platform::Matrix4x4;
using platform::Quaternion;
using worldfiles::MeshCombineUtility;

namespace {

// The normals are unit length but not all perpendicular to the face, so a combine that recomputed
// them from the triangle would fail the comparisons. With `normals` false the mesh gets neither
// normals nor tangents.
lang::Ref<platform::Mesh> Triangle(bool normals)
{
    auto mesh = MakeMesh({ { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } }, { 0, 1, 2 });
    if (normals) {
        const Vector3 n[] = { { 0, 0, 1 }, { 0.6f, 0, 0.8f }, { 0, 1, 0 } };
        mesh->SetNormals(n);
        const platform::Vector4 t[] = { { 1, 0, 0, -1 }, { 0, 1, 0, 1 }, { 0, 0, 1, -1 } };
        mesh->SetTangents(t);
    }
    const Vector2 uv[] = { { 0, 0 }, { 1, 0 }, { 0, 1 } };
    mesh->SetUVs(uv);
    return mesh;
}

std::string PyMatrix(const Matrix4x4& m)
{
    std::ostringstream s;
    // Nine significant digits are enough for python to read back the same float. The trailing
    // commas written below are legal in a python list.
    s.precision(9);
    s << "[";
    for (int r = 0; r < 4; ++r) {
        s << "[";
        for (int c = 0; c < 4; ++c)
            s << m.Get(r, c) << ",";
        s << "],";
    }
    s << "]";
    return s.str();
}

} // namespace

TEST_F(MeshTest, CombinedPositionsAndNormalsAgreeWithAnIndependentModel)
{
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 missing";
    // The uneven scale (1, 2, 0.5) matters: under it a tilted normal sent through the plain matrix
    // gets another direction than through the inverse-transpose. Matrix b scales evenly, where
    // both directions agree.
    const Matrix4x4 a = Matrix4x4::TRS({ 1, 2, 3 }, Quaternion::Euler(10, 20, 30), { 1, 2, 0.5f });
    const Matrix4x4 b = Matrix4x4::TRS({ -4, 0, 1 }, Quaternion::Euler(0, 90, 0), { 3, 3, 3 });
    // The null entry must add no vertices and leave no gap, so the second triangle's indices start
    // at 3.
    const MeshCombineUtility::MeshInstance instances[] = { { Triangle(true), 0, a }, { nullptr, 0, b }, { Triangle(true), 0, b } };
    const auto combined = MeshCombineUtility::Combine(instances, false);
    ASSERT_EQ(combined->vertexCount(), 6);
    EXPECT_TRUE(combined->GetName() == u"Combined Mesh");
    EXPECT_EQ(combined->GetTriangles(), (std::vector<int32_t> { 0, 1, 2, 3, 4, 5 }));

    // Positions as points; normals through the inverse-transpose (cofactors), normalised.
    const auto model = Python(
        "V = [(0,0,0),(1,0,0),(0,1,0)]\nN = [(0,0,1),(0.6,0,0.8),(0,1,0)]\n"
        "def det3(m): return (m[0][0]*(m[1][1]*m[2][2]-m[1][2]*m[2][1]) - m[0][1]*(m[1][0]*m[2][2]-m[1][2]*m[2][0]) + m[0][2]*(m[1][0]*m[2][1]-m[1][1]*m[2][0]))\n"
        "def cof(m):\n"
        "    c = [[0]*3 for _ in range(3)]\n"
        "    for i in range(3):\n"
        "        for j in range(3):\n"
        "            r = [[m[x][y] for y in range(3) if y != j] for x in range(3) if x != i]\n"
        "            c[i][j] = (-1) ** (i + j) * (r[0][0]*r[1][1]-r[0][1]*r[1][0])\n"
        "    return c\n"
        "for M in (" + PyMatrix(a) + ", " + PyMatrix(b) + "):\n"
        "    for v in V: print(*[sum(M[i][k]*v[k] for k in range(3)) + M[i][3] for i in range(3)])\n"
        "    C = cof(M); d = det3(M)\n"
        "    for n in N:\n"
        "        w = [sum(C[i][k]*n[k] for k in range(3)) / d for i in range(3)]\n"
        "        l = sum(x*x for x in w) ** 0.5\n"
        "        print(*[x / l for x in w])\n");
    // Each matrix gives 3 points and then 3 normals, 18 numbers. This must stop the test on a
    // mismatch, because Python() returns an empty list on failure and the loop indexes it.
    ASSERT_EQ(model.size(), 36u);
    for (size_t m = 0; m < 2; ++m)
        for (size_t i = 0; i < 3; ++i) {
            const Vector3 p = combined->vertices()[m * 3 + i], n = combined->normals()[m * 3 + i];
            // For m = 1 and i = 2 the point starts at 18 + 6 = 24 and the normal at 18 + 9 + 6 =
            // 33.
            const size_t at = m * 18 + i * 3, nAt = m * 18 + 9 + i * 3;
            EXPECT_NEAR(p.x, model[at], 1e-4);
            EXPECT_NEAR(p.y, model[at + 1], 1e-4);
            EXPECT_NEAR(p.z, model[at + 2], 1e-4);
            EXPECT_NEAR(n.x, model[nAt], 1e-4);
            EXPECT_NEAR(n.y, model[nAt + 1], 1e-4);
            EXPECT_NEAR(n.z, model[nAt + 2], 1e-4);
        }
    // Tangents keep w; texture coordinates are copied.
    EXPECT_EQ(combined->tangents()[0].w, -1.0f);
    // Slot 4 is vertex 1 of the second instance.
    EXPECT_EQ(combined->tangents()[4].w, 1.0f);
    EXPECT_EQ(combined->uv()[4], (Vector2 { 1, 0 }));
}

// The instance without normals must still fill slots 0 to 2. If it were skipped, the second
// instance's normal (0.6, 0, 0.8) would land in slot 1 instead of 4.
TEST_F(MeshTest, AnInstanceWithoutNormalsKeepsZerosAndDoesNotShiftTheNext)
{
    const MeshCombineUtility::MeshInstance instances[] = {
        { Triangle(false), 0, Matrix4x4::Translate({ 5, 0, 0 }) },
        { Triangle(true), 0, Matrix4x4::Identity() },
    };
    for (bool strips : { false, true }) {
        const auto combined = MeshCombineUtility::Combine(instances, strips);
        ASSERT_EQ(combined->normals().size(), 6u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(combined->normals()[i], Vector3::Zero());
        EXPECT_TRUE(Vector3::ApproxEquals(combined->normals()[4], { 0.6f, 0, 0.8f }));
        EXPECT_EQ(combined->vertices()[1], (Vector3 { 6, 0, 0 }));
        EXPECT_EQ(combined->vertices()[4], (Vector3 { 1, 0, 0 }));
        // The strip flag makes the same triangle list.
        EXPECT_EQ(combined->GetTriangles(), (std::vector<int32_t> { 0, 1, 2, 3, 4, 5 }));
        // Neither source sets colours or second texture coordinates, yet both arrays come out at
        // one entry per vertex.
        EXPECT_EQ(combined->colors().size(), 6u);
        EXPECT_EQ(combined->uv2().size(), 6u);
    }
}

TEST_F(MeshTest, CombiningPastSixteenBitsUsesThirtyTwoBitIndices)
{
    // 1,000 instances of 70 vertices: 70,000 vertices, the last triangle far past 65,535.
    std::vector<Vector3> v(70);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = { float(i), 0, float(i % 3) };
    auto mesh = MakeMesh(v, { 0, 1, 2, 67, 68, 69 });
    // All instances share one mesh of 70 vertices, too few for MakeMesh to ask for 32-bit indices,
    // so the wide format has to come from Combine. The last index is 999 * 70 + 69 = 69,999.
    std::vector<MeshCombineUtility::MeshInstance> instances(1000, { mesh, 0, Matrix4x4::Identity() });
    platform::LogCapture log;
    const auto combined = MeshCombineUtility::Combine(instances, false);
    EXPECT_TRUE(log.Texts(platform::LogType::Error).empty());
    EXPECT_EQ(combined->indexFormat(), platform::IndexFormat::UInt32);
    const auto t = combined->GetTriangles();
    ASSERT_EQ(t.size(), 6000u);
    EXPECT_EQ(t.back(), 69999);
    // A sub-mesh index the mesh lacks takes no triangles.
    const MeshCombineUtility::MeshInstance other[] = { { mesh, 3, Matrix4x4::Identity() } };
    EXPECT_TRUE(MeshCombineUtility::Combine(other, false)->GetTriangles().empty());
}
