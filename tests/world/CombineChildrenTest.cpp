// Static combining: groups by material and vertex budget, disabled renderers, the left-over
// clean-up and its names, the routine's steps (by hand and per frame), failures, and the
// combined geometry exported as OBJ and read back by python against the sources and matrices.
#include "world/combine/uteCombineChildren.h"
#include "world/combine/uteTagObject.h"

#include "lang/Exception.h"
#include "platform/Log.h"
#include "platform/bundles/GameObjectTemplate.h"
#include "platform/loop/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/render/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routines/RoutineRunner.h"
#include "platform/scene/GameObject.h"
#include "tests/baselib_files/FilesTestSupport.h"
#include "worldfiles/mesh/OBJExporter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace files_tests;
using platform::GameObject;
using platform::Material;
using platform::MeshFilter;
using platform::MeshRenderer;
using platform::Vector3;
using world::uteCombineChildren;

class CombineTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        platform::Engine::ResetForTests();
        TempFolderTest::SetUp();
    }
    void TearDown() override
    {
        TempFolderTest::TearDown();
        platform::Engine::ResetForTests();
    }

    lang::Ref<Material> Mat(const char16_t* name) { return lang::MakeRef<Material>(name, u"Vell/Standard"); }

    // A quad of 4 vertices (two triangles) per sub-mesh slot, under parent at a position.
    lang::Ref<GameObject> Tile(const lang::Ref<GameObject>& parent, const char16_t* name, Vector3 position,
        std::vector<lang::Ref<Material>> materials, int32_t subMeshes = 1)
    {
        auto go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition(position);
        auto mesh = lang::MakeRef<platform::Mesh>();
        const Vector3 v[] = { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 0, 1 }, { 1, 0.5f, 1 } };
        mesh->SetVertices(v);
        mesh->SetSubMeshCount(subMeshes);
        const int32_t first[] = { 0, 2, 1 };
        const int32_t second[] = { 2, 3, 1 };
        mesh->SetTriangles(first, 0);
        if (subMeshes > 1)
            mesh->SetTriangles(second, 1);
        else
            mesh->SetTriangles(std::vector<int32_t> { 0, 2, 1, 2, 3, 1 }, 0);
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        go->AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(materials));
        return go;
    }

    struct Run {
        int steps = 0; // MoveNext calls that answered true
    };
    // Drives the routine by hand to its end.
    Run Drive(platform::Routine routine)
    {
        Run run;
        while (routine.MoveNext())
            ++run.steps;
        return run;
    }

    // Combined objects as "name:material:vertices".
    static std::vector<std::string> Describe(const uteCombineChildren& c)
    {
        std::vector<std::string> out;
        for (const auto& go : c.GetBatchedObjects()) {
            auto filter = go->GetComponent<MeshFilter>();
            auto renderer = go->GetComponent<MeshRenderer>();
            out.push_back(N(go->GetName()) + ":" + N(renderer->sharedMaterial()->GetName()) + ":"
                + std::to_string(filter->sharedMesh()->vertexCount()));
        }
        return out;
    }
};

TEST_F(CombineTest, GroupsByMaterialAndBudget)
{
    // Each source quad has 4 vertices; the budget decides where a group closes (after the
    // instance that takes the total above it).
    const struct {
        const char* name;
        int32_t budget;
        std::vector<int> materials; // per tile, index into {a, b}
        std::vector<std::string> expected;
    } cases[] = {
        // Budget 0 (never configured): every instance closes its group.
        { "budget 0", 0, { 0, 0, 1 }, { "uteTagID_1555:a:4", "uteTagID_1555:a:4", "uteTagID_1555:b:4" } },
        // One material in one group merges; another material is its own entry.
        { "one group", 1000, { 0, 1, 0 }, { "uteTagID_1555:a:8", "uteTagID_1555:b:4" } },
        // The same material across two groups (closes after 8 > 6): two objects.
        { "two groups", 6, { 0, 0, 0 }, { "uteTagID_1555:a:8", "uteTagID_1555:a:4" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Engine::ResetForTests();
        auto root = GameObject::Create(u"root");
        const lang::Ref<Material> mats[] = { Mat(u"a"), Mat(u"b") };
        std::vector<lang::Ref<GameObject>> tiles;
        for (size_t i = 0; i < c.materials.size(); ++i)
            tiles.push_back(Tile(root, u"t", { float(i) * 2, 0, 0 }, { mats[c.materials[i]] }));
        auto combiner = root->AddComponent<uteCombineChildren>();
        combiner->optLevel = c.budget;
        const Run run = Drive(combiner->_Batch(false, false, false, false));
        EXPECT_EQ(Describe(*combiner), c.expected);
        // One step per combined object, and the final one.
        EXPECT_EQ(run.steps, static_cast<int>(c.expected.size()) + 1);
        for (const auto& t : tiles)
            EXPECT_FALSE(t->GetComponent<MeshRenderer>()->enabled());
        for (const auto& go : combiner->GetBatchedObjects()) {
            EXPECT_TRUE(go->isStatic());
            EXPECT_EQ(go->transform()->parent(), root->transform());
            EXPECT_EQ(go->GetComponent<platform::MeshCollider>(), nullptr);
        }
    }
}

TEST_F(CombineTest, DisabledRendererCountsTowardTheBudgetOnly)
{
    auto root = GameObject::Create(u"root");
    auto a = Mat(u"a");
    auto off = Tile(root, u"off", {}, { a });
    off->GetComponent<MeshRenderer>()->SetEnabled(false);
    Tile(root, u"t1", { 2, 0, 0 }, { a });
    Tile(root, u"t2", { 4, 0, 0 }, { a });
    // Nothing but the filter: counted, nothing to combine.
    auto bare = GameObject::Create(u"bare");
    bare->transform()->SetParent(root->transform(), false);
    bare->AddComponent<MeshFilter>()->SetSharedMesh(off->GetComponent<MeshFilter>()->sharedMesh());
    auto combiner = root->AddComponent<uteCombineChildren>();
    // 4 (disabled) + 4 = 8 > 7 closes the first group after t1: t2 goes alone. Without
    // counting the disabled one, t1 and t2 would merge.
    combiner->optLevel = 7;
    Drive(combiner->_Batch(false, false, false, false));
    EXPECT_EQ(Describe(*combiner), (std::vector<std::string> { "uteTagID_1555:a:4", "uteTagID_1555:a:4" }));
    EXPECT_FALSE(off->GetComponent<MeshRenderer>()->enabled());
}

TEST_F(CombineTest, RemoveLeftOversKeepsSourcesOnDuringTheRunAndNamesTheBatches)
{
    auto root = GameObject::Create(u"root");
    auto t1 = Tile(root, u"t1", {}, { Mat(u"a") });
    auto t2 = Tile(root, u"t2", { 2, 0, 0 }, { Mat(u"b") });
    auto combiner = root->AddComponent<uteCombineChildren>();
    combiner->optLevel = 1000;
    platform::Routine routine = combiner->_Batch(false, true, false, false);
    while (routine.MoveNext())
        EXPECT_TRUE(t1->GetComponent<MeshRenderer>()->enabled());
    EXPECT_EQ(Describe(*combiner), (std::vector<std::string> { "Batch_0:a:4", "Batch_1:b:4" }));
    platform::Engine::Step(0.02); // destroys run at the end of the frame
    std::vector<std::string> children;
    for (const auto& c : root->transform()->Children())
        children.push_back(N(c->GetName()));
    EXPECT_EQ(children, (std::vector<std::string> { "Batch_0", "Batch_1" }));
    EXPECT_TRUE(t2->IsDestroyed());
}

TEST_F(CombineTest, RunsOneStepPerFrameAndAgainReplacingItsObjects)
{
    auto root = GameObject::Create(u"root");
    auto source = Tile(root, u"t1", {}, { Mat(u"a"), Mat(u"b") }, 2)->GetComponent<MeshRenderer>();
    auto combiner = root->AddComponent<uteCombineChildren>();
    EXPECT_THROW(combiner->Batch(false, false, false, false, std::nullopt), lang::ThrownException);
    EXPECT_EQ(combiner->optLevel, 0);
    const struct {
        const char16_t* name;
        int32_t budget;
    } qualities[] = { { u"low", 32000 }, { u"high", 81000 }, { u"other", 81000 }, { u"medium", 63000 } };
    for (const auto& q : qualities) {
        source->SetEnabled(true); // the last run disabled it
        combiner->generateTriangleStrips = false;
        combiner->Batch(false, false, false, false, std::u16string_view(q.name));
        EXPECT_EQ(combiner->optLevel, q.budget) << N(q.name);
        EXPECT_TRUE(combiner->generateTriangleStrips);
        platform::Engine::Step(0.02);
        platform::Engine::Step(0.02);
        platform::Engine::Step(0.02);
    }
    EXPECT_EQ(platform::RoutineRunner::RunningCount(), 0);

    // With colliders: after the first step nothing is made; one entry per frame, the collider
    // one frame later; a second run's first step destroys the first run's objects, which it
    // does not merge again although they are still there in that frame.
    source->SetEnabled(true);
    auto handle = combiner->Batch(true, false, false, false, std::u16string_view(u"medium"));
    EXPECT_TRUE(combiner->GetBatchedObjects().empty());
    platform::Engine::Step(0.02);
    ASSERT_EQ(combiner->GetBatchedObjects().size(), 1u);
    EXPECT_EQ(combiner->GetBatchedObjects()[0]->GetComponent<platform::MeshCollider>(), nullptr);
    platform::Engine::Step(0.02);
    auto collider = combiner->GetBatchedObjects()[0]->GetComponent<platform::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->sharedMesh(), combiner->GetBatchedObjects()[0]->GetComponent<MeshFilter>()->sharedMesh());
    for (int i = 0; i < 4; ++i)
        platform::Engine::Step(0.02);
    EXPECT_FALSE(handle.IsRunning());
    // Two sub-meshes, two materials: each entry holds the quad's 4 vertices and its own triangle.
    EXPECT_EQ(Describe(*combiner), (std::vector<std::string> { "uteTagID_1555:a:4", "uteTagID_1555:b:4" }));
    const auto first = combiner->GetBatchedObjects();
    source->SetEnabled(true);
    Drive(combiner->_Batch(false, false, false, false));
    EXPECT_EQ(Describe(*combiner), (std::vector<std::string> { "uteTagID_1555:a:4", "uteTagID_1555:b:4" }));
    platform::Engine::Step(0.02);
    for (const auto& go : first)
        EXPECT_TRUE(go->IsDestroyed());
    EXPECT_EQ(root->transform()->childCount(), 3);
}

TEST_F(CombineTest, EdgeCasesAndFailures)
{
    // No filters: nothing made, the run ends after its final step.
    auto empty = GameObject::Create(u"empty");
    auto combiner = empty->AddComponent<uteCombineChildren>();
    EXPECT_EQ(Drive(combiner->_Batch(false, true, false, false)).steps, 1);
    EXPECT_TRUE(combiner->GetBatchedObjects().empty());

    // A slot without a material: a warning, the other slots combine.
    auto root = GameObject::Create(u"root");
    auto t = Tile(root, u"holes", {}, { nullptr, Mat(u"b") }, 2);
    auto c2 = root->AddComponent<uteCombineChildren>();
    c2->optLevel = 1000;
    {
        platform::LogCapture log;
        Drive(c2->_Batch(false, false, false, false));
        EXPECT_EQ(log.Texts(platform::LogType::Warning),
            (std::vector<std::string> { "uteCombineChildren: \"holes\" has no material in slot 0; the slot is not combined." }));
    }
    EXPECT_EQ(Describe(*c2), (std::vector<std::string> { "uteTagID_1555:b:4" }));
    EXPECT_EQ(c2->GetBatchedObjects()[0]->GetComponent<MeshFilter>()->sharedMesh()->GetTriangles(), (std::vector<int32_t> { 2, 3, 1 }));

    // A given list: only its filters; a component that is no filter fails the first step.
    auto other = Tile(root, u"other", {}, { Mat(u"c") });
    std::vector<lang::Ref<platform::Component>> only { other->GetComponent<MeshFilter>() };
    Drive(c2->_Batch(false, false, false, false, only));
    EXPECT_EQ(Describe(*c2), (std::vector<std::string> { "uteTagID_1555:c:4" }));
    std::vector<lang::Ref<platform::Component>> wrong { other->GetComponent<MeshRenderer>() };
    try {
        Drive(c2->_Batch(false, false, false, false, wrong));
        ADD_FAILURE() << "no cast error";
    } catch (const lang::ThrownException& e) {
        EXPECT_EQ(e.Object()->GetType().Name(), "InvalidCastException");
    }

    // UnBatch: the editor's path missing does nothing more than removing the objects; a path
    // without renderers logs; with renderers, every renderer below them is enabled again.
    platform::Engine::Step(0.02);
    c2->UnBatch();
    EXPECT_TRUE(c2->GetBatchedObjects().empty());
    auto all = GameObject::Create(u"uteMAP_ALLTILES");
    auto statics = GameObject::Create(u"uteMAP_STATIC");
    statics->transform()->SetParent(all->transform());
    {
        platform::LogCapture log;
        c2->UnBatch();
        EXPECT_EQ(log.Texts(), (std::vector<std::string> { "[RuntimeCombiner] No Batch information was found." }));
    }
    t->transform()->SetParent(statics->transform());
    t->GetComponent<MeshRenderer>()->SetEnabled(false);
    c2->UnBatch();
    EXPECT_TRUE(t->GetComponent<MeshRenderer>()->enabled());
}

TEST_F(CombineTest, TagObjectReadsFromATemplate)
{
    world::RegisterCombineTemplateReaders();
    std::string error;
    auto tpl = platform::GameObjectTemplate::Read(
        R"({"name": "t", "components": [{"type": "uteTagObject", "fields": {"objPath": "Tiles/wall", "isStatic": true,
            "isTC": true, "layerName": "walls", "isPattern": true, "editorNoCollision": 2}}]})",
        {}, &error);
    ASSERT_NE(tpl, nullptr) << error;
    auto tag = tpl->GetComponent<world::uteTagObject>();
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->objPath, u"Tiles/wall");
    EXPECT_TRUE(tag->isStatic && tag->isTC && tag->isPattern);
    EXPECT_EQ(tag->layerName, u"walls");
    EXPECT_EQ(tag->editorNoCollision, 2);
    EXPECT_EQ(tag->buildTilesToMapPartitionSystem, nullptr);
}

// The combined objects written by the OBJ exporter and read by a python reader: every vertex is
// the source's through (root world-to-local x source local-to-world), computed in python from
// the matrices, then as the exporter writes it (through the root moved to the origin, z
// negated); every face is a source triangle of the chosen sub-mesh.
TEST_F(CombineTest, CombinedGeometryReadsBackAgainstTheSources)
{
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 missing";
    auto root = GameObject::Create(u"map");
    root->transform()->SetPosition({ 5, 1, -3 });
    root->transform()->SetRotation(platform::Quaternion::Euler(0, 30, 0));
    root->transform()->SetLocalScale({ 2, 2, 2 });
    auto a = Mat(u"stone");
    auto b = Mat(u"wood");
    std::vector<lang::Ref<GameObject>> sources {
        Tile(root, u"s0", { 1, 0, 0 }, { a }),
        Tile(root, u"s1", { 3, 0, 2 }, { b, a }, 2),
        Tile(root, u"s2", { -2, 1, 4 }, { a }),
    };
    sources[1]->transform()->SetLocalRotation(platform::Quaternion::Euler(10, 45, 0));
    sources[2]->transform()->SetLocalScale({ 1, 3, 0.5f });
    auto combiner = root->AddComponent<uteCombineChildren>();
    combiner->optLevel = 63000;
    Drive(combiner->_Batch(false, true, false, false));
    platform::Engine::Step(0.02);
    ASSERT_EQ(Describe(*combiner), (std::vector<std::string> { "Batch_0:stone:12", "Batch_1:wood:4" }));

    // The sources as python sees them: material order, then per instance the vertices, the
    // chosen sub-mesh's triangles and the matrices. The sources are gone by now: rebuild them
    // beside the map from the same numbers.
    std::ostringstream py;
    py.precision(9);
    auto matrix = [&](const platform::Matrix4x4& m) {
        py << "[";
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                py << m.Get(r, c) << ",";
        py << "]";
    };
    auto twin = GameObject::Create(u"twin");
    twin->transform()->SetPosition({ 5, 1, -3 });
    twin->transform()->SetRotation(platform::Quaternion::Euler(0, 30, 0));
    twin->transform()->SetLocalScale({ 2, 2, 2 });
    auto placed = [&](Vector3 p, platform::Quaternion q, Vector3 s) {
        auto go = GameObject::Create(u"p");
        go->transform()->SetParent(twin->transform(), false);
        go->transform()->SetLocalPosition(p);
        go->transform()->SetLocalRotation(q);
        go->transform()->SetLocalScale(s);
        return go->transform()->localToWorldMatrix();
    };
    py << "ROOT = ";
    matrix(twin->transform()->localToWorldMatrix());
    py << "\nV = [(0,0,0),(1,0,0),(0,0,1),(1,0.5,1)]\n";
    // (material, matrix, triangles) in the order the combiner met them.
    py << "INST = [('stone', ";
    matrix(placed({ 1, 0, 0 }, platform::Quaternion::Identity(), { 1, 1, 1 }));
    py << ", [(0,2,1),(2,3,1)]), ('stone', ";
    matrix(placed({ 3, 0, 2 }, platform::Quaternion::Euler(10, 45, 0), { 1, 1, 1 }));
    py << ", [(2,3,1)]), ('stone', ";
    matrix(placed({ -2, 1, 4 }, platform::Quaternion::Identity(), { 1, 3, 0.5f }));
    py << ", [(0,2,1),(2,3,1)]), ('wood', ";
    matrix(placed({ 3, 0, 2 }, platform::Quaternion::Euler(10, 45, 0), { 1, 1, 1 }));
    py << ", [(0,2,1)])]\n";
    py << R"PY(import sys
def mul(a, b):
    return [sum(a[r*4+k]*b[k*4+c] for k in range(4)) for r in range(4) for c in range(4)]
def inverse(m):
    a = [[m[r*4+c] for c in range(4)] + [1.0 if r == c else 0.0 for c in range(4)] for r in range(4)]
    for c in range(4):
        p = max(range(c, 4), key=lambda r: abs(a[r][c]))
        a[c], a[p] = a[p], a[c]
        d = a[c][c]
        a[c] = [x / d for x in a[c]]
        for r in range(4):
            if r != c:
                f = a[r][c]
                a[r] = [x - f * y for x, y in zip(a[r], a[c])]
    return [a[r][4+c] for r in range(4) for c in range(4)]
def point(m, v):
    return tuple(m[r*4]*v[0] + m[r*4+1]*v[1] + m[r*4+2]*v[2] + m[r*4+3] for r in range(3))
objects = []; verts = []
for line in open(sys.argv[1]):
    p = line.split()
    if not p: continue
    if p[0] == 'v': verts.append(tuple(float(x) for x in p[1:]))
    elif p[0] == 'usemtl': objects.append((p[1], []))
    elif p[0] == 'f': objects[-1][1].append(tuple(int(c.split('/')[0]) - 1 for c in p[1:]))
toLocal = inverse(ROOT)
# The exporter moves the root to the origin (its rotation and scale stay) while writing.
atOrigin = list(ROOT); atOrigin[3] = atOrigin[7] = atOrigin[11] = 0.0
expected = {}
order = []
for name, m, tris in INST:
    full = mul(atOrigin, mul(toLocal, m))
    pts = [point(full, v) for v in V]
    pts = [(x, y, -z) for x, y, z in pts]
    if name not in expected: expected[name] = ([], []); order.append(name)
    expected[name][0].extend(pts)
    expected[name][1].extend(tuple(sorted(pts[i] for i in t)) for t in tris)
def close(a, b): return all(abs(x - y) < 1e-4 for x, y in zip(a, b))
ok = [n for n, _ in objects] == order
base = 0
for name, faces in objects:
    ev, ef = expected[name]
    got = verts[base:base + len(ev)]
    ok = ok and len(got) == len(ev) and all(close(g, e) for g, e in zip(got, ev))
    gf = sorted(tuple(sorted(verts[i] for i in f)) for f in faces)
    ok = ok and len(gf) == len(ef) and all(all(close(x, y) for x, y in zip(g, e)) for g, e in zip(gf, sorted(ef)))
    base += len(ev)
ok = ok and base == len(verts)
print('ok' if ok else 'differs', len(verts), sum(len(f) for _, f in objects))
)PY";
    twin->SetActive(false);
    platform::LogCapture log;
    root->AddComponent<worldfiles::OBJExporter>()->DoExport(false);
    const fs::path file = User() / "map.obj";
    ASSERT_TRUE(fs::exists(file));
    const auto out = RunPython(Root(), py.str(), Quoted(file));
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, "ok 16 6\n");
}

} // namespace
