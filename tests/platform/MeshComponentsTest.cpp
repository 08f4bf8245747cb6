/*
 * Follows mesh data from a bare Mesh through a filter and a renderer on a scene object, then
 * checks plane raycasts and the culture's long patterns. Asking a filter for its mesh or a
 * renderer for its material replaces the shared one with a private copy on first use, so later
 * calls return that copy. The small tetrahedron helper supplies geometry whose bounds and normals
 * can be worked out by hand.
 */
#include "tests/platform/EngineFixture.h"

#include "platform/culture/CultureInfo.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/values/Plane.h"

using namespace platform;
using platform::testing::EngineTest;

namespace {

// Only two of the four faces are present: one in the z = 0 plane and one in the y = 0 plane. That
// keeps the normals easy to add up, and the height of 2 gives the second face twice the area of
// the first.
lang::Ref<Mesh> Tetra()
{
    auto mesh = lang::MakeRef<Mesh>();
    mesh->SetName(u"tetra");
    const Vector3 v[] = { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 2 } };
    mesh->SetVertices(v);
    const int32_t t[] = { 0, 2, 1, 0, 1, 3 };
    mesh->SetTriangles(t);
    return mesh;
}

} // namespace

TEST_F(EngineTest, MeshBoundsNormalsCopiesAndIndexFormats)
{
    auto mesh = Tetra();
    // The points span 0..1, 0..1 and 0..2, so the centre is half of each span.
    EXPECT_EQ(mesh->bounds().center, (Vector3 { 0.5f, 0.5f, 1 }));
    EXPECT_EQ(mesh->bounds().size(), (Vector3 { 1, 1, 2 }));
    mesh->RecalculateNormals();
    // Vertex 2 is only in the first face (normal -z); vertex 0 sums -z (area 0.5) and -y (area 1).
    EXPECT_EQ(mesh->normals()[2], (Vector3 { 0, 0, -1 }));
    // Face normals are weighted by area before the sum is normalised; equal weights would give y
    // and z the same size.
    EXPECT_TRUE(Vector3::ApproxEquals(mesh->normals()[0], Vector3 { 0, -1, -0.5f }.Normalized()));

    // The last w differs from the others, so the copy check below would notice a lost sign.
    const Vector4 tangents[] = { { 1, 0, 0, 1 }, { 1, 0, 0, 1 }, { 1, 0, 0, 1 }, { 1, 0, 0, -1 } };
    mesh->SetTangents(tangents);
    mesh->SetSubMeshCount(2);
    const int32_t second[] = { 1, 2, 3 };
    mesh->SetTriangles(second, 1);
    const auto copy = mesh->Copy();
    EXPECT_NE(copy, mesh);
    EXPECT_TRUE(copy->GetName() == u"tetra");
    EXPECT_EQ(copy->subMeshCount(), 2);
    EXPECT_EQ(copy->GetIndices(1), mesh->GetIndices(1));
    EXPECT_EQ(copy->tangents()[3].w, -1.0f);
    EXPECT_EQ(copy->GetNativeVertexBufferPtr(0), nullptr);

    // A 16-bit mesh refuses an index past 65,535 and keeps its list; a 32-bit one takes it.
    LogCapture log;
    const int32_t big[] = { 0, 1, 70000 };
    mesh->SetTriangles(big, 1);
    EXPECT_EQ(log.Texts(LogType::Error).size(), 1u);
    // The whole call is refused, so the indices 0 and 1, valid by themselves, are not stored
    // either.
    EXPECT_EQ(mesh->GetIndices(1), (std::vector<int32_t> { 1, 2, 3 }));
    mesh->SetIndexFormat(IndexFormat::UInt32);
    // The format has to be changed first; the same list then goes through.
    mesh->SetTriangles(std::vector<int32_t> { 0, 1, 70000 }, 1);
    EXPECT_EQ(mesh->GetIndices(1).back(), 70000);
}

TEST_F(EngineTest, FiltersCopyTheirMeshOnceAndRenderersTheirMaterials)
{
    auto go = GameObject::Create(u"thing");
    go->transform()->SetPosition({ 10, 0, 0 });
    go->transform()->SetLocalScale({ 2, 2, 2 });
    auto filter = go->AddComponent<MeshFilter>();
    // With nothing assigned there is nothing to copy, so the result is null and not an empty mesh.
    EXPECT_EQ(filter->mesh(), nullptr);
    const auto shared = Tetra();
    filter->SetSharedMesh(shared);
    const auto own = filter->mesh();
    EXPECT_NE(own, shared);
    EXPECT_TRUE(own->GetName() == u"tetra Instance");
    EXPECT_EQ(filter->mesh(), own);
    // The copy has taken the place of the shared mesh, so both accessors now agree.
    EXPECT_EQ(filter->sharedMesh(), own);

    auto renderer = go->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->material(), nullptr);
    auto material = lang::MakeRef<Material>(u"stone", u"Vell/Standard");
    material->SetRenderQueue(2450);
    material->SetOverrideTag(u"RenderType", u"Opaque");
    renderer->SetSharedMaterial(material);
    const auto instance = renderer->material();
    EXPECT_NE(instance, material);
    EXPECT_TRUE(instance->GetName() == u"stone (Instance)");
    EXPECT_EQ(instance->renderQueue(), 2450);
    EXPECT_TRUE(instance->GetTag(u"RenderType", false) == u"Opaque");
    EXPECT_TRUE(instance->GetTag(u"Missing", false, u"none") == u"none");
    EXPECT_EQ(renderer->material(), instance);
    EXPECT_EQ(renderer->sharedMaterial(), instance);

    // World bounds of the scaled, moved mesh.
    const Bounds b = renderer->bounds();
    // Scaling by 2 and moving x by 10 turns 0..1 into 10..12 on x, and 0..2 into 0..4 on z.
    EXPECT_EQ(b.min(), (Vector3 { 10, 0, 0 }));
    EXPECT_EQ(b.max(), (Vector3 { 12, 2, 4 }));
    // The second value is the half size: 12.5 - 0.5 = 12 just touches the maximum and counts,
    // while 12.6 - 0.5 = 12.1 misses.
    EXPECT_TRUE(b.Intersects(Bounds { { 12.5f, 1, 1 }, { 0.5f, 0.5f, 0.5f } }));
    EXPECT_FALSE(b.Intersects(Bounds { { 12.6f, 1, 1 }, { 0.5f, 0.5f, 0.5f } }));
    EXPECT_EQ(renderer->shadowCastingMode(), ShadowCastingMode::On);
    EXPECT_TRUE(renderer->sortingLayerName() == u"Default");
    EXPECT_FALSE(go->isStatic());
}

TEST(PlaneAndCulture, RaysMeetPlanesAndLongPatterns)
{
    const Plane p = Plane::FromNormalAndPoint({ 0, 0, 2 }, { 0, 0, 0.5f });
    // The normal of length 2 is normalised: 1.5 - 0.5 = 1, where the raw one would give 2.
    EXPECT_EQ(p.GetDistanceToPoint({ 3, 3, 1.5f }), 1.0f);
    float enter = 0;
    EXPECT_TRUE(p.Raycast({ 0, 0, -1 }, { 0, 0, 3 }, enter));
    // The distance is in world units, from z = -1 to 0.5, although the direction passed in has
    // length 3.
    EXPECT_EQ(enter, 1.5f);
    EXPECT_FALSE(p.Raycast({ 0, 0, -1 }, { 1, 0, 0 }, enter));
    // The plane lies behind this ray, which counts as a miss, like the parallel ray above.
    EXPECT_FALSE(p.Raycast({ 0, 0, 1 }, { 0, 0, 1 }, enter));
    const auto culture = CultureInfo::CurrentCulture();
    EXPECT_TRUE(culture->LongDatePattern() == u"dddd, MMMM d, yyyy");
    EXPECT_TRUE(culture->LongTimePattern() == u"h:mm:ss tt");
}
