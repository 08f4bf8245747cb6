// The parameter record entries (5200-5211, 6887-6940) by index: constructor values, field
// reads and writes, the setters beside their field writes, the camera reset, the fifth
// operations, copies, and the failures with the report that came, the zero result and the
// record unchanged.
#include "tests/tile_class_entries/TileEntriesFixture.h"

#include "bindings/runtime/FullStructs.h"
#include "lang/Box.h"
#include "platform/app/ScreenOrientation.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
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

// The suffix is pasted onto the class part of the entry name, and AT pastes the result into both a
// function type and a table index, so a misspelt suffix fails to compile. AT reads m_core, so
// these macros work only inside a test body.
#define RECORD(what) AT(Morvane3DTilesTileParameters##what)
#define BACKGROUND(what) AT(Morvane3DTilesTileBackGround_TileBackGroundParameters##what)
#define CAMERA(what) AT(Morvane3DTilesTileCamera_TileCameraParameters##what)
#define DOOR(what) AT(Morvane3DTilesTileHouse_TileDoorParameters##what)
#define NAME(what) AT(Morvane3DTilesTileNameParameters##what)

using TileRecordEntriesTest = TileEntriesTest;

// Two calls are compared by handle and by object, since two different handles alone would not show
// that there are two records behind them.
TEST_F(TileRecordEntriesTest, ConstructorsMakeANewRecordEachCall)
{
    struct Case {
        const char* what;
        int32_t (*make)();
        // Held by reference because the check below compares addresses: a copy of the type info
        // would have an address of its own and never match.
        const lang::TypeInfo& type;
    };
    // Built inside the body because the macros look the entries up in m_core when the rows are
    // initialised.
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
        // An assertion that ends the test, because the checks below dereference the object behind
        // this handle.
        ASSERT_NE(a, 0) << c.what;
        EXPECT_NE(a, b) << c.what;
        EXPECT_NE(ObjectOf<TileParameters>(a), ObjectOf<TileParameters>(b)) << c.what;
        // The cast to TileParameters succeeds for the derived records too, so only the address of
        // the type info tells that the constructor made exactly the class of its row.
        EXPECT_EQ(&ObjectOf<TileParameters>(a)->GetType(), &c.type) << c.what;
    }
    // Nothing clears the reports inside the loop, so one check at the end covers the calls of the
    // five constructors.
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TileRecordEntriesTest, NewRecordsReadTheirDefaults)
{
    const int32_t base = RECORD(Constructor)();
    EXPECT_EQ(RECORD(FieldGet_DynamicBoundsMaxExtent)(base), 0);
    EXPECT_EQ(RECORD(FieldGet_HasDynamicBounds)(base), 0);
    EXPECT_EQ(RECORD(FieldGet_HideWithCamera)(base), 0);

    const int32_t camera = CAMERA(Constructor)();
    // A new camera has Reset on and a place other than zero. The reset and copy tests below depend
    // on these defaults to tell a value that was kept from one that was restored.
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
    // The entry returns the core's own vector struct, so its components are moved into a Vector3
    // to compare them. The extra parentheses keep the commas inside the braces from splitting the
    // macro's arguments.
    const auto out = DOOR(FieldGet_OutPosition)(door);
    EXPECT_EQ((Vector3 { out.x, out.y, out.z }), (Vector3 {}));

    const int32_t name = NAME(Constructor)();
    EXPECT_EQ(TextOf(NAME(FieldGet_Name)(name)), u"Name");
    EXPECT_EQ(TextOf(NAME(FieldGet_NameLabel)(name)), u"NameLabel");
    EXPECT_EQ(NAME(FieldGet_ShowAtTransform)(name), 0);

    // Unlike the door and name texts, this one starts absent, and an absent text reads as handle 0
    // rather than as a handle to an empty text.
    EXPECT_EQ(BACKGROUND(FieldGet_BackGroundTemplatesName)(BACKGROUND(Constructor)()), 0);
    EXPECT_TRUE(Reports().empty());
}

// Each setter has exactly the effect of the field write beside it.
TEST_F(TileRecordEntriesTest, SettersWriteTheirFieldAsTheFieldEntryDoes)
{
    const int32_t camera = CAMERA(Constructor)();
    const int32_t door = DOOR(Constructor)();
    const int32_t name = NAME(Constructor)();
    // These references point at the same records as the handles, so a write made through an entry
    // can be read from the member itself, without relying on the matching getter entry.
    auto c = ObjectOf<TileCameraParameters>(camera);
    auto d = ObjectOf<TileDoorParameters>(door);
    auto n = ObjectOf<TileNameParameters>(name);
    struct FloatCase {
        void (*setter)(int32_t, float);
        void (*field)(int32_t, float);
        // A pointer to member lets one loop read a different field for each row. It must name the
        // same field as the two entries beside it.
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
    // The two writes use different values, so the check after the field write cannot pass on what
    // the setter left. Both 12.5 and -3 are exact as floats, so plain equality holds.
    for (const auto& f : floats) {
        f.setter(camera, 12.5f);
        EXPECT_EQ((*c).*f.member, 12.5f);
        f.field(camera, -3.0f);
        EXPECT_EQ((*c).*f.member, -3.0f);
    }
    struct TextCase {
        void (*setter)(int32_t, int32_t);
        void (*field)(int32_t, int32_t);
        // A function instead of a pointer to member, because the rows read from two record
        // classes: three from the door and one from the name record.
        std::function<std::u16string()> read;
    };
    const TextCase texts[] = {
        { DOOR(MethodDoSetDoorName_doorNameSystemSystem_String), DOOR(FieldSet_DoorName), [&] { return d->DoorName; } },
        { DOOR(MethodDoSetDoorInteriorTo_doorInteriorToSystemSystem_String), DOOR(FieldSet_DoorInteriorTo), [&] { return d->DoorInteriorTo; } },
        { DOOR(MethodDoSetDoorSpawnTo_doorSpawnToSystemSystem_String), DOOR(FieldSet_DoorSpawnTo), [&] { return d->DoorSpawnTo; } },
        { NAME(MethodDoSetName_nameSystemSystem_String), NAME(FieldSet_Name), [&] { return n->Name; } },
    };
    for (const auto& t : texts) {
        // The record is chosen by comparing the row's setter with the name setter: the DoorSpawnTo
        // row gets the door, the last row the name record. A row for a third class would need this
        // choice extended, here and in the field write below.
        t.setter(t.setter == NAME(MethodDoSetName_nameSystemSystem_String) ? name : door, NewString("by setter"));
        EXPECT_EQ(t.read(), u"by setter");
        t.field(t.setter == NAME(MethodDoSetName_nameSystemSystem_String) ? name : door, NewString("by field"));
        EXPECT_EQ(t.read(), u"by field");
    }
    // The labels stay.
    EXPECT_EQ(TextOf(DOOR(FieldGet_DoorNameLabel)(door)), u"DoorName");
    // Name and NameLabel are separate fields, as are DoorName and DoorNameLabel: two writes to the
    // text leave the label at its default.
    EXPECT_EQ(TextOf(NAME(FieldGet_NameLabel)(name)), u"NameLabel");
    EXPECT_EQ(TextOf(DOOR(FieldGet_DoorName)(door)), u"by field");

    const int32_t base = RECORD(Constructor)();
    // Booleans cross the table as 32-bit integers. The 2 is taken as true and reads back as 1, so
    // the number passed in is not kept.
    RECORD(MethodDoSetHideWithCamera_valSystemSystem_Boolean)(base, 2);
    EXPECT_EQ(RECORD(FieldGet_HideWithCamera)(base), 1);
    RECORD(FieldSet_HideWithCamera)(base, 0);
    EXPECT_EQ(RECORD(FieldGet_HideWithCamera)(base), 0);
    // The extent is stored as given, a negative one included: -17 comes back as -17.
    RECORD(FieldSet_DynamicBoundsMaxExtent)(base, -17);
    EXPECT_EQ(RECORD(FieldGet_DynamicBoundsMaxExtent)(base), -17);
    RECORD(FieldSet_HasDynamicBounds)(base, 1);
    EXPECT_EQ(RECORD(FieldGet_HasDynamicBounds)(base), 1);
    EXPECT_TRUE(Reports().empty());
}

// One position and one direction value are moved away from their defaults, so that the reset has
// something to restore in both groups.
TEST_F(TileRecordEntriesTest, CameraResetPutsThePlaceBackAndKeepsResetItself)
{
    const int32_t camera = CAMERA(Constructor)();
    CAMERA(FieldSet_PositionX)(camera, 3.5f);
    CAMERA(FieldSet_DirectionZ)(camera, 9.0f);
    // Reset is on in a new camera, so it is switched off before the call. If it stayed on, the
    // last check could not tell a kept value from one put back to its default.
    CAMERA(FieldSet_Reset)(camera, 0);
    // PositionX goes from 3.5 back to 1 and DirectionZ from 9 back to 0, while Reset stays 0: the
    // operation restores the place, not the whole record.
    CAMERA(MethodDoSetReset)(camera);
    EXPECT_EQ(CAMERA(FieldGet_PositionX)(camera), 1.0f);
    EXPECT_EQ(CAMERA(FieldGet_DirectionZ)(camera), 0.0f);
    EXPECT_EQ(CAMERA(FieldGet_Reset)(camera), 0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TileRecordEntriesTest, DoorOutPositionAndNameTransform)
{
    const int32_t door = DOOR(Constructor)();
    // Three different components, one of them negative, so that a swapped or dropped one would
    // show when the vector is read back.
    const platform::Vector3 place { 1.5f, -2.0f, 3.25f };
    // The entry takes the address of the core's vector, and the cast passes a Vector3 in its
    // place, which requires both to lay out x, y and z alike.
    DOOR(FieldSet_OutPosition)(door, reinterpret_cast<const MorvaneVector3*>(&place));
    const auto back = DOOR(FieldGet_OutPosition)(door);
    EXPECT_EQ((Vector3 { back.x, back.y, back.z }), place);

    const int32_t name = NAME(Constructor)();
    auto go = platform::GameObject::Create(u"label");
    const int32_t transform = Hold(go->transform());
    NAME(FieldSet_ShowAtTransform)(name, transform);
    // The getter gives back the very handle that was stored, not a second one for the same
    // transform. Writing 0 afterwards clears the field without a report.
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
    // Writing handle 0 makes the text absent again. For this field 0 is a value, not a failure, so
    // no report comes.
    BACKGROUND(FieldSet_BackGroundTemplatesName)(background, 0);
    EXPECT_EQ(BACKGROUND(FieldGet_BackGroundTemplatesName)(background), 0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TileRecordEntriesTest, TheBaseOperationsOfPlainAndCameraRecords)
{
    // On these two classes the operations leave nothing that is checked here; what counts is that
    // neither raises a report, which the last line of the test confirms.
    for (int32_t record : { RECORD(Constructor)(), CAMERA(Constructor)() }) {
        RECORD(MethodRecalculateDynamicBounds)(record);
        RECORD(MethodUpdate)(record);
    }
    // The base Init stores inEditor; a name record's own Init is a separate operation.
    const int32_t name = NAME(Constructor)();
    // The flag is first set through the base entry and then cleared through the name entry, so
    // each call has a visible effect and neither check can pass on an earlier state.
    RECORD(MethodInit_inEditorSystemSystem_Boolean)(name, 1);
    EXPECT_TRUE(ObjectOf<TileParameters>(name)->InEditor());
    NAME(MethodInit_inEditorSystemSystem_Boolean)(name, 0);
    EXPECT_FALSE(ObjectOf<TileParameters>(name)->InEditor());
    DOOR(MethodInit)(DOOR(Constructor)());
    // A copy from a plain record to a camera changes none of the camera's values.
    const int32_t camera = CAMERA(Constructor)();
    CAMERA(FieldSet_PositionX)(camera, 2.0f);
    // The first handle is the source, and its class decides which copy runs. A plain source has no
    // camera values to give, so the target keeps 2. The other direction, camera to plain, is an
    // invalid cast in CopiesBetweenAndAcrossClasses.
    RECORD(MethodCopyParametersTo_otherMorvane3DTilesMorvane3D_Tiles_TileParameters)(RECORD(Constructor)(), camera);
    EXPECT_EQ(CAMERA(FieldGet_PositionX)(camera), 2.0f);
    EXPECT_EQ(CAMERA(FieldGet_Reset)(camera), 1);
    EXPECT_TRUE(Reports().empty());
}

// The cases share one set of records. That works because a refused call must leave them as they
// were, which is checked after every case.
TEST_F(TileRecordEntriesTest, FailuresReportTheirKindReturnZeroAndChangeNothing)
{
    const int32_t base = RECORD(Constructor)();
    const int32_t camera = CAMERA(Constructor)();
    const int32_t door = DOOR(Constructor)();
    const int32_t name = NAME(Constructor)();
    const int32_t background = BACKGROUND(Constructor)();
    const int32_t text = NewString("text");
    // A game object is a live object but neither a text nor a transform, so its handle fails on
    // its type and not for being unknown or 0.
    const int32_t scene = Hold(platform::GameObject::Create(u"not a transform"));
    auto c = ObjectOf<TileCameraParameters>(camera);
    auto d = ObjectOf<TileDoorParameters>(door);
    auto n = ObjectOf<TileNameParameters>(name);
    // Tests the fields that the cases try to write against the defaults of a new record. The
    // background is not among them and is checked once after the loop.
    auto unchanged = [&] {
        return c->PositionX == 1.0f && c->Reset && d->DoorName == u"DoorName" && d->outPosition == Vector3 {} && n->Name == u"Name"
            && n->showAtTransform == nullptr && !ObjectOf<TileParameters>(base)->HideWithCamera;
    };
    const platform::Vector3 place { 1, 2, 3 };
    const auto* vector = reinterpret_cast<const MorvaneVector3*>(&place);
    struct Case {
        const char* what;
        // Entries of different return types are brought to one integer. Those that return nothing
        // yield a literal 0, so in their rows only the report and the unchanged records carry
        // information.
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
              // The record is valid here and only the target is 0, so the null reference can come
              // only from the missing target.
              RECORD(MethodCopyParametersTo_otherMorvane3DTilesMorvane3D_Tiles_TileParameters)(base, 0);
              return int64_t(0); }, kNullReference },
        // The vector is read only once the record passed; a null address is refused.
        { "vector set with record 0", [&] { DOOR(FieldSet_OutPosition)(0, vector); return int64_t(0); }, kNullReference },
        { "vector set on a name record", [&] { DOOR(FieldSet_OutPosition)(name, vector); return int64_t(0); }, kInvalidCast },
        { "vector set from address 0", [&] { DOOR(FieldSet_OutPosition)(door, nullptr); return int64_t(0); }, kNullReference },
        { "vector set from address 0 on record 0", [&] { DOOR(FieldSet_OutPosition)(0, nullptr); return int64_t(0); }, kNullReference },
        { "vector get on a camera", [&] {
              // Folds the returned vector into 0 or 1, so the row yields 0 only if the three
              // components are zero.
              const auto v = DOOR(FieldGet_OutPosition)(camera);
              return int64_t(v.x != 0 || v.y != 0 || v.z != 0); }, kInvalidCast },
        { "fifth Init of a door on a name record", [&] { DOOR(MethodInit)(name); return int64_t(0); }, kInvalidCast },
        { "fifth Init of a name on a door", [&] { NAME(MethodInit_inEditorSystemSystem_Boolean)(door, 1); return int64_t(0); }, kInvalidCast },
        { "background Init on a camera", [&] { BACKGROUND(MethodInit_inEditorSystemSystem_Boolean)(camera, 1); return int64_t(0); }, kInvalidCast },
        { "background text set with a scene object", [&] {
              BACKGROUND(FieldSet_BackGroundTemplatesName)(background, scene);
              return int64_t(0); }, kInvalidCast },
    };
    // Drops whatever the setup above may have reported, so that the first case sees only its own
    // report.
    Forget();
    for (const auto& k : cases) {
        EXPECT_EQ(k.call(), 0) << k.what;
        // Compared with a list of exactly one entry: a missing report, a second one or one of the
        // other kind fails the case.
        EXPECT_EQ(TakeReports(), std::vector<std::string> { k.report }) << k.what;
        EXPECT_TRUE(unchanged()) << k.what;
    }
    // The refused write of a scene object must leave this text absent, not turn it into an empty
    // one.
    EXPECT_EQ(ObjectOf<world::TileBackGroundParameters>(background)->BackGroundTemplatesName, std::nullopt);
}

// Which implementation entries 5208-5211 reach on a record of each of the thirteen classes,
// told by what it leaves: the report that came, and the marks of the class's own
// implementation (bounds computed, the extent of a decal, the scene's ambient light, the
// copied editor flag, the dynamic-bounds flag).
TEST_F(TileRecordEntriesTest, VirtualEntriesRunTheRecordsOwnClass)
{
    using namespace world;
    // Each of the four strings lists the expected marks, separated by spaces, in the order in
    // which the blocks below append them: the report first, then the traces on the record. An
    // empty string means no report and no trace.
    struct Case {
        const char* what;
        std::function<Ref<TileParameters>()> make;
        const char* recalculate;
        const char* update;
        const char* init;
        const char* copy;
    };
    // The sound record gets a game object placed away from the origin. With it the entry computes
    // bounds that differ from a default VellBounds, which is how the bounds mark is recognised.
    auto soundAt = [] {
        auto record = lang::MakeRef<TileAmbientSoundParameters>();
        record->ambientSoundGO = platform::GameObject::Create(u"sound");
        record->ambientSoundGO->transform()->SetPosition({ 1, 2, 3 });
        return record;
    };
    // A failure here may still leave a trace. "NRE inEditor" means the null reference was reported
    // and yet the flag was stored; "NRE extent" on the decal means its extent was set although the
    // call failed.
    const Case cases[] = {
        { "TileParameters", [] { return lang::MakeRef<TileParameters>(); }, "", "", "inEditor", "copiedEditor" },
        { "TileNameParameters", [] { return lang::MakeRef<TileNameParameters>(); }, "", "", "inEditor", "copiedEditor" },
        { "TileDoorParameters", [] { return lang::MakeRef<TileDoorParameters>(); }, "", "", "inEditor", "copiedEditor" },
        // The background's and camera's own Init store the flag as the base does.
        { "TileBackGroundParameters", [] { return lang::MakeRef<TileBackGroundParameters>(); }, "", "", "inEditor", "NRE" },
        { "TileCameraParameters", [] { return lang::MakeRef<TileCameraParameters>(); }, "", "", "inEditor", "IC" },
        { "TileAmbientLightParameters", [] { return lang::MakeRef<TileAmbientLightParameters>(); }, "", "", "inEditor ambient", "IC" },
        { "TileDirectionalLightParameters", [] { return lang::MakeRef<TileDirectionalLightParameters>(); }, "", "", "NRE inEditor", "IC" },
        { "TileLightParameters", [] { return lang::MakeRef<TileLightParameters>(); }, "", "", "NRE inEditor", "copiedEditor" },
        { "TileSpotLightParameters", [] { return lang::MakeRef<TileSpotLightParameters>(); }, "", "", "NRE inEditor", "copiedEditor" },
        { "TileParticlesParameters", [] { return lang::MakeRef<TileParticlesParameters>(); }, "", "", "NRE inEditor", "copiedEditor" },
        { "TileAmbientSoundParameters", soundAt, "bounds", "bounds", "NRE inEditor", "dyn" },
        { "TileDecalParameters", [] { return lang::MakeRef<TileDecalParameters>(); }, "NRE extent", "NRE", "NRE inEditor dyn", "IC" },
        { "TileWarpParameters", [] { return lang::MakeRef<TileWarpParameters>(); }, "NRE", "NRE", "NRE inEditor dyn", "IC" },
    };
    // Taking the reports also clears them, so a block never sees those of the block before. Two
    // reports, or one of another kind, give "?", which no row expects and which therefore fails.
    auto reportMark = [&] {
        auto reports = TakeReports();
        if (reports.empty())
            return std::string();
        return std::string(reports.size() == 1 && reports[0] == kNullReference ? "NRE" : reports.size() == 1 && reports[0] == kInvalidCast ? "IC" : "?");
    };
    // Adds the space only after an earlier mark: "" and "inEditor" give "inEditor", "NRE" and
    // "inEditor" give "NRE inEditor".
    auto join = [](std::string a, const char* b) { return a.empty() ? std::string(b) : a + " " + b; };
    Forget();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // 5208 on a fresh record.
        {
            auto record = c.make();
            const int32_t handle = Hold(record);
            RECORD(MethodRecalculateDynamicBounds)(handle);
            std::string got = reportMark();
            if (record->dynamicBounds != world::VellBounds {})
                got = join(got, "bounds");
            // Of the thirteen rows only the decal expects this value after the call, so it shows
            // that the decal's own implementation ran.
            if (record->dynamicBoundsMaxExtent == 10)
                got = join(got, "extent");
            EXPECT_EQ(got, c.recalculate) << "RecalculateDynamicBounds";
        }
        // 5209 on a record in the editor.
        {
            auto record = c.make();
            // The qualified name calls the base Init directly, not the one of the record's class.
            // That sets the flag without the null reference that several of these classes report
            // from their own Init.
            record->TileParameters::Init(true);
            const int32_t handle = Hold(record);
            RECORD(MethodUpdate)(handle);
            std::string got = reportMark();
            if (record->dynamicBounds != world::VellBounds {})
                got = join(got, "bounds");
            EXPECT_EQ(got, c.update) << "Update";
        }
        // 5210 with inEditor on a fresh record.
        {
            // A marker value set before the call: if it differs afterwards, Init wrote to the
            // scene's ambient light, as only the ambient light row expects.
            platform::RenderSettings::ambientIntensity = 0.75f;
            auto record = c.make();
            const int32_t handle = Hold(record);
            RECORD(MethodInit_inEditorSystemSystem_Boolean)(handle, 1);
            std::string got = reportMark();
            if (record->InEditor())
                got = join(got, "inEditor");
            if (record->hasDynamicBounds)
                got = join(got, "dyn");
            if (platform::RenderSettings::ambientIntensity != 0.75f)
                got = join(got, "ambient");
            EXPECT_EQ(got, c.init) << "Init";
            // The render settings are static, so a change made by one row would otherwise last
            // into later rows and tests.
            platform::RenderSettings::ResetForTests();
        }
        // 5211 from a record in the editor to a fresh plain record.
        {
            auto record = c.make();
            record->TileParameters::Init(true);
            // The target is a plain record in every row. Classes whose copy needs a target of
            // their own kind therefore show "IC", and those that get by with the base fields show
            // "copiedEditor".
            auto plain = lang::MakeRef<TileParameters>();
            RECORD(MethodCopyParametersTo_otherMorvane3DTilesMorvane3D_Tiles_TileParameters)(Hold(record), Hold(plain));
            std::string got = reportMark();
            if (plain->InEditor())
                got = join(got, "copiedEditor");
            // The sound row expects this mark alone: its copy switches on the target's dynamic
            // bounds but does not carry the editor flag over.
            if (plain->hasDynamicBounds)
                got = join(got, "dyn");
            EXPECT_EQ(got, c.copy) << "CopyParametersTo";
        }
    }
}

TEST_F(TileRecordEntriesTest, CopiesBetweenAndAcrossClasses)
{
    const int32_t from = CAMERA(Constructor)();
    const int32_t to = CAMERA(Constructor)();
    CAMERA(FieldSet_PositionX)(from, 2.0f);
    // Source and target now differ in Reset, 1 against 0. The target still reads 0 after the copy,
    // so PositionX is copied and Reset is not.
    CAMERA(FieldSet_Reset)(to, 0);
    RECORD(MethodCopyParametersTo_otherMorvane3DTilesMorvane3D_Tiles_TileParameters)(from, to);
    EXPECT_EQ(CAMERA(FieldGet_PositionX)(to), 2.0f);
    EXPECT_EQ(CAMERA(FieldGet_Reset)(to), 0);
    // The camera's own entry reaches the same implementation.
    CAMERA(FieldSet_PositionY)(from, -4.0f);
    CAMERA(MethodCopyParametersTo_otherMorvane3DTilesMorvane3D_Tiles_TileParameters)(from, to);
    EXPECT_EQ(CAMERA(FieldGet_PositionY)(to), -4.0f);
    EXPECT_TRUE(TakeReports().empty());

    const int32_t plain = RECORD(Constructor)();
    RECORD(MethodCopyParametersTo_otherMorvane3DTilesMorvane3D_Tiles_TileParameters)(from, plain);
    // The source is a camera, so the camera's copy runs even through the base entry, and it
    // refuses a target that is no camera.
    EXPECT_EQ(TakeReports(), std::vector<std::string> { kInvalidCast });
    CAMERA(MethodCopyParametersTo_otherMorvane3DTilesMorvane3D_Tiles_TileParameters)(from, 0);
    EXPECT_EQ(TakeReports(), std::vector<std::string> { kNullReference });
    // A new background has no list of sky materials: a null reference, nothing changed.
    const int32_t sky = BACKGROUND(Constructor)();
    const int32_t otherSky = BACKGROUND(Constructor)();
    // The text gives the target something to lose: if the failed copy had written the absent name
    // of the source, "kept" would be gone.
    BACKGROUND(FieldSet_BackGroundTemplatesName)(otherSky, NewString("kept"));
    BACKGROUND(MethodCopyParametersTo_otherMorvane3DTilesMorvane3D_Tiles_TileParameters)(sky, otherSky);
    EXPECT_EQ(TakeReports(), std::vector<std::string> { kNullReference });
    EXPECT_EQ(TextOf(BACKGROUND(FieldGet_BackGroundTemplatesName)(otherSky)), u"kept");
}

TEST_F(TileRecordEntriesTest, BackgroundSkySetter)
{
    // The skybox is static state outside the records, so it is cleared before the first check and
    // again at the end for the tests that follow.
    platform::RenderSettings::ResetForTests();
    const int32_t background = BACKGROUND(Constructor)();
    // A material of 0 is accepted without a report: the name stays absent and the scene has no
    // skybox.
    BACKGROUND(MethodSetBackGroundTemplates_backGroundTemplateEngineEngine_Material)(background, 0);
    EXPECT_EQ(BACKGROUND(FieldGet_BackGroundTemplatesName)(background), 0);
    EXPECT_EQ(platform::RenderSettings::skybox, nullptr);
    EXPECT_TRUE(TakeReports().empty());
    auto material = lang::MakeRef<platform::Material>(u"dusk", u"Skybox/6 Sided");
    // One call has two effects: the record takes the material's name as its text, and the scene's
    // skybox becomes that same material object.
    BACKGROUND(MethodSetBackGroundTemplates_backGroundTemplateEngineEngine_Material)(background, Hold(material));
    EXPECT_EQ(TextOf(BACKGROUND(FieldGet_BackGroundTemplatesName)(background)), u"dusk");
    EXPECT_EQ(platform::RenderSettings::skybox, material);
    // Not a material: an invalid cast, checked before the record.
    BACKGROUND(MethodSetBackGroundTemplates_backGroundTemplateEngineEngine_Material)(0, NewString("dusk"));
    EXPECT_EQ(TakeReports(), std::vector<std::string> { kInvalidCast });
    platform::RenderSettings::ResetForTests();
}

// Boxing makes a new object on each call, so the same number boxed twice gives two handles.
// Unboxing returns the number unchanged, negative ones included.
TEST_F(TileRecordEntriesTest, TheTileKindBoxesAndUnboxes)
{
    for (int32_t value : { 3, 42, -7 }) {
        const int32_t a = AT(BoxMorvane3D_Tiles_TileType)(value);
        const int32_t b = AT(BoxMorvane3D_Tiles_TileType)(value);
        EXPECT_NE(a, b) << value;
        EXPECT_EQ(AT(UnboxMorvane3D_Tiles_TileType)(a), value);
        // The handle stays alive.
        EXPECT_NE(bindings::ObjectStore::GetObject(a), nullptr);
    }
    // A boxed 32-bit integer or another enumeration over one is taken too.
    EXPECT_EQ(AT(UnboxMorvane3D_Tiles_TileType)(Hold(lang::BoxValue<int32_t>(9))), 9);
    // The enumeration type inside the box is not compared, only what it is stored as:
    // LandscapeLeft comes out as its number, 3.
    EXPECT_EQ(AT(UnboxMorvane3D_Tiles_TileType)(Hold(lang::BoxValue<platform::ScreenOrientation>(platform::ScreenOrientation::LandscapeLeft))), 3);
    EXPECT_TRUE(TakeReports().empty());
    // A text is not parsed: "3" is an invalid cast, with 0 as the result.
    EXPECT_EQ(AT(UnboxMorvane3D_Tiles_TileType)(NewString("3")), 0);
    EXPECT_EQ(TakeReports(), std::vector<std::string> { kInvalidCast });
    // The width must match as well. The value 3 would fit into 32 bits, but a boxed 64-bit integer
    // is refused rather than narrowed.
    EXPECT_EQ(AT(UnboxMorvane3D_Tiles_TileType)(Hold(lang::BoxValue<int64_t>(3))), 0);
    EXPECT_EQ(TakeReports(), std::vector<std::string> { kInvalidCast });
    // Handle 0 is a null reference, not an invalid cast. The result is 0 in both cases, so only
    // the report tells a failure from a boxed 0.
    EXPECT_EQ(AT(UnboxMorvane3D_Tiles_TileType)(0), 0);
    EXPECT_EQ(TakeReports(), std::vector<std::string> { kNullReference });
}

} // namespace
} // namespace tile_entries_tests
