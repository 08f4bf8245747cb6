// The tile component's entries (8906-8943) by index, on tiles of any kind: the constructor's
// values, every field read back, the setters beside their field writes, the preparation steps
// through the receiver's class, fresh arrays, and the failures with the report that came, the
// zero result and the tile unchanged.
#include "tests/tile_class_entries/TileEntriesFixture.h"

#include "lang/Array.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "world/tiles/TileKinds.h"

#include <functional>

namespace tile_entries_tests {
namespace {

using Morvane3D::Tiles::Tile;
using Morvane3D::Tiles::TileHouse;
using Morvane3D::Tiles::TileSpawn;
using platform::GameObject;
using worldfiles::TileType;

// TILE(Constructor) is AT(Morvane3DTilesTileConstructor). Entries of nested records have a longer
// type in their name, such as Morvane3DTilesTileCamera_TileCameraParameters, and are reached
// through AT directly.
#define TILE(what) AT(Morvane3DTilesTile##what)

using TileComponentEntriesTest = TileEntriesTest;

TEST_F(TileComponentEntriesTest, ANewTileHasEveryFieldAtZero)
{
    const int32_t a = TILE(Constructor)();
    const int32_t b = TILE(Constructor)();
    ASSERT_NE(a, 0);
    EXPECT_NE(a, b);
    for (int32_t tile : { a, b }) {
        EXPECT_EQ(TILE(FieldGet_TileType)(tile), 0);
        EXPECT_EQ(TILE(FieldGet_Initialized)(tile), 0);
        EXPECT_EQ(TILE(FieldGet_TileParameters)(tile), 0);
        EXPECT_EQ(TILE(FieldGet_PhysicTile)(tile), 0);
        EXPECT_EQ(TILE(FieldGet_UniqueID)(tile), 0);
        EXPECT_EQ(TILE(FieldGet_Version)(tile), 0);
        EXPECT_EQ(TILE(FieldGet_IsBatchedForGraphics)(tile), 0);
        // A tile from the constructor entry sits on no scene object, so both lookups answer null.
        EXPECT_EQ(ObjectOf<Tile>(tile)->gameObject(), nullptr);
        EXPECT_EQ(ObjectOf<Tile>(tile)->transform(), nullptr);
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TileComponentEntriesTest, EveryFieldIsReadBackAsWritten)
{
    // A house: the entries take a tile of any kind.
    const int32_t tile = Hold(GameObject::Create(u"house")->AddComponent<TileHouse>());
    // A camera's record for a house: the setter wants some TileParameters object and does not
    // compare it with the kind of the tile.
    const int32_t record = AT(Morvane3DTilesTileCamera_TileCameraParametersConstructor)();
    const int32_t scene = Hold(GameObject::Create(u"part"));
    const int32_t other = Hold(GameObject::Create(u"other part"));
    // These entries share one shape, receiver and value handle in, handle out, so plain function
    // pointers are enough.
    struct ObjectCase {
        const char* what;
        void (*set)(int32_t, int32_t);
        int32_t (*get)(int32_t);
        int32_t value;
    };
    const ObjectCase objects[] = {
        { "tileParameters", TILE(FieldSet_TileParameters), TILE(FieldGet_TileParameters), record },
        { "dummyEditorSceneObject", TILE(FieldSet_DummyEditorSceneObject), TILE(FieldGet_DummyEditorSceneObject), scene },
        { "physicTile", TILE(FieldSet_PhysicTile), TILE(FieldGet_PhysicTile), other },
        { "visualTile", TILE(FieldSet_VisualTile), TILE(FieldGet_VisualTile), scene },
    };
    for (const auto& c : objects) {
        c.set(tile, c.value);
        // Handles can be compared instead of objects, since an object that is already held comes
        // back under the same handle.
        EXPECT_EQ(c.get(tile), c.value) << c.what;
        c.set(tile, 0);
        EXPECT_EQ(c.get(tile), 0) << c.what << ": handle 0 stores none";
    }
    // `readBack` stands apart from `value` because bool words and numbers differ: a bool comes
    // back as 0 or 1, a number as it was written.
    struct WordCase {
        const char* what;
        void (*set)(int32_t, int32_t);
        int32_t (*get)(int32_t);
        int32_t value, readBack;
    };
    // 5 and -1 show that nonzero words other than 1 are read back as 1, while -42 and 99 must come
    // through unchanged.
    const WordCase words[] = {
        { "editorInternalTileDoNotShowInList", TILE(FieldSet_EditorInternalTileDoNotShowInList),
            TILE(FieldGet_EditorInternalTileDoNotShowInList), 5, 1 },
        { "isBatchedForPhysic", TILE(FieldSet_IsBatchedForPhysic), TILE(FieldGet_IsBatchedForPhysic), 1, 1 },
        { "isBatchedForGraphics", TILE(FieldSet_IsBatchedForGraphics), TILE(FieldGet_IsBatchedForGraphics), -1, 1 },
        { "initialized", TILE(FieldSet_Initialized), TILE(FieldGet_Initialized), 1, 1 },
        { "uniqueID", TILE(FieldSet_UniqueID), TILE(FieldGet_UniqueID), -42, -42 },
        { "version", TILE(FieldSet_Version), TILE(FieldGet_Version), 7, 7 },
        // Any number is stored as the kind, also one that names none.
        { "tileType", TILE(FieldSet_TileType), TILE(FieldGet_TileType), 99, 99 },
    };
    for (const auto& c : words) {
        c.set(tile, c.value);
        EXPECT_EQ(c.get(tile), c.readBack) << c.what;
    }
    struct TextCase {
        const char* what;
        void (*set)(int32_t, int32_t);
        int32_t (*get)(int32_t);
    };
    const TextCase texts[] = {
        { "tileName", TILE(FieldSet_TileName), TILE(FieldGet_TileName) },
        { "layer", TILE(FieldSet_Layer), TILE(FieldGet_Layer) },
        { "categoryName", TILE(FieldSet_CategoryName), TILE(FieldGet_CategoryName) },
    };
    for (const auto& c : texts) {
        // Each field gets its own name as its text. The comparison is by content, so the test does
        // not depend on which string handle the getter answers.
        c.set(tile, NewString(c.what));
        EXPECT_EQ(TextOf(c.get(tile)), lang::String::FromUtf8Lossy(c.what)->Units());
    }
    // Nothing keeps the fields consistent: the kind changed without the record.
    EXPECT_EQ(ObjectOf<Tile>(tile)->tileParameters, nullptr);
    EXPECT_TRUE(Reports().empty());
}

// One tile takes the field entries and the other the setter methods with equal values, so a setter
// that does less than its field write shows up as a difference.
TEST_F(TileComponentEntriesTest, SettersLeaveTheStateOfTheirFieldWrites)
{
    const int32_t byField = TILE(Constructor)();
    const int32_t bySetter = TILE(Constructor)();
    TILE(FieldSet_UniqueID)(byField, 1234);
    TILE(MethodSetTheUniqueID_uniqueIDSystemSystem_Int32)(bySetter, 1234);
    TILE(FieldSet_CategoryName)(byField, NewString("rocks"));
    TILE(MethodSetTheCategoryName_categoryNameSystemSystem_String)(bySetter, NewString("rocks"));
    EXPECT_EQ(TILE(FieldGet_UniqueID)(byField), TILE(FieldGet_UniqueID)(bySetter));
    EXPECT_EQ(ObjectOf<Tile>(byField)->categoryName, ObjectOf<Tile>(bySetter)->categoryName);
    // The literal is needed beside the comparison above: two tiles on which nothing was stored
    // would agree as well.
    EXPECT_EQ(ObjectOf<Tile>(bySetter)->categoryName, u"rocks");
    EXPECT_TRUE(Reports().empty());
}

// The entry called is the same in each case and only the receiver's class differs, so the kind and
// the record's type tell whose step ran. A spawn gets a TileNameParameters, while a house gets the
// plain TileParameters.
TEST_F(TileComponentEntriesTest, TypeInitRunsTheReceiversOwnKind)
{
    // `tile` keeps its object alive for the whole test; `record` is the exact type the new record
    // must have.
    struct Case {
        const char* what;
        Ref<Tile> tile;
        TileType kind;
        const lang::TypeInfo& record;
    };
    const Case cases[] = {
        { "plain tile", GameObject::Create(u"plain")->AddComponent<Tile>(), TileType::TILE, world::TileParameters::StaticType() },
        { "spawn", GameObject::Create(u"spawn")->AddComponent<TileSpawn>(), TileType::TILESPAWN, world::TileNameParameters::StaticType() },
        { "house", GameObject::Create(u"house")->AddComponent<TileHouse>(), TileType::TILEHOUSE, world::TileParameters::StaticType() },
        { "made by the constructor", ObjectOf<Tile>(TILE(Constructor)()), TileType::TILE, world::TileParameters::StaticType() },
    };
    for (const auto& c : cases) {
        const int32_t tile = Hold(c.tile);
        // The tile starts with a record of its own, so a TypeInit that leaves an existing one in
        // place fails the EXPECT_NE below.
        auto earlier = lang::MakeRef<world::TileParameters>();
        c.tile->tileParameters = earlier;
        TILE(MethodTypeInit_inEditorSystemSystem_Boolean)(tile, 1);
        EXPECT_EQ(TILE(FieldGet_TileType)(tile), static_cast<int32_t>(c.kind)) << c.what;
        const auto record = ObjectOf<world::TileParameters>(TILE(FieldGet_TileParameters)(tile));
        ASSERT_NE(record, nullptr) << c.what;
        EXPECT_NE(record, earlier) << c.what << ": a new record";
        // The type infos are compared by address, so a record of a base class or a subclass fails
        // too.
        EXPECT_EQ(&record->GetType(), &c.record) << c.what;
        // The flag comes from the argument 1 given to TypeInit.
        EXPECT_TRUE(c.tile->InEditor()) << c.what;
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TileComponentEntriesTest, InitPreparesTheTile)
{
    auto object = GameObject::Create(u"tile");
    auto spawn = object->AddComponent<TileSpawn>();
    // 77 makes the reset visible: Init puts uniqueID back to 0, so an id that should last has to
    // be set after Init.
    spawn->uniqueID = 77;
    const int32_t tile = Hold(spawn);
    TILE(MethodInit_inEditorSystemSystem_Boolean)(tile, 0);
    EXPECT_EQ(TILE(FieldGet_UniqueID)(tile), 0);
    EXPECT_EQ(TILE(FieldGet_Initialized)(tile), 1);
    // TypeInit was not called here, so Init itself brings the kind up to date.
    EXPECT_EQ(TILE(FieldGet_TileType)(tile), static_cast<int32_t>(TileType::TILESPAWN));
    EXPECT_TRUE(Reports().empty());
}

// ShowPhysic turns the renderer off whatever its argument says: 1 and 0 end in the same state, and
// so does PrepareForEditor.
TEST_F(TileComponentEntriesTest, ThePhysicsMeshStaysHidden)
{
    auto physics = GameObject::Create(u"physics");
    auto renderer = physics->AddComponent<platform::MeshRenderer>();
    auto tileObject = GameObject::Create(u"tile");
    auto tile = tileObject->AddComponent<Tile>();
    tile->physicTile = physics;
    const int32_t handle = Hold(tile);
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    const Case cases[] = {
        { "ShowPhysic true", [&] { TILE(MethodShowPhysic_showSystemSystem_Boolean)(handle, 1); } },
        { "ShowPhysic false", [&] { TILE(MethodShowPhysic_showSystemSystem_Boolean)(handle, 0); } },
        { "PrepareForEditor", [&] { TILE(MethodPrepareForEditor)(handle); } },
    };
    for (const auto& c : cases) {
        // Enabled again before each call; otherwise the first case would leave the renderer off
        // and the later ones would pass without doing anything.
        renderer->SetEnabled(true);
        c.call();
        EXPECT_FALSE(renderer->enabled()) << c.what;
    }
    // Without a physics mesh there is nothing to do.
    TILE(MethodShowPhysic_showSystemSystem_Boolean)(TILE(Constructor)(), 1);
    // Called on the tile that does have a physics mesh, and checked just for raising no report.
    TILE(MethodInitParametersFromEditor)(handle);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TileComponentEntriesTest, RenderersAndMaterialsComeInAFreshArrayEachCall)
{
    const int32_t bare = Hold(GameObject::Create(u"bare")->AddComponent<Tile>());
    const int32_t first = TILE(MethodGetAllMeshRenderers)(bare);
    const int32_t second = TILE(MethodGetAllMeshRenderers)(bare);
    ASSERT_NE(first, 0);
    EXPECT_NE(first, second);
    // A tile without renderers gives an empty array, not handle 0, and even the empty array is a
    // new one for each call.
    EXPECT_EQ(ObjectOf<lang::Array>(first)->Length(), 0);

    auto object = GameObject::Create(u"dressed");
    auto tile = object->AddComponent<Tile>();
    auto child = GameObject::Create(u"child");
    // The renderer sits on the child and the tile on the parent, so the search has to go down the
    // hierarchy to find it.
    child->transform()->SetParent(object->transform());
    auto material = lang::MakeRef<platform::Material>(u"stone", u"Vell/Ground");
    child->AddComponent<platform::MeshFilter>();
    child->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(material);
    const int32_t dressed = Hold(tile);
    auto renderers = ObjectOf<lang::RefArray>(TILE(MethodGetAllMeshRenderers)(dressed));
    // ASSERT here and on the length, because At(0) below needs an array with an element in it.
    ASSERT_NE(renderers, nullptr);
    ASSERT_EQ(renderers->Length(), 1);
    // The element is the child's own component, not a copy.
    EXPECT_EQ(renderers->At(0), child->GetComponent<platform::MeshRenderer>());
    const int32_t a = TILE(MethodGetAllMeshFilterMaterials)(dressed);
    const int32_t b = TILE(MethodGetAllMeshFilterMaterials)(dressed);
    EXPECT_NE(a, b);
    auto materials = ObjectOf<lang::RefArray>(a);
    ASSERT_NE(materials, nullptr);
    ASSERT_EQ(materials->Length(), 1);
    // Only the type is checked, so the test holds whether the array has the shared material set
    // above or another Material object.
    EXPECT_TRUE(std::dynamic_pointer_cast<platform::Material>(materials->At(0)) != nullptr);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TileComponentEntriesTest, FailuresReportTheirKindReturnZeroAndChangeNothing)
{
    auto object = GameObject::Create(u"tile");
    auto plain = object->AddComponent<Tile>();
    // A text that differs from the empty default, so a failing text setter that clears the field
    // is noticed.
    plain->tileName = u"kept";
    const int32_t tile = Hold(plain);
    const int32_t text = NewString("text");
    const int32_t scene = Hold(GameObject::Create(u"scene"));
    const int32_t otherTile = TILE(Constructor)();
    // Reads the object directly, so the check adds no report. The fields besides tileName are
    // expected at the values they have on a new tile.
    auto unchanged = [&] {
        return plain->tileName == u"kept" && plain->tileParameters == nullptr && plain->physicTile == nullptr && plain->uniqueID == 0
            && plain->tileType == TileType::TILE && plain->categoryName.empty() && !plain->initialized;
    };
    // Setters have no result and answer a literal 0, so their cases rest on the report and the
    // unchanged tile. The zero result is a real check for the getters and the array call.
    struct Case {
        const char* what;
        std::function<int64_t()> call;
        const char* report;
    };
    // Receiver 0 gives a null reference, and a handle of the wrong class an invalid cast, be it
    // receiver or value. When both are wrong, the value decides. A scene object's handle is not
    // taken in place of a tile's.
    const Case cases[] = {
        { "get with receiver 0", [&] { return int64_t(TILE(FieldGet_TileName)(0)); }, kNullReference },
        { "kind get with receiver 0", [&] { return int64_t(TILE(FieldGet_TileType)(0)); }, kNullReference },
        { "set with receiver 0", [&] { TILE(FieldSet_UniqueID)(0, 5); return int64_t(0); }, kNullReference },
        { "InitParametersFromEditor with receiver 0", [&] { TILE(MethodInitParametersFromEditor)(0); return int64_t(0); }, kNullReference },
        { "TypeInit with receiver 0", [&] { TILE(MethodTypeInit_inEditorSystemSystem_Boolean)(0, 1); return int64_t(0); }, kNullReference },
        { "array with receiver 0", [&] { return int64_t(TILE(MethodGetAllMeshRenderers)(0)); }, kNullReference },
        { "receiver a text", [&] { return int64_t(TILE(FieldGet_Version)(text)); }, kInvalidCast },
        { "receiver a scene object", [&] { TILE(MethodInit_inEditorSystemSystem_Boolean)(scene, 0); return int64_t(0); }, kInvalidCast },
        { "record set with a tile", [&] { TILE(FieldSet_TileParameters)(tile, otherTile); return int64_t(0); }, kInvalidCast },
        { "scene object set with a text", [&] { TILE(FieldSet_PhysicTile)(tile, text); return int64_t(0); }, kInvalidCast },
        { "text set with a scene object", [&] { TILE(FieldSet_TileName)(tile, scene); return int64_t(0); }, kInvalidCast },
        { "category setter with a scene object", [&] {
              // The setter method tests its text argument as the field write does, so the wrong
              // handle fails before categoryName changes.
              TILE(MethodSetTheCategoryName_categoryNameSystemSystem_String)(tile, scene);
              return int64_t(0); }, kInvalidCast },
        // The value is tested before the receiver.
        { "text set with a scene object and receiver 0", [&] { TILE(FieldSet_Layer)(0, scene); return int64_t(0); }, kInvalidCast },
        { "visual set with a tile and receiver 0", [&] { TILE(FieldSet_VisualTile)(0, otherTile); return int64_t(0); }, kInvalidCast },
        { "record set with a text on a text", [&] { TILE(FieldSet_TileParameters)(text, text); return int64_t(0); }, kInvalidCast },
    };
    // Each case expects exactly one report, so none from the setup may be left when the loop
    // starts.
    Forget();
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), 0) << c.what;
        // The one-element list also rules out a second report, for instance a null reference after
        // the invalid cast where value and receiver are both wrong.
        EXPECT_EQ(TakeReports(), std::vector<std::string> { c.report }) << c.what;
        EXPECT_TRUE(unchanged()) << c.what;
    }
    // A record of a subclass is stored.
    const int32_t door = AT(Morvane3DTilesTileHouse_TileDoorParametersConstructor)();
    // This has to stay behind the loop: it fills tileParameters, which `unchanged` requires to be
    // null. The door record passes the type test that refused a tile above.
    TILE(FieldSet_TileParameters)(tile, door);
    EXPECT_EQ(TILE(FieldGet_TileParameters)(tile), door);
    EXPECT_TRUE(TakeReports().empty());
}

} // namespace
} // namespace tile_entries_tests
