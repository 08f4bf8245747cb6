// The decal's entries (8979-9000) by index: defaults, fields written with nothing rebuilt, the
// size rule from the sprite, the world box, fresh struct handles, and the failures with the
// report that came, the zero result and the decal unchanged.
#include "tests/tile_class_entries/TileEntriesFixture.h"

#include "bindings/runtime/StructStore.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/values/Bounds.h"
#include "platform/values/LayerMask.h"
#include "worldfiles/decal/Decal.h"
#include "worldfiles/decal/DecalBuilder.h"

#include <functional>

namespace tile_entries_tests {
namespace {

using bindings::StructStore;
using platform::Bounds;
using platform::GameObject;
using platform::LayerMask;
using platform::Vector3;
using worldfiles::Decal;

// Pastes `what` onto the fixed part of the entry's name: DECAL(FieldGet_ScaleX) becomes
// AT(TestNameSpaceDecalFieldGet_ScaleX). `what` must therefore be spelled exactly as the rest of
// the wrapper name.
#define DECAL(what) AT(TestNameSpaceDecal##what)

class DecalEntriesTest : public TileEntriesTest {
protected:
    void TearDown() override
    {
        // The builder's buffers are reached through a static call and belong to no object of the
        // test, so they would otherwise carry over from one test's build into the next. They are
        // cleared while the base fixture is still set up.
        worldfiles::DecalBuilder::ClearBuffers();
        TileEntriesTest::TearDown();
    }
    // A 400 x 200 texture with a 200 x 100 image.
    static Ref<platform::Sprite> Sprite()
    {
        auto texture = lang::MakeRef<platform::Texture2D>(400, 200, platform::TextureFormat::RGBA32, false, false);
        // The image is half as high as it is wide, and the size tests count on it: a build gives
        // the y scale scaleX * 100 / 200. Another rect here changes the numbers expected there.
        return lang::MakeRef<platform::Sprite>(texture, platform::Rect { 0, 0, 200, 100 }, u"stain");
    }
    // A decal on a scene object, as the generic entries hand one out.
    Ref<Decal> PlacedDecal() { return GameObject::Create(u"decal")->AddComponent<Decal>(); }
};

TEST_F(DecalEntriesTest, ANewDecalHasTheConstructorsValues)
{
    // Two decals are made so that their handles can be compared: each call of the constructor
    // entry has to give an object of its own.
    const int32_t a = DECAL(Constructor)();
    const int32_t b = DECAL(Constructor)();
    ASSERT_NE(a, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(DECAL(FieldGet_MaxAngle)(a), 90.0f);
    EXPECT_EQ(DECAL(FieldGet_PushDistance)(a), 0.009f);
    EXPECT_EQ(DECAL(FieldGet_ScaleX)(a), 0.0f);
    EXPECT_EQ(DECAL(FieldGet_ScaleZ)(a), 0.0f);
    EXPECT_EQ(DECAL(FieldGet_InEditor)(a), 0);
    EXPECT_EQ(DECAL(FieldGet_Material)(a), 0);
    EXPECT_EQ(DECAL(FieldGet_Sprite)(a), 0);
    const int32_t mask = DECAL(FieldGet_AffectedLayers)(a);
    ASSERT_NE(mask, 0);
    // -1 has all 32 bits set, so a new decal affects every layer. The getter answers a struct
    // handle, not the mask, so the value has to be fetched from the mask store.
    EXPECT_EQ(StructStore<LayerMask>::Get(mask).value, -1);
    // A made decal belongs to no scene object.
    EXPECT_EQ(ObjectOf<Decal>(a)->gameObject(), nullptr);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(DecalEntriesTest, EveryMaskReadIsAFreshStructHandle)
{
    const int32_t decal = DECAL(Constructor)();
    const int32_t first = DECAL(FieldGet_AffectedLayers)(decal);
    const int32_t second = DECAL(FieldGet_AffectedLayers)(decal);
    // Each read stores another copy of the mask, so the handles differ while the values agree.
    // Masks can't be compared by their handles.
    EXPECT_NE(first, second);
    EXPECT_EQ(StructStore<LayerMask>::Get(first).value, StructStore<LayerMask>::Get(second).value);
    const int32_t layers = StructStore<LayerMask>::Store({ 0b101 });
    // The setter takes the value out of the store: 0b101, bits 0 and 2, ends up in the decal as
    // the plain number 5.
    DECAL(FieldSet_AffectedLayers)(decal, layers);
    EXPECT_EQ(ObjectOf<Decal>(decal)->affectedLayers, 0b101);
    // Struct handle 0 is the empty mask, not a failure.
    DECAL(FieldSet_AffectedLayers)(decal, 0);
    EXPECT_EQ(ObjectOf<Decal>(decal)->affectedLayers, 0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(DecalEntriesTest, FieldWritesAreReadBackAndRebuildNothing)
{
    auto placed = PlacedDecal();
    const int32_t decal = Hold(placed);
    const int32_t material = Hold(lang::MakeRef<platform::Material>(u"decalMaterial", u"Vell/Decal"));
    const int32_t sprite = Hold(Sprite());
    // Both halves of a case close over their entry and value, so int, float and handle fields fit
    // one table. `what` names the case when it fails.
    struct Case {
        const char* what;
        std::function<void()> write;
        std::function<bool()> readBack;
    };
    // The cases run in this order on one decal, and the inEditor ones lean on it: the field is 1
    // before SetInEditor 0 clears it, and 0 before SetInEditor 7 sets it. The 7 reads back as 1,
    // since a bool word is stored as true or false.
    const Case cases[] = {
        { "maxAngle", [&] { DECAL(FieldSet_MaxAngle)(decal, 45.5f); }, [&] { return DECAL(FieldGet_MaxAngle)(decal) == 45.5f; } },
        { "pushDistance", [&] { DECAL(FieldSet_PushDistance)(decal, 0.25f); }, [&] { return DECAL(FieldGet_PushDistance)(decal) == 0.25f; } },
        { "scaleX", [&] { DECAL(FieldSet_ScaleX)(decal, 2.0f); }, [&] { return DECAL(FieldGet_ScaleX)(decal) == 2.0f; } },
        { "scaleZ", [&] { DECAL(FieldSet_ScaleZ)(decal, 3.0f); }, [&] { return DECAL(FieldGet_ScaleZ)(decal) == 3.0f; } },
        { "inEditor 1", [&] { DECAL(FieldSet_InEditor)(decal, 1); }, [&] { return DECAL(FieldGet_InEditor)(decal) == 1; } },
        { "SetInEditor 0", [&] { DECAL(MethodSetInEditor_inEditorSystemSystem_Boolean)(decal, 0); },
            [&] { return DECAL(FieldGet_InEditor)(decal) == 0; } },
        { "SetInEditor 7", [&] { DECAL(MethodSetInEditor_inEditorSystemSystem_Boolean)(decal, 7); },
            [&] { return DECAL(FieldGet_InEditor)(decal) == 1; } },
        { "material", [&] { DECAL(FieldSet_Material)(decal, material); }, [&] { return DECAL(FieldGet_Material)(decal) == material; } },
        { "sprite", [&] { DECAL(FieldSet_Sprite)(decal, sprite); }, [&] { return DECAL(FieldGet_Sprite)(decal) == sprite; } },
    };
    for (const auto& c : cases) {
        c.write();
        EXPECT_TRUE(c.readBack()) << c.what;
        // Checked after each write and not once at the end, so a setter that rebuilds is named by
        // its case. By the last case both scales, the material and the sprite are stored, and the
        // transform still has its initial scale.
        EXPECT_EQ(placed->gameObject()->transform()->localScale(), (Vector3 { 1, 1, 1 })) << c.what << ": the scale waits for a build";
    }
    // Handle 0 stores none.
    DECAL(FieldSet_Material)(decal, 0);
    DECAL(FieldSet_Sprite)(decal, 0);
    EXPECT_EQ(placed->material, nullptr);
    EXPECT_EQ(placed->sprite, nullptr);
    EXPECT_TRUE(Reports().empty());
}

// The expected y is scaleX * image height / image width, here 2 * 100 / 200 = 1, while x and z are
// scaleX and scaleZ as written. The setters alone leave the transform as it was, so ForceUpdate
// has to come after them.
TEST_F(DecalEntriesTest, ABuildTakesItsHeightFromTheSprite)
{
    auto placed = PlacedDecal();
    const int32_t decal = Hold(placed);
    DECAL(FieldSet_Sprite)(decal, Hold(Sprite()));
    DECAL(FieldSet_Material)(decal, Hold(lang::MakeRef<platform::Material>(u"decalMaterial", u"Vell/Decal")));
    DECAL(FieldSet_ScaleX)(decal, 2.0f);
    DECAL(FieldSet_ScaleZ)(decal, 3.0f);
    DECAL(MethodForceUpdate)(decal);
    EXPECT_EQ(placed->gameObject()->transform()->localScale(), (Vector3 { 2, 1, 3 }));
    EXPECT_TRUE(Reports().empty());
}

// SetMesh sizes the object too: without a ForceUpdate, scaleX 4 and the 200 x 100 image give y = 4
// * 100 / 200 = 2. The scales and the sprite are therefore written before the mesh.
TEST_F(DecalEntriesTest, SetMeshGivesTheFilterTheMeshAndGetMeshAnswersIt)
{
    auto placed = PlacedDecal();
    const int32_t decal = Hold(placed);
    DECAL(FieldSet_ScaleX)(decal, 4.0f);
    DECAL(FieldSet_ScaleZ)(decal, 1.0f);
    DECAL(FieldSet_Sprite)(decal, Hold(Sprite()));
    const int32_t mesh = Hold(lang::MakeRef<platform::Mesh>());
    DECAL(MethodSetMesh_meshEngineEngine_Mesh)(decal, mesh);
    EXPECT_EQ(DECAL(MethodGetMesh)(decal), mesh);
    EXPECT_EQ(placed->gameObject()->transform()->localScale(), (Vector3 { 4, 2, 1 }));
    // Handle 0 takes the mesh away again. The getter then answers 0 without a report, unlike on a
    // decal without a scene object, where the same 0 comes with a null reference.
    DECAL(MethodSetMesh_meshEngineEngine_Mesh)(decal, 0);
    EXPECT_EQ(DECAL(MethodGetMesh)(decal), 0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(DecalEntriesTest, TheWorldBoxOfAScaledDecal)
{
    auto placed = PlacedDecal();
    auto transform = placed->gameObject()->transform();
    transform->SetPosition({ 3, -1, 5 });
    transform->SetLocalScale({ 2, 1, 4 });
    const int32_t decal = Hold(placed);
    const int32_t first = DECAL(MethodGetBounds)(decal);
    const int32_t second = DECAL(MethodGetBounds)(decal);
    EXPECT_NE(first, second);
    // The box is a unit cube under the transform: the centre is the position and the extents are
    // half the scale, so 2, 1, 4 gives 1, 0.5, 2. No sprite is set and nothing was built.
    const Bounds box = StructStore<Bounds>::Get(first);
    EXPECT_EQ(box.center, (Vector3 { 3, -1, 5 }));
    EXPECT_EQ(box.extents, (Vector3 { 1, 0.5f, 2 }));
    EXPECT_TRUE(Reports().empty());
}

// A full struct store answers handle 0 with its error line; the entry reports nothing.
TEST_F(DecalEntriesTest, AFullMaskStoreAnswersHandleZeroWithoutAReport)
{
    const int32_t decal = DECAL(Constructor)();
    std::vector<int32_t> held;
    // Fills the mask store until Store answers 0. The handles are kept because they are given back
    // one by one at the end.
    for (int32_t h; (h = StructStore<LayerMask>::Store({ 1 })) != 0;)
        held.push_back(h);
    // Made after the filling, whose last Store call also finds the store full, so that the error
    // line looked for below is the getter's.
    platform::LogCapture log;
    EXPECT_EQ(DECAL(FieldGet_AffectedLayers)(decal), 0);
    EXPECT_FALSE(log.Texts(platform::LogType::Error).empty());
    EXPECT_TRUE(Reports().empty());
    // The store is static and outlives this test; left full, it would make later mask reads answer
    // 0 as well.
    for (int32_t h : held)
        StructStore<LayerMask>::Remove(h);
}

TEST_F(DecalEntriesTest, FailuresReportTheirKindReturnZeroAndChangeNothing)
{
    auto placed = PlacedDecal();
    const int32_t decal = Hold(placed);
    const int32_t loose = DECAL(Constructor)(); // on no scene object
    const int32_t text = NewString("not a decal");
    const int32_t material = Hold(lang::MakeRef<platform::Material>(u"m", u"Vell/Decal"));
    // 30 differs from the constructor's 90, so a failing call that resets the field is noticed
    // too.
    placed->maxAngle = 30.0f;
    // Reads the object directly and not through the entries, so the check itself adds no report.
    auto unchanged = [&] {
        return placed->maxAngle == 30.0f && placed->material == nullptr && placed->sprite == nullptr && placed->affectedLayers == -1
            && placed->scaleX == 0.0f && !placed->inEditor;
    };
    // Results are brought to int64_t so that handles, words and floats share one table. Setters
    // have no result and answer a literal 0, so their cases rest on the report and the unchanged
    // decal.
    struct Case {
        const char* what;
        std::function<int64_t()> call;
        const char* report;
    };
    // Field access works on the loose decal, but calls that need its scene object fail, even
    // SetMesh with handle 0. Handle 501 has to lie outside the mask store's range for its case to
    // hold.
    const Case cases[] = {
        { "get with receiver 0", [&] { return int64_t(DECAL(FieldGet_Material)(0)); }, kNullReference },
        { "float get with receiver 0", [&] { return int64_t(DECAL(FieldGet_MaxAngle)(0)); }, kNullReference },
        { "mask get with receiver 0", [&] { return int64_t(DECAL(FieldGet_AffectedLayers)(0)); }, kNullReference },
        { "float set on a text", [&] { DECAL(FieldSet_MaxAngle)(text, 1.0f); return int64_t(0); }, kInvalidCast },
        { "float get on a text", [&] { return int64_t(DECAL(FieldGet_MaxAngle)(text)); }, kInvalidCast },
        { "material set with a text", [&] { DECAL(FieldSet_Material)(decal, text); return int64_t(0); }, kInvalidCast },
        // The value is tested before the receiver.
        { "material set with a text and receiver 0", [&] { DECAL(FieldSet_Material)(0, text); return int64_t(0); }, kInvalidCast },
        { "sprite set with a material", [&] { DECAL(FieldSet_Sprite)(decal, material); return int64_t(0); }, kInvalidCast },
        { "mesh set with a material", [&] { DECAL(MethodSetMesh_meshEngineEngine_Mesh)(decal, material); return int64_t(0); }, kInvalidCast },
        { "mask set with a handle out of range", [&] { DECAL(FieldSet_AffectedLayers)(decal, 501); return int64_t(0); }, kOutOfRange },
        { "scale set with receiver 0", [&] { DECAL(FieldSet_ScaleX)(0, 5.0f); return int64_t(0); }, kNullReference },
        { "SetInEditor with receiver 0", [&] { DECAL(MethodSetInEditor_inEditorSystemSystem_Boolean)(0, 1); return int64_t(0); }, kNullReference },
        { "bounds of a loose decal", [&] { return int64_t(DECAL(MethodGetBounds)(loose)); }, kNullReference },
        { "build of a loose decal", [&] { return int64_t(DECAL(MethodForceUpdate)(loose)); }, kNullReference },
        { "mesh of a loose decal", [&] { return int64_t(DECAL(MethodGetMesh)(loose)); }, kNullReference },
        { "mesh given to a loose decal", [&] { DECAL(MethodSetMesh_meshEngineEngine_Mesh)(loose, 0); return int64_t(0); }, kNullReference },
    };
    Forget();
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), 0) << c.what;
        // Equality with a one-element list also fails on a second report, and on one left over
        // from an earlier case.
        EXPECT_EQ(TakeReports(), std::vector<std::string> { c.report }) << c.what;
        EXPECT_TRUE(unchanged()) << c.what;
    }
    // The loose decal's fields still work.
    DECAL(FieldSet_ScaleX)(loose, 2.5f);
    EXPECT_EQ(DECAL(FieldGet_ScaleX)(loose), 2.5f);
    EXPECT_TRUE(TakeReports().empty());
}

} // namespace
} // namespace tile_entries_tests
