#include "tests/worldfiles_mesh/MeshTestSupport.h"

#include "lang/TextCodec.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "worldfiles/mesh/MeshSplit.h"
#include "worldfiles/mesh/MeshText.h"
#include "worldfiles/mesh/SimpleMeshSubdivide.h"

#include <cmath>
#include <limits>

using namespace mesh_tests;
using platform::GameObject;
using platform::MeshFilter;
using platform::MeshRenderer;
using worldfiles::MeshSplit;

namespace {

// Cells as python's float32 model assigns centroids: one line "px py pz triangles" per
// non-empty cell, in the order the cells are made. Cell starts go by index from the minimum,
// in doubles, while not past the maximum + size; each centre is rounded to float once.
const char* kCellModel = R"PY(
import math, struct
f = lambda x: struct.unpack('f', struct.pack('f', x))[0]
xs = [v[0] for v in V]; ss = [v[AXIS] for v in V]
size = 1.0
rows = int(math.floor((max(ss) - min(ss)) / size)) + 2
columns = int(math.floor((max(xs) - min(xs)) / size)) + 2
for row in range(rows):
    for column in range(columns):
        p = [f(min(xs) + column * size + size / 2), 0.0, 0.0]; p[AXIS] = f(min(ss) + row * size + size / 2)
        n = 0
        for (a, b, c) in T:
            cen = [f(f(f(V[a][k] + V[b][k]) + V[c][k]) / 3) for k in range(3)]
            if max(abs(f(cen[0] - p[0])), abs(f(cen[AXIS] - p[AXIS]))) <= size / 2: n += 1
        if n: print(repr(p[0]), repr(p[1]), repr(p[2]), n)
)PY";

lang::Ref<GameObject> Splittable(lang::Ref<platform::Mesh> mesh, lang::Ref<platform::Material> material)
{
    auto go = GameObject::Create(u"ground");
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto renderer = go->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    renderer->SetSortingLayerName(u"Floor");
    renderer->SetSortingOrder(7);
    return go;
}

} // namespace

TEST_F(MeshTest, CellsHoldTheTrianglesWhoseCentroidsTheyContain)
{
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 missing";
    // A 2 x 2 square (subdivided twice) and a small triangle whose centroid (1, 0.2) lies on
    // the border of two cells; the second case cuts on the z axis.
    const struct {
        std::vector<Vector3> vertices;
        MeshSplit::Axis axis;
    } cases[] = {
        { { { 0, 0, 0 }, { 2, 0, 0 }, { 0, 2, 0 }, { 2, 2, 0 }, { 0.75f, 0.1f, 0 }, { 1.25f, 0.1f, 0 }, { 1, 0.4f, 0 } }, MeshSplit::Axis::y },
        { { { 0, 0, 0 }, { 2, 0, 0 }, { 0, 0, 2 }, { 2, 0, 2 }, { 0.75f, 0, 0.1f }, { 1.25f, 0, 0.1f }, { 1, 0, 0.4f } }, MeshSplit::Axis::z },
    };
    for (const auto& c : cases) {
        auto material = lang::MakeRef<platform::Material>(u"grass", u"Vell/Ground");
        auto go = Splittable(MakeMesh(c.vertices, { 0, 1, 2, 1, 3, 2, 4, 5, 6 }), material);
        auto split = go->AddComponent<MeshSplit>();
        split->secondaryAxis = c.axis;
        split->Split();
        EXPECT_EQ(split->size, 1.0f);
        EXPECT_FALSE(go->GetComponent<MeshRenderer>()->enabled());
        ASSERT_EQ(split->baseUvs.size(), split->baseVerticles.size());
        // 2 large triangles in 16 each, the small one whole.
        EXPECT_EQ(split->baseTriangles.size(), 33u * 3);

        platform::Mesh subdivided;
        subdivided.SetVertices(split->baseVerticles);
        subdivided.SetTriangles(split->baseTriangles);
        const auto model = Python(PyMesh(subdivided) + "AXIS = " + (c.axis == MeshSplit::Axis::y ? "1" : "2") + "\n" + kCellModel);
        ASSERT_EQ(model.size(), split->childen.size() * 4);
        size_t total = 0;
        for (size_t i = 0; i < split->childen.size(); ++i) {
            const auto& cell = split->childen[i];
            const Vector3 pivot { float(model[i * 4]), float(model[i * 4 + 1]), float(model[i * 4 + 2]) };
            EXPECT_TRUE(cell->GetName() == u"SubMesh " + worldfiles::MeshVectorText(pivot)) << i;
            const auto mesh = cell->GetComponent<MeshFilter>()->sharedMesh();
            EXPECT_EQ(mesh->GetTriangles().size(), size_t(model[i * 4 + 3]) * 3) << i;
            EXPECT_TRUE(mesh->GetName() == worldfiles::MeshVectorText(pivot));
            EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
            EXPECT_TRUE(cell->isStatic());
            EXPECT_EQ(cell->transform()->parent(), go->transform());
            const auto r = cell->GetComponent<MeshRenderer>();
            EXPECT_EQ(r->sharedMaterial(), material);
            EXPECT_EQ(r->shadowCastingMode(), platform::ShadowCastingMode::Off);
            EXPECT_EQ(r->motionVectorGenerationMode(), platform::MotionVectorGenerationMode::ForceNoMotion);
            EXPECT_EQ(r->lightProbeUsage(), platform::LightProbeUsage::Off);
            EXPECT_EQ(r->reflectionProbeUsage(), platform::ReflectionProbeUsage::Off);
            EXPECT_TRUE(r->sortingLayerName() == u"Floor");
            EXPECT_EQ(r->sortingOrder(), 7);
            total += mesh->GetTriangles().size() / 3;
        }
        // The border triangle is in two cells.
        EXPECT_EQ(total, 34u);
        // Only the non-empty cells stay in the scene.
        EXPECT_EQ(go->transform()->childCount(), int32_t(split->childen.size()));
    }
}

TEST_F(MeshTest, SplitWithoutFilterOrCoordinatesAndClearWithoutRenderer)
{
    // No mesh filter: the message, no cells.
    auto bare = GameObject::Create(u"bare");
    auto split = bare->AddComponent<MeshSplit>();
    platform::LogCapture log;
    split->Split();
    EXPECT_EQ(log.Texts(), std::vector<std::string> { "Mesh Filter is missing" });
    EXPECT_TRUE(split->childen.empty());
    EXPECT_EQ(split->size, 16.0f);

    // No texture coordinates: zero coordinates in the cells. Own sorting settings.
    auto go = GameObject::Create(u"plain");
    go->AddComponent<MeshFilter>()->SetSharedMesh(MakeMesh({ { 0, 0, 0 }, { 0.5f, 0, 0 }, { 0, 0.5f, 0 } }, { 0, 1, 2 }));
    auto s = go->AddComponent<MeshSplit>();
    s->useSortingLayerFromThisMesh = false;
    s->renderLayerName = u"Top";
    s->renderLayerIndex = 3;
    s->Split();
    ASSERT_EQ(s->childen.size(), 1u);
    const auto cellMesh = s->childen[0]->GetComponent<MeshFilter>()->sharedMesh();
    EXPECT_EQ(cellMesh->uv(), std::vector<Vector2>(3));
    EXPECT_TRUE(s->childen[0]->GetComponent<MeshRenderer>()->sortingLayerName() == u"Top");
    EXPECT_EQ(s->childen[0]->GetComponent<MeshRenderer>()->sortingOrder(), 3);
    EXPECT_EQ(s->childen[0]->GetComponent<MeshRenderer>()->sharedMaterial(), nullptr);
    // A second split replaces the cells; Clear without a renderer just removes them.
    const auto first = s->childen[0];
    s->Split();
    EXPECT_TRUE(first->IsDestroyed());
    s->Clear();
    EXPECT_TRUE(s->childen.empty());
    EXPECT_EQ(go->transform()->childCount(), 0);
    EXPECT_EQ(s->Distance({ 0, 0, 0 }, { 1, -3, 5 }), 3.0f);
    s->secondaryAxis = MeshSplit::Axis::z;
    EXPECT_EQ(s->Distance({ 0, 0, 0 }, { 1, -3, 5 }), 5.0f);
}

TEST_F(MeshTest, ClearShowsTheRendererAgainAndSimpleSubdivideRunsAtStart)
{
    auto go = Splittable(MakeMesh({ { 0, 0, 0 }, { 0.5f, 0, 0 }, { 0, 0.5f, 0 } }, { 0, 1, 2 }), nullptr);
    auto split = go->AddComponent<MeshSplit>();
    platform::Engine::Step(0.02f);
    EXPECT_EQ(split->childen.size(), 1u);
    EXPECT_FALSE(go->GetComponent<MeshRenderer>()->enabled());
    split->Clear();
    EXPECT_TRUE(go->GetComponent<MeshRenderer>()->enabled());

    auto shared = MakeMesh({ { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } }, { 0, 1, 2 });
    auto other = GameObject::Create(u"sub");
    other->AddComponent<MeshFilter>()->SetSharedMesh(shared);
    other->AddComponent<worldfiles::SimpleMeshSubdivide>();
    platform::Engine::Step(0.02f);
    EXPECT_EQ(other->GetComponent<MeshFilter>()->sharedMesh()->GetTriangles().size(), 36u * 3);
    // The shared mesh itself is untouched: the filter made its own copy.
    EXPECT_EQ(shared->GetTriangles().size(), 3u);
}

TEST_F(MeshTest, SplitWalksCellsByIndexAtAnyCoordinateAndRefusesPastTheCellCap)
{
    const float big = 16777216.0f; // 2^24: adding 1 no longer moves a float
    // Meshes whose triangles need no subdivision (area below 1, edges up to 1), lying in the
    // plane x = const so that the cut runs one column wide.
    const struct {
        const char* name;
        float x;
        float pivotX;
    } far[] = { { "2^24", big, big }, { "3e7", 3e7f, 3e7f } };
    for (const auto& c : far) {
        SCOPED_TRACE(c.name);
        auto go = Splittable(MakeMesh({ { c.x, 0, 0 }, { c.x, 0.5f, 0 }, { c.x, 0, 0.5f } }, { 0, 1, 2 }), nullptr);
        auto split = go->AddComponent<MeshSplit>();
        split->Split();
        ASSERT_EQ(split->childen.size(), 1u);
        EXPECT_TRUE(split->childen[0]->GetName() == u"SubMesh " + worldfiles::MeshVectorText({ c.pivotX, 0.5f, 0 }));
    }

    // Two tiny triangles 1e7 apart on both axes: about 1e14 cells.
    auto wide = Splittable(MakeMesh({ { 0, 0, 0 }, { 0.5f, 0, 0 }, { 0, 0.5f, 0 }, { 1e7f, 1e7f, 0 }, { 1e7f + 1, 1e7f, 0 }, { 1e7f + 1, 1e7f, 0 } },
                               { 0, 1, 2, 3, 4, 5 }),
        nullptr);
    auto split = wide->AddComponent<MeshSplit>();
    const std::string message = [&] {
        try {
            split->Split();
        } catch (const lang::ThrownException& e) {
            return lang::text::EncodeUtf8(e.Object()->Message());
        }
        return std::string("(no failure)");
    }();
    EXPECT_EQ(message, "MeshSplit.Split would make 100000050000006 cells, more than the cap of 1048576 (MeshSplit.maxCells).");
    EXPECT_TRUE(split->childen.empty());
    EXPECT_TRUE(wide->GetComponent<MeshRenderer>()->enabled());

    // The cap is a setting; a refusal leaves the cells of the last split in place. A 2 x 2
    // square makes 4 x 4 cells.
    auto square = Splittable(MakeMesh({ { 0, 0, 0 }, { 2, 0, 0 }, { 0, 2, 0 }, { 2, 2, 0 } }, { 0, 1, 2, 1, 3, 2 }), nullptr);
    auto cut = square->AddComponent<MeshSplit>();
    const int64_t saved = MeshSplit::maxCells;
    MeshSplit::maxCells = 16;
    cut->Split();
    const auto cells = cut->childen;
    EXPECT_EQ(cells.size(), 4u);
    MeshSplit::maxCells = 15;
    EXPECT_THROW(cut->Split(), lang::ThrownException);
    EXPECT_EQ(cut->childen, cells);
    for (const auto& cell : cells)
        EXPECT_FALSE(cell->IsDestroyed());
    MeshSplit::maxCells = saved;
}

TEST_F(MeshTest, SplitEndsOnEveryExtremeMeshAndARefusalKeepsTheLastCells)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        std::vector<Vector3> vertices;
        size_t cells; // 0: refused
    } cases[] = {
        { "finite", { { 0, 0, 0 }, { 0.5f, 0, 0 }, { 0, 0.5f, 0 } }, 1 },
        { "NaN", { { 0, 0, 0 }, { std::nanf(""), 0, 0 }, { 0, 0.5f, 0 } }, 0 },
        { "Infinity", { { 0, 0, 0 }, { 0.5f, 0, 0 }, { 0, inf, 0 } }, 0 },
        { "huge triangle", { { 0, 0, 0 }, { 1e4f, 0, 0 }, { 0, 1e4f, 0 } }, 0 },
        // A line 3 long on x, cut by its edge length into 16 flat pieces over three cells.
        { "degenerate", { { 0, 0, 0 }, { 1.5f, 0, 0 }, { 3, 0, 0 } }, 3 },
    };
    auto go = Splittable(MakeMesh({ { 0, 0, 0 }, { 0.5f, 0, 0 }, { 0, 0.5f, 0 } }, { 0, 1, 2 }), nullptr);
    auto split = go->AddComponent<MeshSplit>();
    split->Split();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = split->childen;
        go->GetComponent<MeshFilter>()->SetSharedMesh(MakeMesh(c.vertices, { 0, 1, 2 }));
        if (c.cells == 0) {
            EXPECT_THROW(split->Split(), lang::ThrownException);
            EXPECT_EQ(split->childen, before);
            continue;
        }
        split->Split();
        EXPECT_EQ(split->childen.size(), c.cells);
    }
}
