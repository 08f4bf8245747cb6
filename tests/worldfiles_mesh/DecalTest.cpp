/*
 * Decals are rebuilt against small hand-made receivers, and the resulting mesh, transform and
 * static buffers are checked. A rebuild sizes the decal from its sprite, gathers the receivers
 * that touch its box, clips their triangles in the decal's unit space and collects the pieces in
 * DecalBuilder's shared buffers before making a mesh. Those buffers must be empty after success
 * and failure alike, or one decal's pieces would end up in the next. Expected values come from
 * hand calculation or from a separate clipper written in Python. The last test takes the polygon
 * clipping on its own, without a scene.
 */
#include "tests/worldfiles_mesh/MeshTestSupport.h"

#include "lang/Exception.h"
#include "platform/editor/Gizmos.h"
#include "platform/editor/Selection.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "worldfiles/decal/Decal.h"
#include "worldfiles/decal/DecalBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace mesh_tests;
using platform::GameObject;
using platform::MeshFilter;
using platform::MeshRenderer;
using worldfiles::Decal;
using worldfiles::DecalBuilder;

namespace {

// The decal projects along its z axis, so receivers are built in the xy plane and face -z. The
// builder's buffers are static and are emptied after each test.
class DecalTest : public MeshTest {
protected:
    void TearDown() override
    {
        DecalBuilder::ClearBuffers();
        MeshTest::TearDown();
    }
    // A 128 x 64 texture with a 64 x 32 image at (32, 16).
    static lang::Ref<platform::Sprite> Sprite()
    {
        // The image covers x 32 to 96 of 128 and y 16 to 48 of 64, so both texture coordinates run
        // from 0.25 to 0.75. Its 2:1 shape also sets the decal's height.
        auto texture = lang::MakeRef<platform::Texture2D>(128, 64, platform::TextureFormat::RGBA32, false, false);
        return lang::MakeRef<platform::Sprite>(texture, platform::Rect { 32, 16, 64, 32 }, u"stain");
    }
    // A decal of box (2, 1, 1) at the origin (scaleX 2 and the sprite's 2:1 ratio).
    static lang::Ref<Decal> MakeDecal(float pushDistance = 0.009f)
    {
        // The scale fields do not reach the transform until a rebuild runs, so callers have to
        // call ForceUpdate before they rely on the (2, 1, 1) box.
        auto go = GameObject::Create(u"decal");
        auto decal = go->AddComponent<Decal>();
        decal->material = lang::MakeRef<platform::Material>(u"decalMaterial", u"Vell/Decal");
        decal->sprite = Sprite();
        decal->scaleX = 2;
        decal->scaleZ = 1;
        decal->pushDistance = pushDistance;
        return decal;
    }
    static lang::Ref<GameObject> Receiver(const std::u16string& name, std::vector<Vector3> vertices, std::vector<int32_t> triangles,
        Vector3 position = {})
    {
        auto go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<MeshFilter>()->SetSharedMesh(MakeMesh(std::move(vertices), std::move(triangles)));
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(lang::MakeRef<platform::Material>(u"ground", u"Vell/Ground"));
        return go;
    }
    // A square facing the projection (normal -z) at depth z.
    static lang::Ref<GameObject> Square(const std::u16string& name, float x0, float y0, float x1, float y1, float z = 0)
    {
        // The winding decides which way the square faces: for the first triangle, (0, 1, 0) x (1,
        // 0, 0) gives (0, 0, -1), towards the projection. Reversing the order would turn it away
        // and the decal would skip it.
        return Receiver(name, { { x0, y0, z }, { x0, y1, z }, { x1, y0, z }, { x1, y1, z } }, { 0, 1, 2, 2, 1, 3 });
    }
};

} // namespace

TEST_F(DecalTest, AddingADecalBringsFilterAndRendererAndTheSizeRuleFollowsTheSprite)
{
    auto decal = MakeDecal();
    const auto go = decal->gameObject();
    EXPECT_TRUE(go->GetComponent<MeshFilter>() && go->GetComponent<MeshRenderer>());
    EXPECT_EQ(decal->maxAngle, 90.0f);
    EXPECT_EQ(decal->affectedLayers, -1);
    EXPECT_FALSE(decal->inEditor);
    decal->scaleZ = 3;
    // There is no receiver in this scene, yet the rebuild still applies the scale, the material
    // and the remembered transform. The y scale is scaleX divided by the sprite's ratio, 2 / 2 =
    // 1, whatever scaleZ is.
    decal->ForceUpdate();
    EXPECT_EQ(go->transform()->localScale(), (Vector3 { 2, 1, 3 }));
    EXPECT_EQ(decal->oldScale, (Vector3 { 2, 1, 3 }));
    EXPECT_TRUE(decal->oldMatrix == go->transform()->localToWorldMatrix());
    EXPECT_EQ(go->GetComponent<MeshRenderer>()->sharedMaterial(), decal->material);
    // Bounds of a turned box: the corners' extent, centred on the position.
    go->transform()->SetPosition({ 1, 2, 3 });
    go->transform()->SetRotation(platform::Quaternion::Euler(0, 90, 0));
    // The half sizes are (1, 0.5, 1.5), and a quarter turn about y swaps x and z, which gives
    // (1.5, 0.5, 1).
    const auto b = decal->GetBounds();
    EXPECT_EQ(b.center, (Vector3 { 1, 2, 3 }));
    EXPECT_TRUE(Vector3::ApproxEquals(b.extents, { 1.5f, 0.5f, 1 }));
    // A mask of -1 has bits 0 to 31 set, so layer 31 is the last one it can contain and layer 32
    // must be refused even though the mask looks full.
    EXPECT_TRUE(Decal::IsLayerContains(-1, 31) && Decal::IsLayerContains(1, 0) && !Decal::IsLayerContains(2, 0) && !Decal::IsLayerContains(-1, 32));
}

// World x from -0.4 to 0.8 becomes -0.2 to 0.4 in decal space, well inside the box, so the
// triangle passes uncut and keeps its three vertices in order.
TEST_F(DecalTest, ATriangleInsideIsAddedWholeWithCoordinatesFromTheSpriteAndPushed)
{
    Receiver(u"floor", { { -0.4f, -0.2f, 0 }, { -0.4f, 0.2f, 0 }, { 0.8f, -0.2f, 0 } }, { 0, 1, 2 });
    auto decal = MakeDecal();
    const auto mesh = decal->ForceUpdate();
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->GetName() == u"DecalMesh");
    ASSERT_EQ(mesh->vertexCount(), 3);
    EXPECT_EQ(mesh->GetTriangles(), (std::vector<int32_t> { 0, 1, 2 }));
    // Decal space halves x; the push moves along the normal (0, 0, -1).
    EXPECT_TRUE(Vector3::ApproxEquals(mesh->vertices()[2], { 0.4f, -0.2f, -0.009f }));
    // u from 0.25 to 0.75 over x in [-0.5, 0.5]; v from 0.25 to 0.75 over y.
    EXPECT_NEAR(mesh->uv()[2].x, 0.25f + 0.5f * 0.9f, 1e-6);
    // The third vertex is at (0.4, -0.2) in decal space. Half a unit is added to bring each
    // coordinate into 0 to 1, so u = 0.25 + 0.5 * 0.9 = 0.7 and v = 0.25 + 0.5 * 0.3 = 0.4.
    EXPECT_NEAR(mesh->uv()[2].y, 0.25f + 0.5f * 0.3f, 1e-6);
    EXPECT_EQ(mesh->uv2(), mesh->uv());
    EXPECT_EQ(decal->affectedObjects.size(), 1u);
    // Making the mesh must also drain the buffers, since the next rebuild appends to the same
    // ones.
    EXPECT_TRUE(DecalBuilder::bufVertices.empty() && DecalBuilder::bufIndices.empty() && DecalBuilder::bufTexCoords.empty());
}

TEST_F(DecalTest, ClippedAreasAgreeWithAnIndependentClipper)
{
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 missing";
    // World triangles: one crossing the right and top faces, one tilted through the front and
    // back faces, one facing away, one beyond the box.
    const std::vector<Vector3> world { { 0, 0, 0.1f }, { 0, 2, 0.1f }, { 3, 0, 0.1f }, { -0.8f, -0.4f, -0.9f }, { -0.8f, 0.4f, -0.9f },
        { 0.6f, 0, 0.9f }, { 0, 0, 0 }, { 0.2f, 0, 0 }, { 0, 0.2f, 0 }, { 0, 0, 2 }, { 0, 0.2f, 2 }, { 0.2f, 0, 2 } };
    Receiver(u"ground", world, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 });
    // The push is turned off because it would move vertices along their normals and out of the
    // unit box that the loop below checks.
    auto decal = MakeDecal(0.0f);
    const auto mesh = decal->ForceUpdate();
    ASSERT_TRUE(mesh);
    for (const Vector3& v : mesh->vertices())
        EXPECT_TRUE(std::fabs(v.x) <= 0.5f + 1e-5f && std::fabs(v.y) <= 0.5f + 1e-5f && std::fabs(v.z) <= 0.5f + 1e-5f) << v.x << " " << v.y << " " << v.z;

    std::ostringstream s;
    // Nine significant digits are enough to write a float and read back the same value, so both
    // clippers start from the same triangles.
    s.precision(9);
    s << "W = [";
    for (const auto& v : world)
        s << "(" << v.x << "," << v.y << "," << v.z << "),";
    s << "]\n";
    // The script works in decal space, halving x first, because the mesh's vertices and so its
    // area are in that space. It drops triangles turned 90 degrees or more from -z, which matches
    // the default maxAngle, and prints the number kept and their total area.
    const auto model = Python(s.str() + R"PY(
import math
L = [(x / 2, y, z) for (x, y, z) in W]
def sub(a, b): return [a[i] - b[i] for i in range(3)]
def cross(a, b): return [a[1]*b[2]-a[2]*b[1], a[2]*b[0]-a[0]*b[2], a[0]*b[1]-a[1]*b[0]]
def clip(poly, axis, sign):
    out = []
    for i in range(len(poly)):
        p, q = poly[i], poly[(i + 1) % len(poly)]
        dp, dq = sign * p[axis] - 0.5, sign * q[axis] - 0.5
        if dp <= 0: out.append(p)
        if (dp <= 0) != (dq <= 0):
            t = dp / (dp - dq)
            out.append([p[k] + (q[k] - p[k]) * t for k in range(3)])
    return out
total = 0.0; kept = 0
for t in range(0, len(L), 3):
    poly = [list(L[t]), list(L[t + 1]), list(L[t + 2])]
    n = cross(sub(poly[1], poly[0]), sub(poly[2], poly[0]))
    if math.degrees(math.acos(-n[2] / math.sqrt(sum(c * c for c in n)))) >= 90: continue
    for axis, sign in ((0, 1), (0, -1), (1, 1), (1, -1), (2, 1), (2, -1)):
        poly = clip(poly, axis, sign)
        if not poly: break
    if not poly: continue
    kept += 1
    for i in range(1, len(poly) - 1):
        c = cross(sub(poly[i], poly[0]), sub(poly[i + 1], poly[0]))
        total += 0.5 * math.sqrt(sum(x * x for x in c))
print(kept, total)
)PY");
    ASSERT_EQ(model.size(), 2u);
    // The third triangle faces +z and the fourth lies at z = 2, beyond the box, so two of the four
    // remain.
    EXPECT_EQ(model[0], 2);
    EXPECT_NEAR(TotalArea(*mesh), model[1], 1e-4);
    // Cutting a convex polygon with a plane adds at most one vertex. Six planes turn a triangle
    // into at most 3 + 6 = 9 vertices, so two triangles give at most 18.
    EXPECT_LE(mesh->vertexCount(), 18);
}

// Both squares fit in the box, so nothing is cut and the vertex count depends on welding alone.
// The corners at x = 0 coincide in position and normal and come from different objects, so welding
// has to work across receivers.
TEST_F(DecalTest, TouchingReceiversShareWeldedVertices)
{
    Square(u"left", -0.8f, -0.3f, 0, 0.3f);
    Square(u"right", 0, -0.3f, 0.8f, 0.3f);
    auto decal = MakeDecal();
    const auto mesh = decal->ForceUpdate();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(decal->affectedObjects.size(), 2u);
    // Two squares of four corners, two corners shared.
    EXPECT_EQ(mesh->vertexCount(), 6);
    // The index count is not reduced by welding: four triangles still need 12 indices.
    EXPECT_EQ(mesh->GetTriangles().size(), 12u);
    for (const Vector3& n : mesh->normals())
        EXPECT_TRUE(Vector3::ApproxEquals(n, Vector3::Back()));
}

// Each row spoils one condition of a receiver that would otherwise be accepted. The mask row
// leaves the object alone and clears bit 0 in the decal's mask, while the layer 5 row is refused
// even with a full mask.
TEST_F(DecalTest, ExcludedReceiversNeverTakeTheDecal)
{
    const struct {
        const char* what;
        std::function<void(GameObject&)> change;
        int32_t affectedLayers;
    } cases[] = {
        { "queue 3000", [](GameObject& g) { g.GetComponent<MeshRenderer>()->sharedMaterial()->SetRenderQueue(3000); }, -1 },
        { "tree", [](GameObject& g) { g.GetComponent<MeshRenderer>()->sharedMaterial()->SetOverrideTag(u"RenderType", u"Tree"); }, -1 },
        { "decal", [](GameObject& g) { g.AddComponent<Decal>(); }, -1 },
        { "disabled", [](GameObject& g) { g.GetComponent<MeshRenderer>()->SetEnabled(false); }, -1 },
        { "layer 5", [](GameObject& g) { g.SetLayer(5); }, -1 },
        { "mask", [](GameObject&) {}, ~1 },
        { "far", [](GameObject& g) { g.transform()->SetPosition({ 10, 0, 0 }); }, -1 },
        { "inactive", [](GameObject& g) { g.SetActive(false); }, -1 },
        { "no material", [](GameObject& g) { g.GetComponent<MeshRenderer>()->SetSharedMaterials({}); }, -1 },
    };
    for (const auto& c : cases) {
        // The scene is emptied for each row, because a receiver left by an earlier row could
        // otherwise take the decal.
        platform::Engine::ResetForTests();
        auto receiver = Square(u"r", -0.3f, -0.3f, 0.3f, 0.3f);
        c.change(*receiver);
        auto decal = MakeDecal();
        decal->affectedLayers = c.affectedLayers;
        // A new decal is needed per row: one that already had a mesh would return that mesh when
        // it found no receiver, instead of null.
        EXPECT_EQ(decal->ForceUpdate(), nullptr) << c.what;
        EXPECT_TRUE(decal->affectedObjects.empty()) << c.what;
    }
    // The same receiver unchanged does take it; a queue of 2999 too.
    platform::Engine::ResetForTests();
    auto receiver = Square(u"r", -0.3f, -0.3f, 0.3f, 0.3f);
    // This is the control for the rows above and also fixes the limit: 2999 is accepted and 3000
    // is not.
    receiver->GetComponent<MeshRenderer>()->sharedMaterial()->SetRenderQueue(2999);
    EXPECT_NE(MakeDecal()->ForceUpdate(), nullptr);
}

TEST_F(DecalTest, MissingPartsEmptyOrKeepTheMeshAndFailuresLeaveCleanBuffers)
{
    Square(u"floor", -0.3f, -0.3f, 0.3f, 0.3f);
    auto decal = MakeDecal();
    const auto first = decal->ForceUpdate();
    ASSERT_TRUE(first);
    // Nothing to receive: the previous mesh stays.
    decal->transform()->SetPosition({ 50, 0, 0 });
    // Finding no receiver differs from having no sprite: here the old mesh object is returned,
    // while without a sprite the rebuild returns null.
    EXPECT_EQ(decal->ForceUpdate(), first);
    // No sprite: no mesh, and the scale is left alone.
    decal->transform()->SetLocalScale({ 4, 4, 4 });
    decal->sprite = nullptr;
    EXPECT_EQ(decal->ForceUpdate(), nullptr);
    // The size comes from the sprite's ratio, so without a sprite the scale set by hand must
    // survive.
    EXPECT_EQ(decal->transform()->localScale(), (Vector3 { 4, 4, 4 }));
    // SetMesh gives the filter any mesh, none included.
    decal->SetMesh(first);
    EXPECT_EQ(decal->GetMesh(), first);

    // A receiver without a mesh filter fails the rebuild after the floor filled the buffers;
    // the buffers are empty afterwards, so the next decal is not polluted.
    auto broken = GameObject::Create(u"broken");
    broken->AddComponent<MeshRenderer>()->SetSharedMaterial(lang::MakeRef<platform::Material>(u"m", u"Vell/Ground"));
    auto other = MakeDecal();
    // The exception reaches the caller, so the buffers have to be emptied on the way out rather
    // than at the end of a normal rebuild.
    EXPECT_THROW(other->ForceUpdate(), lang::ThrownException);
    EXPECT_TRUE(DecalBuilder::bufVertices.empty() && DecalBuilder::bufNormals.empty() && DecalBuilder::bufTexCoords.empty()
        && DecalBuilder::bufIndices.empty());
    platform::EngineObject::DestroyImmediate(broken);
    const auto clean = other->ForceUpdate();
    ASSERT_TRUE(clean);
    // Four vertices are the floor's corners alone, with nothing left from the failed attempt or
    // from the first decal.
    EXPECT_EQ(clean->vertexCount(), 4);
}

// ForceUpdate is not called here, so any mesh must come from the decal's own update during a step.
TEST_F(DecalTest, OnlyAnEditorDecalRebuildsWhenItMoves)
{
    Square(u"floor", -0.3f, -0.3f, 0.3f, 0.3f);
    for (bool inEditor : { false, true }) {
        auto decal = MakeDecal();
        decal->SetInEditor(inEditor);
        platform::Engine::Step(0.02f);
        decal->transform()->SetPosition({ 0.1f, 0, 0 });
        platform::Engine::Step(0.02f);
        const auto mesh = decal->gameObject()->GetComponent<MeshFilter>()->sharedMesh();
        EXPECT_EQ(mesh != nullptr, inEditor) << inEditor;
        if (inEditor) {
            // The remembered matrix is what a later frame compares with. If it were not brought up
            // to date after the rebuild, the decal would be rebuilt every frame.
            EXPECT_TRUE(decal->oldMatrix == decal->transform()->localToWorldMatrix());
            // No change, no rebuild: the same mesh object stays.
            platform::Engine::Step(0.02f);
            // Comparing the mesh object rather than its contents catches a needless rebuild that
            // gives an equal mesh.
            EXPECT_EQ(decal->gameObject()->GetComponent<MeshFilter>()->sharedMesh(), mesh);
        }
        platform::EngineObject::DestroyImmediate(decal->gameObject());
    }
}

TEST_F(DecalTest, ASelectedDecalOutlinesItsBoxInTheEditorOnly)
{
    using platform::Gizmos;
    using platform::Selection;
    // Rotations of 90 degrees, so that the expected corners follow by hand: about y (the
    // engine's left-handed turn) (x, y, z) -> (z, y, -x); about z (x, y, z) -> (-y, x, z).
    const struct {
        const char* name;
        Vector3 euler;
        std::function<Vector3(Vector3)> turn;
    } cases[] = {
        { "about y", { 0, 90, 0 }, [](Vector3 p) { return Vector3 { p.z, p.y, -p.x }; } },
        { "about z", { 0, 0, 90 }, [](Vector3 p) { return Vector3 { -p.y, p.x, p.z }; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto decal = MakeDecal();
        auto t = decal->transform();
        t->SetPosition({ 10, 0, 5 });
        t->SetRotation(platform::Quaternion::Euler(c.euler));
        // The three sizes differ, with half sizes 1, 0.5 and 2, so an outline with swapped axes
        // cannot match by chance.
        t->SetLocalScale({ 2, 1, 4 });
        // Bits 0, 1 and 2 of the index choose the sign of x, y and z. Index 5 is (1, -0.5, 2);
        // turned about y it becomes (2, -0.5, -1), and with the position added (12, -0.5, 4).
        auto corner = [&](int i) {
            const Vector3 local { (i & 1) ? 1.0f : -1.0f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 2.0f : -2.0f };
            return c.turn(local) + Vector3 { 10, 0, 5 };
        };
        std::vector<std::pair<Vector3, Vector3>> expected;
        // An edge joins two corners that differ in one bit. Taking it only from the corner where
        // the bit is clear lists it once: 8 * 3 / 2 = 12.
        for (int i = 0; i < 8; ++i)
            for (int bit = 1; bit < 8; bit <<= 1)
                if (!(i & bit))
                    expected.emplace_back(corner(i), corner(i | bit));

        // Not in the editor: nothing is selected, nothing drawn.
        Selection::SetActiveGameObject(decal->gameObject());
        platform::Engine::Step(0.02f);
        // Outside editor mode the selection call has no effect, so it has to be repeated after the
        // mode is switched on.
        EXPECT_EQ(Selection::activeGameObject(), nullptr);
        EXPECT_TRUE(Gizmos::RecordedLines().empty());

        // In the editor but another object selected: nothing.
        Selection::SetEditorMode(true);
        Selection::SetActiveGameObject(GameObject::Create(u"other"));
        platform::Engine::Step(0.02f);
        EXPECT_TRUE(Gizmos::RecordedLines().empty());

        // Selected: the twelve edges, each once, in world space.
        Selection::SetActiveGameObject(decal->gameObject());
        platform::Engine::Step(0.02f);
        const auto lines = Gizmos::RecordedLines();
        ASSERT_EQ(lines.size(), 12u);
        // A recorded line uses up one expected edge, in either direction. Since there are exactly
        // twelve lines, an edge drawn twice would leave another unmatched and the count below
        // twelve.
        std::vector<bool> matched(expected.size());
        auto near = [](Vector3 a, Vector3 b) { return (a - b).Magnitude() < 1e-4f; };
        for (const auto& line : lines)
            for (size_t e = 0; e < expected.size(); ++e)
                if (!matched[e]
                    && ((near(line.from, expected[e].first) && near(line.to, expected[e].second))
                        || (near(line.from, expected[e].second) && near(line.to, expected[e].first)))) {
                    matched[e] = true;
                    break;
                }
        EXPECT_EQ(std::count(matched.begin(), matched.end(), true), 12);
        // The pass leaves the gizmo matrix as it found it.
        EXPECT_TRUE(Gizmos::matrix.IsIdentity());

        // Deselected (leaving editor mode drops the selection): the next frame draws nothing.
        Selection::SetEditorMode(false);
        // The recorded lines belong to a frame, so a step is needed before the old outline
        // disappears.
        platform::Engine::Step(0.02f);
        EXPECT_TRUE(Gizmos::RecordedLines().empty());
        // The decal is destroyed so that the next rotation starts without a second box in the
        // scene.
        platform::EngineObject::DestroyImmediate(decal->gameObject());
    }
}

// Clipping returns an optional polygon: the unchanged vertices when the input is inside, a cut one
// when it crosses the plane, and nothing when it is wholly outside.
TEST(DecalPolygon, ClippingKeepsTheInnerSide)
{
    using worldfiles::DecalPolygon;
    // The plane order matters to this test, which takes index 0 as the right face. A point on the
    // face has distance 0, whatever its y and z are.
    const auto& planes = DecalBuilder::Planes();
    // The right face: x <= 0.5 inside.
    EXPECT_EQ(planes[0].GetDistanceToPoint({ 0.5f, 3, 3 }), 0.0f);
    const DecalPolygon inside { { 0, 0, 0 }, { 0.1f, 0, 0 }, { 0, 0.1f, 0 } };
    EXPECT_EQ(DecalPolygon::ClipPolygon(inside, planes[0])->vertices, inside.vertices);
    EXPECT_FALSE(DecalPolygon::ClipPolygon(DecalPolygon { { 1, 0, 0 }, { 2, 0, 0 }, { 1, 1, 0 } }, planes[0]));
    // A triangle far larger than the box leaves the box's square section.
    std::optional<DecalPolygon> p = DecalPolygon { { -10, -10, 0 }, { 10, -10, 0 }, { 0, 20, 0 } };
    // Each result feeds the next plane. The optional can be read without a check because the
    // triangle contains the box's whole section at z = 0, so no plane can empty it.
    for (const auto& plane : planes)
        p = DecalPolygon::ClipPolygon(*p, plane);
    ASSERT_TRUE(p);
    EXPECT_LE(p->vertices.size(), 9u);
    // The area is summed as a fan of triangles from vertex 0, which works because a clipped
    // triangle stays convex. The section is 1 x 1, so the sum is 1.
    double area = 0;
    for (size_t i = 1; i + 1 < p->vertices.size(); ++i)
        area += 0.5 * Vector3::Cross(p->vertices[i] - p->vertices[0], p->vertices[i + 1] - p->vertices[0]).Magnitude();
    EXPECT_NEAR(area, 1.0, 1e-5);
    // Along this segment x falls from 1.5 to -0.5 and meets 0.5 halfway, where y has gone from 1
    // to 0.5.
    EXPECT_TRUE(Vector3::ApproxEquals(DecalPolygon::LineCast(planes[0], { 1.5f, 1, 0 }, { -0.5f, 0, 0 }), { 0.5f, 0.5f, 0 }));
}
