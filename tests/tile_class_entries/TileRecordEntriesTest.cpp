// The parameter record entries (5200-5211, 6887-6940) by index: constructor values, field
// reads and writes, the setters beside their field writes, the camera reset, the fifth
// operations, copies, and the failures with the report that came, the zero result and the
// record unchanged.
#include "tests/tile_class_entries/TileEntriesFixture.h"

#include "bindings/runtime/FullStructs.h"
#include "platform/scene/GameObject.h"
#include "world/tiles/TileKindParameters.h"
#include "world/tiles/TileParameters.h"

#include <functional>

namespace tile_entries_tests {
namespace {

using platform::Vector3;
using world::TileCameraParameters;
using world::TileDoorParameters;
using world::TileNameParameters;
using world::TileParameters;

#define RECORD(what) AT(Morvane3DTilesTileParameters##what)
#define BACKGROUND(what) AT(Morvane3DTilesTileBackGround_TileBackGroundParameters##what)
#define CAMERA(what) AT(Morvane3DTilesTileCamera_TileCameraParameters##what)
#define DOOR(what) AT(Morvane3DTilesTileHouse_TileDoorParameters##what)
#define NAME(what) AT(Morvane3DTilesTileNameParameters##what)

using TileRecordEntriesTest = TileEntriesTest;

TEST_F(TileRecordEntriesTest, ConstructorsMakeANewRecordEachCall)
{
    struct Case {
        const char* what;
        int32_t (*make)();
        const lang::TypeInfo& type;
    };
    const Case cases[] = {
        { "TileParameters", RECORD(Constructor), TileParameters::StaticType() },
        { "background", BACKGROUND(Constructor), world::TileBackGroundParameters::StaticType() },
        { "camera", CAMERA(Constructor), TileCameraParameters::StaticType() },
        { "door", DOOR(Constructor), TileDoorParameters::StaticType() },
        { "name", NAME(Constructor), TileNameParameters::StaticType() },
    };
    for (const auto& c : cases) {
        const int32_t a = c.make();
        const int32_t b = c.make();
        ASSERT_NE(a, 0) << c.what;
        EXPECT_NE(a, b) << c.what;
        EXPECT_NE(ObjectOf<TileParameters>(a), ObjectOf<TileParameters>(b)) << c.what;
        EXPECT_EQ(&ObjectOf<TileParameters>(a)->GetType(), &c.type) << c.what;
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TileRecordEntriesTest, NewRecordsReadTheirDefaults)
{
    const int32_t base = RECORD(Constructor)();
    EXPECT_EQ(RECORD(FieldGet_DynamicBoundsMaxExtent)(base), 0);
    EXPECT_EQ(RECORD(FieldGet_HasDynamicBounds)(base), 0);
    EXPECT_EQ(RECORD(FieldGet_HideWithCamera)(base), 0);

    const int32_t camera = CAMERA(Constructor)();
    EXPECT_EQ(CAMERA(FieldGet_Reset)(camera), 1);
    EXPECT_EQ(CAMERA(FieldGet_PositionX)(camera), 1.0f);
    EXPECT_EQ(CAMERA(FieldGet_PositionY)(camera), 7.0f);
    EXPECT_EQ(CAMERA(FieldGet_PositionZ)(camera), 5.0f);
    EXPECT_EQ(CAMERA(FieldGet_DirectionX)(camera), 50.0f);
    EXPECT_EQ(CAMERA(FieldGet_DirectionY)(camera), -180.0f);
    EXPECT_EQ(CAMERA(FieldGet_DirectionZ)(camera), 0.0f);
    // The base entries take a record of every class.
    EXPECT_EQ(RECORD(FieldGet_DynamicBoundsMaxExtent)(camera), 0);

    const int32_t door = DOOR(Constructor)();
    EXPECT_EQ(TextOf(DOOR(FieldGet_DoorName)(door)), u"DoorName");
    EXPECT_EQ(TextOf(DOOR(FieldGet_DoorNameLabel)(door)), u"DoorName");
    EXPECT_EQ(TextOf(DOOR(FieldGet_DoorInteriorTo)(door)), u"InteriorToName");
    EXPECT_EQ(TextOf(DOOR(FieldGet_DoorSpawnTo)(door)), u"SpawnToName");
    const auto out = DOOR(FieldGet_OutPosition)(door);
    EXPECT_EQ((Vector3 { out.x, out.y, out.z }), (Vector3 {}));

    const int32_t name = NAME(Constructor)();
    EXPECT_EQ(TextOf(NAME(FieldGet_Name)(name)), u"Name");
    EXPECT_EQ(TextOf(NAME(FieldGet_NameLabel)(name)), u"NameLabel");
    EXPECT_EQ(NAME(FieldGet_ShowAtTransform)(name), 0);

    EXPECT_EQ(BACKGROUND(FieldGet_BackGroundTemplatesName)(BACKGROUND(Constructor)()), 0);
    EXPECT_TRUE(Reports().empty());
}

// Each setter has exactly the effect of the field write beside it.
TEST_F(TileRecordEntriesTest, SettersWriteTheirFieldAsTheFieldEntryDoes)
{
    const int32_t camera = CAMERA(Constructor)();
    const int32_t door = DOOR(Constructor)();
    const int32_t name = NAME(Constructor)();
    auto c = ObjectOf<TileCameraParameters>(camera);
    auto d = ObjectOf<TileDoorParameters>(door);
    auto n = ObjectOf<TileNameParameters>(name);
    struct FloatCase {
        void (*setter)(int32_t, float);
        void (*field)(int32_t, float);
        float TileCameraParameters::*member;
    };
    const FloatCase floats[] = {
        { CAMERA(MethodDoSetPositionX_valSystemSystem_Single), CAMERA(FieldSet_PositionX), &TileCameraParameters::PositionX },
        { CAMERA(MethodDoSetPositionY_valSystemSystem_Single), CAMERA(FieldSet_PositionY), &TileCameraParameters::PositionY },
        { CAMERA(MethodDoSetPositionZ_valSystemSystem_Single), CAMERA(FieldSet_PositionZ), &TileCameraParameters::PositionZ },
        { CAMERA(MethodDoSetDirectionX_valSystemSystem_Single), CAMERA(FieldSet_DirectionX), &TileCameraParameters::DirectionX },
        { CAMERA(MethodDoSetDirectionY_valSystemSystem_Single), CAMERA(FieldSet_DirectionY), &TileCameraParameters::DirectionY },
        { CAMERA(MethodDoSetDirectionZ_valSystemSystem_Single), CAMERA(FieldSet_DirectionZ), &TileCameraParameters::DirectionZ },
    };
    for (const auto& f : floats) {
        f.setter(camera, 12.5f);
        EXPECT_EQ((*c).*f.member, 12.5f);
        f.field(camera, -3.0f);
        EXPECT_EQ((*c).*f.member, -3.0f);
    }
    struct TextCase {
        void (*setter)(int32_t, int32_t);
        void (*field)(int32_t, int32_t);
        std::function<std::u16string()> read;
    };
    const TextCase texts[] = {
        { DOOR(MethodDoSetDoorName_doorNameSystemSystem_String), DOOR(FieldSet_DoorName), [&] { return d->DoorName; } },
        { DOOR(MethodDoSetDoorInteriorTo_doorInteriorToSystemSystem_String), DOOR(FieldSet_DoorInteriorTo), [&] { return d->DoorInteriorTo; } },
        { DOOR(MethodDoSetDoorSpawnTo_doorSpawnToSystemSystem_String), DOOR(FieldSet_DoorSpawnTo), [&] { return d->DoorSpawnTo; } },
        { NAME(MethodDoSetName_nameSystemSystem_String), NAME(FieldSet_Name), [&] { return n->Name; } },
    };
    for (const auto& t : texts) {
        t.setter(t.setter == NAME(MethodDoSetName_nameSystemSystem_String) ? name : door, NewString("by setter"));
        EXPECT_EQ(t.read(), u"by setter");
        t.field(t.setter == NAME(MethodDoSetName_nameSystemSystem_String) ? name : door, NewString("by field"));
        EXPECT_EQ(t.read(), u"by field");
    }
    // The labels stay.
    EXPECT_EQ(TextOf(DOOR(FieldGet_DoorNameLabel)(door)), u"DoorName");
    EXPECT_EQ(TextOf(NAME(FieldGet_NameLabel)(name)), u"NameLabel");
    EXPECT_EQ(TextOf(DOOR(FieldGet_DoorName)(door)), u"by field");

    const int32_t base = RECORD(Constructor)();
    RECORD(MethodDoSetHideWithCamera_valSystemSystem_Boolean)(base, 2);
    EXPECT_EQ(RECORD(FieldGet_HideWithCamera)(base), 1);
    RECORD(FieldSet_HideWithCamera)(base, 0);
    EXPECT_EQ(RECORD(FieldGet_HideWithCamera)(base), 0);
    RECORD(FieldSet_DynamicBoundsMaxExtent)(base, -17);
    EXPECT_EQ(RECORD(FieldGet_DynamicBoundsMaxExtent)(base), -17);
    RECORD(FieldSet_HasDynamicBounds)(base, 1);
    EXPECT_EQ(RECORD(FieldGet_HasDynamicBounds)(base), 1);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TileRecordEntriesTest, CameraResetPutsThePlaceBackAndKeepsResetItself)
{
    const int32_t camera = CAMERA(Constructor)();
    CAMERA(FieldSet_PositionX)(camera, 3.5f);
    CAMERA(FieldSet_DirectionZ)(camera, 9.0f);
    CAMERA(FieldSet_Reset)(camera, 0);
    CAMERA(MethodDoSetReset)(camera);
    EXPECT_EQ(CAMERA(FieldGet_PositionX)(camera), 1.0f);
    EXPECT_EQ(CAMERA(FieldGet_DirectionZ)(camera), 0.0f);
    EXPECT_EQ(CAMERA(FieldGet_Reset)(camera), 0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TileRecordEntriesTest, DoorOutPositionAndNameTransform)
{
    const int32_t door = DOOR(Constructor)();
    const platform::Vector3 place { 1.5f, -2.0f, 3.25f };
    DOOR(FieldSet_OutPosition)(door, reinterpret_cast<const MorvaneVector3*>(&place));
    const auto back = DOOR(FieldGet_OutPosition)(door);
    EXPECT_EQ((Vector3 { back.x, back.y, back.z }), place);

    const int32_t name = NAME(Constructor)();
    auto go = platform::GameObject::Create(u"label");
    const int32_t transform = Hold(go->transform());
    NAME(FieldSet_ShowAtTransform)(name, transform);
    EXPECT_EQ(NAME(FieldGet_ShowAtTransform)(name), transform);
    NAME(FieldSet_ShowAtTransform)(name, 0);
    EXPECT_EQ(NAME(FieldGet_ShowAtTransform)(name), 0);
    // A text read twice while its handle is held keeps the handle.
    const int32_t text = NAME(FieldGet_Name)(name);
    EXPECT_EQ(NAME(FieldGet_Name)(name), text);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TileRecordEntriesTest, BackgroundTemplatesNameIsAbsentOrAText)
{
    const int32_t background = BACKGROUND(Constructor)();
    BACKGROUND(FieldSet_BackGroundTemplatesName)(background, NewString("sky-blue"));
    EXPECT_EQ(TextOf(BACKGROUND(FieldGet_BackGroundTemplatesName)(background)), u"sky-blue");
    BACKGROUND(FieldSet_BackGroundTemplatesName)(background, 0);
    EXPECT_EQ(BACKGROUND(FieldGet_BackGroundTemplatesName)(background), 0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TileRecordEntriesTest, TheBaseOperationsOfPlainAndCameraRecords)
{
    for (int32_t record : { RECORD(Constructor)(), CAMERA(Constructor)() }) {
        RECORD(MethodRecalculateDynamicBounds)(record);
        RECORD(MethodUpdate)(record);
    }
    // The base Init stores inEditor; a name record's own Init is a separate operation.
    const int32_t name = NAME(Constructor)();
    RECORD(MethodInit_inEditorSystemSystem_Boolean)(name, 1);
    EXPECT_TRUE(ObjectOf<TileParameters>(name)->InEditor());
    NAME(MethodInit_inEditorSystemSystem_Boolean)(name, 0);
    EXPECT_FALSE(ObjectOf<TileParameters>(name)->InEditor());
    DOOR(MethodInit)(DOOR(Constructor)());
    // A copy from a plain record to a camera changes none of the camera's values.
    const int32_t camera = CAMERA(Constructor)();
    CAMERA(FieldSet_PositionX)(camera, 2.0f);
    RECORD(MethodCopyParametersTo_otherMorvane3DTilesMorvane3D_Tiles_TileParameters)(RECORD(Constructor)(), camera);
    EXPECT_EQ(CAMERA(FieldGet_PositionX)(camera), 2.0f);
    EXPECT_EQ(CAMERA(FieldGet_Reset)(camera), 1);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TileRecordEntriesTest, FailuresReportTheirKindReturnZeroAndChangeNothing)
{
    const int32_t base = RECORD(Constructor)();
    const int32_t camera = CAMERA(Constructor)();
    const int32_t door = DOOR(Constructor)();
    const int32_t name = NAME(Constructor)();
    const int32_t background = BACKGROUND(Constructor)();
    const int32_t text = NewString("text");
    const int32_t scene = Hold(platform::GameObject::Create(u"not a transform"));
    auto c = ObjectOf<TileCameraParameters>(camera);
    auto d = ObjectOf<TileDoorParameters>(door);
    auto n = ObjectOf<TileNameParameters>(name);
    auto unchanged = [&] {
        return c->PositionX == 1.0f && c->Reset && d->DoorName == u"DoorName" && d->outPosition == Vector3 {} && n->Name == u"Name"
            && n->showAtTransform == nullptr && !ObjectOf<TileParameters>(base)->HideWithCamera;
    };
    const platform::Vector3 place { 1, 2, 3 };
    const auto* vector = reinterpret_cast<const MorvaneVector3*>(&place);
    struct Case {
        const char* what;
        std::function<int64_t()> call;
        const char* report;
    };
    const Case cases[] = {
        { "int get with record 0", [&] { return int64_t(RECORD(FieldGet_DynamicBoundsMaxExtent)(0)); }, kNullReference },
        { "bool get with record 0", [&] { return int64_t(RECORD(FieldGet_HideWithCamera)(0)); }, kNullReference },
        { "float get with record 0", [&] { return int64_t(CAMERA(FieldGet_PositionX)(0)); }, kNullReference },
        { "text get with record 0", [&] { return int64_t(DOOR(FieldGet_DoorName)(0)); }, kNullReference },
        { "transform get with record 0", [&] { return int64_t(NAME(FieldGet_ShowAtTransform)(0)); }, kNullReference },
        { "setter with record 0", [&] { RECORD(MethodDoSetHideWithCamera_valSystemSystem_Boolean)(0, 1); return int64_t(0); }, kNullReference },
        { "Update with record 0", [&] { RECORD(MethodUpdate)(0); return int64_t(0); }, kNullReference },
        { "camera get on a plain record", [&] { return int64_t(CAMERA(FieldGet_Reset)(base)); }, kInvalidCast },
        { "camera set on a door", [&] { CAMERA(FieldSet_PositionX)(door, 9.0f); return int64_t(0); }, kInvalidCast },
        { "base entry on a text", [&] { RECORD(MethodDoSetHideWithCamera_valSystemSystem_Boolean)(text, 1); return int64_t(0); }, kInvalidCast },
        { "door text set with a scene object", [&] { DOOR(FieldSet_DoorName)(door, scene); return int64_t(0); }, kInvalidCast },
        { "door setter with a scene object", [&] { DOOR(MethodDoSetDoorName_doorNameSystemSystem_String)(door, scene); return int64_t(0); }, kInvalidCast },
        { "name transform set with a scene object", [&] { NAME(FieldSet_ShowAtTransform)(name, scene); return int64_t(0); }, kInvalidCast },
        // The other handle is tested before the record: with both wrong, the other's failure.
        { "text set with a scene object and record 0", [&] { NAME(FieldSet_Name)(0, scene); return int64_t(0); }, kInvalidCast },
        { "text set with a scene object on a camera", [&] { NAME(FieldSet_Name)(camera, scene); return int64_t(0); }, kInvalidCast },
        { "copy to a text from record 0", [&] {
              RECORD(MethodCopyParametersTo_otherMorvane3DTilesMorvane3D_Tiles_TileParameters)(0, text);
              return int64_t(0); }, kInvalidCast },
        { "copy to 0", [&] {
              RECORD(MethodCopyParametersTo_otherMorvane3DTilesMorvane3D_Tiles_TileParameters)(base, 0);
              return int64_t(0); }, kNullReference },
        // The vector is read only once the record passed; a null address is refused.
        { "vector set with record 0", [&] { DOOR(FieldSet_OutPosition)(0, vector); return int64_t(0); }, kNullReference },
        { "vector set on a name record", [&] { DOOR(FieldSet_OutPosition)(name, vector); return int64_t(0); }, kInvalidCast },
        { "vector set from address 0", [&] { DOOR(FieldSet_OutPosition)(door, nullptr); return int64_t(0); }, kNullReference },
        { "vector set from address 0 on record 0", [&] { DOOR(FieldSet_OutPosition)(0, nullptr); return int64_t(0); }, kNullReference },
        { "vector get on a camera", [&] {
              const auto v = DOOR(FieldGet_OutPosition)(camera);
              return int64_t(v.x != 0 || v.y != 0 || v.z != 0); }, kInvalidCast },
        { "fifth Init of a door on a name record", [&] { DOOR(MethodInit)(name); return int64_t(0); }, kInvalidCast },
        { "fifth Init of a name on a door", [&] { NAME(MethodInit_inEditorSystemSystem_Boolean)(door, 1); return int64_t(0); }, kInvalidCast },
        { "background Init on a camera", [&] { BACKGROUND(MethodInit_inEditorSystemSystem_Boolean)(camera, 1); return int64_t(0); }, kInvalidCast },
        { "background text set with a scene object", [&] {
              BACKGROUND(FieldSet_BackGroundTemplatesName)(background, scene);
              return int64_t(0); }, kInvalidCast },
    };
    Forget();
    for (const auto& k : cases) {
        EXPECT_EQ(k.call(), 0) << k.what;
        EXPECT_EQ(TakeReports(), std::vector<std::string> { k.report }) << k.what;
        EXPECT_TRUE(unchanged()) << k.what;
    }
    EXPECT_EQ(ObjectOf<world::TileBackGroundParameters>(background)->BackGroundTemplatesName, std::nullopt);
}

} // namespace
} // namespace tile_entries_tests
