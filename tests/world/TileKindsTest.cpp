// The tile component and its 17 kinds: the kinds table (kind after TypeInit, record class and
// key, write rule, read steps), records that do not read keeping the previous parameter object,
// the composite record, the typed accessors, renderers, materials, local bounds and the
// animator start.
#include "world/tiles/TileKinds.h"

#include "baselib/bundles/ResourcesSystem.h"
#include "host/BootScript.h"
#include "lang/Exception.h"
#include "platform/animation/Animator.h"
#include "platform/bundles/BundleFormat.h"
#include "platform/lights/Light.h"
#include "platform/loop/Engine.h"
#include "platform/math/Random.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Instantiate.h"
#include "tests/baselib/PythonTool.h"
#include "world/cities/CityObjects.h"
#include "world/loading/SimpleLoadMap.h"
#include "world/players/ServerPlayer3D.h"
#include "world/tiles/TileRecordIo.h"
#include "worldfiles/EnumerableExtensions.h"
#include "worldfiles/PhysicParameters.h"
#include "worldfiles/decal/Decal.h"
#include "worldfiles/json/JsonReadException.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Morvane3D::Tiles;
using worldfiles::JsonNode;
using platform::GameObject;

// The exception type a call raises ("" when it returns).
std::string Raised(const std::function<void()>& call)
{
    // Just lang::ThrownException is turned into a name. Any other C++ exception passes through and
    // fails the test that made the call, so a wrong error type cannot be mistaken for an expected
    // one.
    try {
        call();
    } catch (const lang::ThrownException& e) {
        // Name gives the short class name, so callers compare with InvalidCastException and not
        // with a namespaced form. FullName is what the kinds table uses, because nested record
        // classes can share a short name.
        return e.Object()->GetType().Name();
    }
    return "";
}

// Gives each test a freshly reset engine, registered tile classes and an empty resource bundle,
// and builds tiles with the child objects their kind expects. The helpers are public because
// Maker, a free function template outside the class, calls MakeTile.
class TileKindsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, before any class is registered or object made, so that the test
        // body starts from the state set up here and not from what an earlier test left.
        platform::Engine::ResetForTests();
        RegisterTileClasses();
        // The shared resource lists of the kinds come from the levels-content bundle.
        baselib::ResourcesSystem::ResetForTests();
        // The encoded bundle has no entries. Kinds that fetch a shared list during Init therefore
        // find a bundle in place but no assets in it, and the tests depend on no asset files.
        baselib::ResourcesSystem::SetLevelscontentAssetBundle(platform::AssetBundle::LoadFromMemory(platform::BundleFormat::Encode({})));
        // These flags are static and outlive a test. TearDown releases the lists they speak for,
        // so a flag left true would claim lists that no longer exist.
        TileParticles::particlesTemplatesLoaded = false;
        TileAmbientSound::ambientSoundTemplatesLoaded = false;
        TileDecal::spritesLoaded = false;
    }
    void TearDown() override
    {
        // The lists are static references, which would otherwise keep their contents alive past
        // the engine reset below. They are dropped first, then the resource system, then the
        // engine.
        TileParticles::particlesTemplates.reset();
        TileAmbientSound::ambientSoundTemplates.reset();
        TileDecal::sprites.reset();
        TileDecal::spriteMaterials.reset();
        baselib::ResourcesSystem::ResetForTests();
        platform::Engine::ResetForTests();
    }

public:
    static lang::Ref<GameObject> Child(const lang::Ref<GameObject>& parent, const char16_t* name)
    {
        auto child = GameObject::Create(name);
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }

    // A tile object of kind T with the scene parts its template would give it.
    template <class T>
    static lang::Ref<T> MakeTile()
    {
        // The order of creation matters: the physics part becomes the first child and the visual
        // part the second, and the renderer test relies on that order when it indexes the
        // renderers it gets back.
        auto root = GameObject::Create(u"tile");
        auto physic = Child(root, u"physic");
        // This renderer is what ShowPhysic switches off, so tests can read its enabled flag. It
        // carries no material, yet it still counts as one of the tile's renderers.
        physic->AddComponent<platform::MeshRenderer>();
        auto tile = root->AddComponent<T>();
        tile->physicTile = physic;
        tile->visualTile = Child(root, u"visual");
        // The requires expression asks at compile time whether T has the field. Kinds without it
        // discard the branch, so one template serves them all, and a kind that gains a field of
        // this name gets the part with no change here.
        if constexpr (requires { tile->light; }) {
            auto light = Child(root, u"light")->template AddComponent<platform::Light>();
            tile->light = light;
        }
        if constexpr (requires { tile->decal; })
            tile->decal = Child(root, u"decal")->template AddComponent<worldfiles::Decal>();
        if constexpr (requires { tile->cube; })
            tile->cube = Child(root, u"cube");
        // The name alone is not enough here. The inner check also compares the field's type, so a
        // particleTransform that is not a Transform reference stays as the component made it.
        if constexpr (requires { tile->particleTransform; }) {
            if constexpr (std::is_same_v<decltype(tile->particleTransform), lang::Ref<platform::Transform>>)
                tile->particleTransform = Child(root, u"effect")->transform();
        }
        if constexpr (requires { tile->ambientSoundTransform; })
            tile->ambientSoundTransform = Child(root, u"sound")->transform();
        return tile;
    }
};

// What WriteParameters must give right after Init. OnlyWithHideWithCamera gives an empty object
// until that flag is set, Always gives one member under the record key, Empty gives no members,
// and Composite gives none while its lists are empty.
enum class Write { OnlyWithHideWithCamera, Always, Empty, Composite };
// What ReadParameters does to the tile's own parameter object. Record replaces it with a new one,
// while Ignored and Composite leave the same object in place, the composite putting its
// sub-records into lists instead.
enum class Read { Record, Ignored, Composite };

// One expected row per component class. The record class and the key are separate columns because
// they differ: TileDoor holds TileHouse+TileDoorParameters but writes it under TileDoorParameters,
// without the declaring class.
struct KindRow {
    const char* className;
    std::function<lang::Ref<Tile>()> make;
    worldfiles::TileType kind;
    const char* recordClass; // full type name
    const char* key;
    Write write;
    Read read;
};

// Wraps MakeTile so that rows of different component types fit one std::function type. The tile is
// built when the row is run, not when the table is, so each row works on its own new object.
template <class T>
std::function<lang::Ref<Tile>()> Maker()
{
    return [] { return TileKindsTest::MakeTile<T>(); };
}

// Eighteen rows cover 17 kinds, because TileLight and TileSpotLight both report TILELIGHT. These
// two also share a record key while their record classes differ. A new tile class needs a row here
// to be checked by the table test.
std::vector<KindRow> KindTable()
{
    using TT = worldfiles::TileType;
    // The house, the composite and the test spawn have an empty key. They hold a plain
    // TileParameters that is not written as a record of its own, and the checks for these rows do
    // not look at the key.
    return {
        { "Tile", Maker<Tile>(), TT::TILE, "Morvane3D.Tiles.TileParameters", "TileParameters", Write::OnlyWithHideWithCamera, Read::Record },
        { "TileSpawn", Maker<TileSpawn>(), TT::TILESPAWN, "Morvane3D.Tiles.TileNameParameters", "TileNameParameters", Write::Always, Read::Record },
        { "TileDoor", Maker<TileDoor>(), TT::TILEDOOR, "Morvane3D.Tiles.TileHouse+TileDoorParameters", "TileDoorParameters", Write::Always, Read::Record },
        { "TileLight", Maker<TileLight>(), TT::TILELIGHT, "Morvane3D.Tiles.TileLight+TileLightParameters", "TileLightParameters", Write::Always, Read::Record },
        { "TileSpotLight", Maker<TileSpotLight>(), TT::TILELIGHT, "Morvane3D.Tiles.TileSpotLight+TileLightParameters", "TileLightParameters", Write::Always, Read::Record },
        { "TileParticles", Maker<TileParticles>(), TT::TILEPARTICLES, "Morvane3D.Tiles.TileParticles+TileParticlesParameters", "TileParticlesParameters", Write::Always, Read::Record },
        { "TileHouse", Maker<TileHouse>(), TT::TILEHOUSE, "Morvane3D.Tiles.TileParameters", "", Write::Composite, Read::Composite },
        { "TileTestSpawn", Maker<TileTestSpawn>(), TT::TILETESTSPAWN, "Morvane3D.Tiles.TileParameters", "", Write::Empty, Read::Ignored },
        { "TileComposite", Maker<TileComposite>(), TT::TILECOMPOSITE, "Morvane3D.Tiles.TileParameters", "", Write::Composite, Read::Composite },
        { "TileDirectionalLight", Maker<TileDirectionalLight>(), TT::TILEDIRECTIONALLIGHT, "Morvane3D.Tiles.TileDirectionalLight+TileDirectionalLightParameters", "TileDirectionalLightParameters", Write::Always, Read::Record },
        { "TileAmbientLight", Maker<TileAmbientLight>(), TT::TILEAMBIENTLIGHT, "Morvane3D.Tiles.TileAmbientLight+TileAmbientLightParameters", "TileAmbientLightParameters", Write::Always, Read::Record },
        { "TileCamera", Maker<TileCamera>(), TT::TILECAMERA, "Morvane3D.Tiles.TileCamera+TileCameraParameters", "TileCameraParameters", Write::Always, Read::Record },
        { "TileBackGround", Maker<TileBackGround>(), TT::TILEBACKGROUND, "Morvane3D.Tiles.TileBackGround+TileBackGroundParameters", "TileBackGroundParameters", Write::Always, Read::Record },
        { "TileFlower", Maker<TileFlower>(), TT::TILEFLOWER, "Morvane3D.Tiles.TileParameters", "TileParameters", Write::OnlyWithHideWithCamera, Read::Record },
        { "TileTree", Maker<TileTree>(), TT::TILETREE, "Morvane3D.Tiles.TileParameters", "TileParameters", Write::OnlyWithHideWithCamera, Read::Record },
        { "TileDecal", Maker<TileDecal>(), TT::TILEDECAL, "Morvane3D.Tiles.TileDecal+TileDecalParameters", "TileDecalParameters", Write::Always, Read::Record },
        { "TileWarp", Maker<TileWarp>(), TT::TILEWARP, "Morvane3D.Tiles.TileWarp+TileWarpParameters", "TileWarpParameters", Write::Always, Read::Record },
        { "TileAmbientSound", Maker<TileAmbientSound>(), TT::TILEAMBIENTSOUND, "Morvane3D.Tiles.TileAmbientSound+TileAmbientSoundParameters", "TileAmbientSoundParameters", Write::Always, Read::Record },
    };
}

// Takes each row through one life cycle: a new component, Init, writing, then reading. The steps
// depend on each other, since the record written in the middle is the input of the read at the
// end. A failed ASSERT leaves the whole test, so later rows are then not reached.
TEST_F(TileKindsTest, EveryKindFollowsTheKindsTable)
{
    for (const KindRow& row : KindTable()) {
        SCOPED_TRACE(row.className);
        auto tile = row.make();
        EXPECT_EQ(tile->GetType().FullName(), std::string("Morvane3D.Tiles.") + row.className);
        EXPECT_TRUE(tile->GetType().IsAssignableTo(Tile::StaticType()));
        // A new component: every field zero, the kind TILE, no record.
        EXPECT_EQ(tile->tileType, worldfiles::TileType::TILE);
        EXPECT_EQ(tile->tileParameters, nullptr);

        // The number is set before Init just to see it cleared. A caller has to assign the unique
        // ID after Init, because one given earlier, such as 42 here, comes back as 0.
        tile->SetTheUniqueID(42);
        tile->Init(true);
        EXPECT_EQ(tile->uniqueID, 0) << "Init gives the number back to its caller";
        EXPECT_TRUE(tile->initialized);
        EXPECT_TRUE(tile->InEditor());
        EXPECT_EQ(tile->tileType, row.kind);
        ASSERT_NE(tile->tileParameters, nullptr);
        EXPECT_EQ(tile->tileParameters->GetType().FullName(), row.recordClass);
        EXPECT_FALSE(tile->physicTile->GetComponent<platform::MeshRenderer>()->enabled());
        // The test spawn's record gets no Init; every other kind's record knows the editor.
        EXPECT_EQ(tile->tileParameters->InEditor(), row.read != Read::Ignored);

        // The variable is used again further down. When the switch is done, rows with a readable
        // record must have their key member in it, which is why the first case writes a second
        // time.
        JsonNode written = tile->WriteParameters();
        ASSERT_TRUE(written.IsObject());
        switch (row.write) {
        // Two phases for these kinds. At first the flag is off and the object is empty; then the
        // flag is set, the record written again, and the fall-through applies the same checks as
        // for kinds that write in any case.
        case Write::OnlyWithHideWithCamera:
            EXPECT_EQ(written.Count(), 0u);
            tile->tileParameters->DoSetHideWithCamera(true);
            written = tile->WriteParameters();
            [[fallthrough]];
        case Write::Always:
            // Comparing the whole key list also proves that nothing else was written beside the
            // record. RecordKey must give the same name, since reading looks the record up under
            // the key of the current parameter object.
            ASSERT_EQ(written.Keys(), std::vector<std::string> { row.key });
            EXPECT_TRUE(written.Member(row.key)->IsObject());
            EXPECT_EQ(RecordKey(*tile->tileParameters), row.key);
            break;
        case Write::Empty:
        case Write::Composite: // no sub-records yet
            EXPECT_EQ(written.Count(), 0u);
            break;
        }

        // Reading makes a new parameter object (initialised with the tile's editor flag).
        auto before = tile->tileParameters;
        // The written record goes through text and back, gets HideWithCamera set, and is read into
        // the tile. For kinds of the Always rule this changes the flag from its initial value, so
        // the later check shows that the member was really read.
        if (row.read == Read::Record) {
            auto record = written.Member(row.key)->Dump(false);
            auto properties = JsonNode::Object();
            auto member = JsonNode::Parse(record);
            member.Set("HideWithCamera", JsonNode::Bool(true));
            properties.Set(row.key, member);
            tile->ReadParameters(properties);
            EXPECT_NE(tile->tileParameters, before);
            EXPECT_EQ(tile->tileParameters->GetType().FullName(), row.recordClass);
            EXPECT_TRUE(tile->tileParameters->HideWithCamera);
            EXPECT_TRUE(tile->tileParameters->InEditor());
            // The comparison is on the dumped text, so the order of members and the form of the
            // numbers have to survive the round trip as well as the values.
            EXPECT_EQ(tile->WriteParameters().Dump(false), properties.Dump(false));
        } else {
            tile->ReadParameters(JsonNode::Object());
            EXPECT_EQ(tile->tileParameters, before);
        }
        // A composite reports its sub-records and not its own parameter object, so with empty
        // lists it reports none. The other kinds report exactly the one object they hold.
        EXPECT_EQ(tile->GetAllTilesParameters().size(), row.read == Read::Composite ? 0u : 1u);
    }
}

TEST_F(TileKindsTest, ClassesAndNestedRecordsAreRegisteredByName)
{
    auto& types = lang::TypeRegistry::Instance();
    // The class tree is easy to misread: a house is a composite, but the spot light derives from
    // Tile directly and not from TileLight, so code that tests for TileLight does not catch it.
    EXPECT_EQ(TileHouse::StaticType().BaseType(), &TileComposite::StaticType());
    EXPECT_EQ(TileSpotLight::StaticType().BaseType(), &Tile::StaticType());
    // Two nested classes have the short name TileLightParameters. The declaring class before the
    // plus sign is what keeps them apart in the registry, so a lookup by short name could not tell
    // them from each other.
    EXPECT_EQ(types.TryFind("Morvane3D.Tiles.TileSpotLight+TileLightParameters"), &TileSpotLight::TileLightParameters::StaticType());
    EXPECT_EQ(types.TryFind("Morvane3D.Tiles.TileLight+TileLightParameters"), &TileLight::TileLightParameters::StaticType());
    // The door record is declared by TileHouse, not by TileDoor, although TileDoor is the kind
    // that holds one. Moving the class would change its registered name.
    EXPECT_EQ(TileHouse::TileDoorParameters::StaticType().DeclaringType(), &TileHouse::StaticType());
    EXPECT_EQ(TileDoor::StaticType().FullName(), "Morvane3D.Tiles.TileDoor");
    EXPECT_EQ(TLink3D::DirectionType().FullName(), "Morvane3D.Tiles.TLink3D+TLink3D_Direction");
    EXPECT_EQ(TileBaseParameters::StaticType().FullName(), "Morvane3D.Tiles.TileBaseParameters");
    EXPECT_EQ(Morvane3D::SimpleLoadMap::StaticType().FullName(), "Morvane3D.SimpleLoadMap");
    EXPECT_EQ(Morvane3D::SimpleLoadMap::cam, nullptr);

    // Built on the stack, with no game object and no Init, so the values checked are the ones the
    // constructor alone leaves.
    TileHouse house;
    EXPECT_FLOAT_EQ(house.finalAlpha, 0.5f);
    EXPECT_FLOAT_EQ(house.FadeTransparencyDuration(), 0.2f);
    EXPECT_FALSE(house.inTransparency);
    EXPECT_EQ(house.transpMaterials, nullptr);
    TLink3D link;
    EXPECT_EQ(link.outDirection, TLink3D::TLink3D_Direction::Up);
    EXPECT_FALSE(link.DOWARPTOITNOW);
}

TEST_F(TileKindsTest, ARecordThatDoesNotReadKeepsThePreviousParameterObject)
{
    // The cases share one tile on purpose. If a failing read replaced the parameter object, the
    // pointer comparison would show it at once, and the following cases would start from a changed
    // tile.
    auto light = MakeTile<TileAmbientLight>();
    light->Init(false);
    auto before = light->tileParameters;
    auto props = [](const char* json) { return JsonNode::Parse(json); };
    struct Case {
        const char* json;
        const char* raised;
    };
    // There are two groups. A missing key, the key of another kind, or a value that is not an
    // object (a number, an array) ends as a null reference. A proper object with a member of the
    // wrong type, such as text for Intensity, ends as a JSON read error.
    for (const Case& c : std::vector<Case> {
             { R"({})", "NullReferenceException" },
             { R"({"TileLightParameters": {}})", "NullReferenceException" },
             { R"({"TileAmbientLightParameters": 3})", "NullReferenceException" },
             { R"({"TileAmbientLightParameters": [1, 2]})", "NullReferenceException" },
             { R"({"TileAmbientLightParameters": {"Intensity": "bright"}})", "JsonReadException" },
             { R"({"TileAmbientLightParameters": {"Intensity": {"x": 1}}})", "JsonReadException" },
             { R"({"TileAmbientLightParameters": {"dynamicBounds": 7}})", "JsonReadException" },
         }) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(Raised([&] { light->ReadParameters(props(c.json)); }), c.raised);
        // Comparing references shows that the tile takes the new parameter object only after the
        // record has been read to its end. A half-read record never becomes the tile's record.
        EXPECT_EQ(light->tileParameters, before);
    }
    // Without a parameter object there is no record key to look for.
    light->tileParameters = nullptr;
    // The key comes from the object the tile holds now, so even a record with the right key cannot
    // be read once that object is gone. Writing fails for the same reason.
    EXPECT_EQ(Raised([&] { light->ReadParameters(props(R"({"TileAmbientLightParameters": {}})")); }), "NullReferenceException");
    EXPECT_EQ(Raised([&] { light->WriteParameters(); }), "NullReferenceException");
}

// The key TileLightParameters is common to both lights, so the spot light accepts the point
// light's record. It builds its own class from it: Range 4 carries over, while SpotAngle, which
// the written result must not contain, is dropped without an error.
TEST_F(TileKindsTest, SpotLightReadsAPointLightsRecordWithItsOwnClass)
{
    auto point = MakeTile<TileLight>();
    point->Init(false);
    auto pointRecord = std::static_pointer_cast<TileLight::TileLightParameters>(point->tileParameters);
    pointRecord->SpotAngle = 45;
    pointRecord->Range = 4;
    auto spot = MakeTile<TileSpotLight>();
    spot->Init(false);
    spot->ReadParameters(point->WriteParameters());
    // The dynamic cast is the actual check of the class. A static cast, as used for the point
    // light above, would succeed even if the spot light had taken over the other light's record
    // type.
    auto spotRecord = std::dynamic_pointer_cast<TileSpotLight::TileLightParameters>(spot->tileParameters);
    ASSERT_NE(spotRecord, nullptr);
    EXPECT_FLOAT_EQ(spotRecord->Range, 4);
    auto written = spot->WriteParameters().Member("TileLightParameters");
    ASSERT_TRUE(written.has_value());
    // Writing again shows that the extra members were not kept anywhere on the side. A point light
    // record passed through a spot light therefore loses them for good.
    EXPECT_FALSE(written->HasMember("SpotAngle"));
    EXPECT_FALSE(written->HasMember("DirectionX"));
}

TEST_F(TileKindsTest, TypedAccessorsCastOrFail)
{
    // Before Init there is no record, and the accessor returns null without raising. After Init it
    // returns the tile's own object, not a copy, so changes made through it reach the tile.
    auto spawn = MakeTile<TileSpawn>();
    EXPECT_EQ(spawn->GetSpawnParameters(), nullptr);
    spawn->Init(false);
    EXPECT_EQ(spawn->GetSpawnParameters(), spawn->tileParameters);
    // TileParameters is not the name record class, so the cast fails loudly. Returning null here
    // would make a wrong record look like a tile that was never prepared.
    spawn->tileParameters = lang::MakeRef<TileParameters>();
    EXPECT_EQ(Raised([&] { spawn->GetSpawnParameters(); }), "InvalidCastException");

    auto door = MakeTile<TileDoor>();
    door->Init(false);
    EXPECT_EQ(door->GetDoorParameters(), door->tileParameters);
    door->tileParameters = lang::MakeRef<TileNameParameters>();
    EXPECT_EQ(Raised([&] { door->GetDoorParameters(); }), "InvalidCastException");

    auto camera = MakeTile<TileCamera>();
    camera->Init(false);
    EXPECT_FLOAT_EQ(camera->GetTileCameraParameters()->PositionY, 7);
    camera->tileParameters = lang::MakeRef<world::TileBackGroundParameters>();
    EXPECT_EQ(Raised([&] { camera->GetTileCameraParameters(); }), "InvalidCastException");

    auto background = MakeTile<TileBackGround>();
    background->Init(false);
    EXPECT_NE(background->GetBackGroundParameters(), nullptr);
    background->tileParameters = lang::MakeRef<world::TileCameraParameters>();
    EXPECT_EQ(Raised([&] { background->GetBackGroundParameters(); }), "InvalidCastException");

    // The house accessor reads the first entry of the name list, not the tile's own record. A list
    // that was never made raises a null reference, an empty one an index error, and callers must
    // have read or added a name first.
    TileHouse unset;
    EXPECT_EQ(Raised([&] { unset.GetHouseNameParameters(); }), "NullReferenceException");
    auto house = MakeTile<TileHouse>();
    house->Init(false);
    EXPECT_EQ(Raised([&] { house->GetHouseNameParameters(); }), "ArgumentOutOfRangeException");
    auto name = lang::MakeRef<TileNameParameters>();
    house->tilesNameParameters->Add(name);
    EXPECT_EQ(house->GetHouseNameParameters(), name);
}

// --- composite record ------------------------------------------------------------------------

TEST_F(TileKindsTest, CompositeRecordNamesEveryEntryByIndexAndClass)
{
    // Indexes count within each list, not across the record: one name, one light and two doors
    // give 0, 0, 0 and 1. The lists come out as names, then lights, then doors, whatever order
    // they were filled in; here the light is added last.
    auto house = MakeTile<TileHouse>();
    house->Init(false);
    auto name = lang::MakeRef<TileNameParameters>();
    name->DoSetName(u"Bakery");
    house->tilesNameParameters->Add(name);
    for (const char16_t* doorName : { u"Front", u"Back" }) {
        auto door = lang::MakeRef<world::TileDoorParameters>();
        door->DoSetDoorName(doorName);
        house->tileDoorsParameters->Add(door);
    }
    house->tileLightsParameters->Add(lang::MakeRef<world::TileLightParameters>());
    JsonNode written = house->WriteParameters();
    EXPECT_EQ(written.Keys(), (std::vector<std::string> { "0-TileNameParameters", "0-TileLightParameters", "0-TileDoorParameters", "1-TileDoorParameters" }));
    // Python's json reads the same record.
    auto out = baselib_tests::RunPython("import json, sys\nr = json.loads(sys.stdin.read())\n"
                                        "print(r['0-TileNameParameters']['Name'], r['1-TileDoorParameters']['DoorName'], r['0-TileDoorParameters']['outPosition']['x'])\n",
                                        written.Dump(true));
    // When the helper gives no output, this comparison is left out and the rest of the test still
    // runs. The position in the expected line is 0.0 because the doors were added without one.
    if (out) {
        EXPECT_EQ(*out, "Bakery Back 0.0\n");
    }

    // The copy is prepared for the editor while the source house was not. The entries it reads
    // must take the flag from the tile that reads them, as the two InEditor checks below show.
    auto copy = MakeTile<TileHouse>();
    copy->Init(true);
    copy->ReadParameters(written);
    ASSERT_EQ(copy->tileDoorsParameters->Count(), 2);
    EXPECT_EQ((*copy->tileDoorsParameters)[1]->DoorName, u"Back");
    EXPECT_EQ(copy->GetHouseNameParameters()->Name, u"Bakery");
    EXPECT_TRUE(copy->GetHouseNameParameters()->InEditor());
    EXPECT_TRUE((*copy->tileDoorsParameters)[0]->InEditor());
    EXPECT_EQ(copy->WriteParameters().Dump(false), written.Dump(false));
    // One name, one light and two doors make 4. The name comes first, in the same list order as
    // the written keys.
    EXPECT_EQ(copy->GetAllTilesParameters().size(), 4u);
    EXPECT_EQ(copy->GetAllTilesParameters()[0], copy->GetHouseNameParameters());
}

// Members are sorted by index before they are applied. The text has 1 before 0, but 0 is applied
// first and appended at count 0, then 1 is appended at count 1. Taken in text order, second would
// land at position 0 and first would then replace it.
TEST_F(TileKindsTest, CompositeMembersApplyInAscendingIndexOrder)
{
    auto composite = MakeTile<TileComposite>();
    composite->Init(false);
    // Read before its predecessor, index 1 no longer replaces what index 0 then brings.
    composite->ReadParameters(JsonNode::Parse(R"({"1-TileDoorParameters": {"DoorName": "second"},
        "0-TileDoorParameters": {"DoorName": "first"}, "7-TileNameParameters": {"Name": "far"}, "0-Unknown": {}})"));
    // The member 0-Unknown names no class the composite keeps, and it is passed over without an
    // error, unlike a malformed key. Records with additional classes can thus still be read.
    ASSERT_EQ(composite->tileDoorsParameters->Count(), 2);
    EXPECT_EQ((*composite->tileDoorsParameters)[0]->DoorName, u"first");
    EXPECT_EQ((*composite->tileDoorsParameters)[1]->DoorName, u"second");
    // An index past the end appends.
    ASSERT_EQ(composite->tilesNameParameters->Count(), 1);
    // Index 7 on an empty list gives one entry at position 0, with no gaps filled in. An index
    // states order and replacement, not a final position, and writing this tile again would name
    // the entry 0.
    EXPECT_EQ((*composite->tilesNameParameters)[0]->Name, u"far");
    // An index below the count replaces that entry.
    composite->ReadParameters(JsonNode::Parse(R"({"0-TileDoorParameters": {"DoorName": "new"}})"));
    // Index 0 is below the count of 2, so the entry is exchanged and the count stays. A second
    // read without a TypeInit in between thus merges into the lists and does not start them
    // afresh.
    ASSERT_EQ(composite->tileDoorsParameters->Count(), 2);
    EXPECT_EQ((*composite->tileDoorsParameters)[0]->DoorName, u"new");
}

// A composite read is all or nothing: keys and sub-records are checked before any list is touched.
// The one door read at the start must be the same object after every failing record.
TEST_F(TileKindsTest, BadCompositeRecordsFailClearlyAndChangeNoList)
{
    auto composite = MakeTile<TileComposite>();
    composite->Init(false);
    composite->ReadParameters(JsonNode::Parse(R"({"0-TileDoorParameters": {"DoorName": "kept"}})"));
    auto kept = (*composite->tileDoorsParameters)[0];
    struct Case {
        const char* json;
        const char* raised;
        const char* says;
    };
    // In the first two cases a good entry stands before the bad key, so applying members as they
    // are met would already have replaced the kept door. 2147483648 is one more than the largest
    // signed 32-bit value, 2147483647, and a leading minus is refused as not a number instead of
    // giving a negative index.
    for (const Case& c : std::vector<Case> {
             { R"({"0-TileDoorParameters": {"DoorName": "lost"}, "TileDoorParameters": {}})", "IndexOutOfRangeException", "has no \"-\"" },
             { R"({"0-TileDoorParameters": {}, "99999999999-TileDoorParameters": {}})", "OverflowException", "too large" },
             { R"({"2147483648-TileDoorParameters": {}})", "OverflowException", "too large" },
             { R"({"x-TileDoorParameters": {}})", "FormatException", "not a number" },
             { R"({"-1-TileDoorParameters": {}})", "FormatException", "not a number" },
             { R"({"0-TileDoorParameters": {"DoorName": 5, "outPosition": 3}})", "JsonReadException", "" },
             { R"({"0-TileDoorParameters": "door"})", "NullReferenceException", "" },
         }) {
        SCOPED_TRACE(c.json);
        std::u16string message;
        try {
            composite->ReadParameters(JsonNode::Parse(c.json));
        } catch (const lang::ThrownException& e) {
            EXPECT_EQ(e.Object()->GetType().Name(), c.raised);
            message = e.Object()->Message();
        }
        EXPECT_NE(message.find(lang::text::DecodeUtf8Lossy(c.says)), std::u16string::npos) << lang::text::EncodeUtf8(message);
        ASSERT_EQ(composite->tileDoorsParameters->Count(), 1);
        // Compares references, not names, so a kept door that was rebuilt with equal values would
        // also be noticed.
        EXPECT_EQ((*composite->tileDoorsParameters)[0], kept);
        EXPECT_EQ(composite->tilesNameParameters->Count(), 0);
    }
    // The largest 32-bit index is a number like any other: it appends.
    composite->ReadParameters(JsonNode::Parse(R"({"2147483647-TileDoorParameters": {}})"));
    // The index 2147483647 is past the end of a list of one, so it appends a single entry and the
    // count becomes 2. No list is ever sized from the index.
    EXPECT_EQ(composite->tileDoorsParameters->Count(), 2);
    // Without its lists the composite cannot write.
    composite->tileLightsParameters = nullptr;
    EXPECT_EQ(Raised([&] { composite->WriteParameters(); }), "NullReferenceException");
    EXPECT_EQ(Raised([&] { composite->GetAllTilesParameters(); }), "NullReferenceException");
    // TypeInit starts the lists again from what the tile had when first prepared (here none,
    // so empty lists): the doors read since go, the missing light list comes back.
    composite->TypeInit(false);
    // TypeInit is therefore also the way back from a damaged tile: it does not need the old lists,
    // and after it the composite can be read and written again.
    EXPECT_EQ(composite->tileDoorsParameters->Count(), 0);
    EXPECT_EQ(composite->tilesNameParameters->Count(), 0);
    EXPECT_NE(composite->tileLightsParameters, nullptr);
}

// A re-used composite tile ends as a fresh copy of its template that read the same record: the
// entries its template brings stay, the earlier record's go, with or without sub-records.
TEST_F(TileKindsTest, AReUsedCompositeEndsAsAFreshCopyOfItsTemplate)
{
    // The original is never given an Init. It stands for a template whose name list was filled
    // beforehand, and both the re-used and the fresh tiles are instances of it.
    auto original = MakeTile<TileHouse>();
    original->tilesNameParameters = lang::MakeRef<lang::List<lang::Ref<TileNameParameters>>>();
    auto brought = lang::MakeRef<TileNameParameters>();
    brought->Name = u"template";
    original->tilesNameParameters->Add(brought);
    auto copyOf = [&] { return platform::Instantiate(original->gameObject())->GetComponent<TileHouse>(); };
    // The three calls have to run in this order. Init brings the lists back to the template's
    // entries, the read applies the record on top, and the written text is the state to compare.
    auto written = [](TileHouse& house, const char* record) {
        house.Init(false);
        house.ReadParameters(JsonNode::Parse(record));
        return house.WriteParameters().Dump(false);
    };
    const char* a = R"({"0-TileNameParameters": {"Name": "A"}, "0-TileDoorParameters": {"DoorName": "a1"}, "1-TileDoorParameters": {"DoorName": "a2"},
        "0-TileLightParameters": {}})";
    const char* b = R"({"0-TileDoorParameters": {"DoorName": "b1"}})";
    auto reused = copyOf();
    // The first use leaves as much behind as possible: a replaced name, a light and two doors. The
    // next record, b, has one door and nothing else, so anything not cleaned up would show.
    written(*reused, a);
    // The sequence goes from a full record to a smaller one, to none, then back up and down again.
    // Each step compares the tile used all along with an instance that has read just this record.
    for (const char* record : { b, "{}", a, b }) {
        SCOPED_TRACE(record);
        auto fresh = copyOf();
        EXPECT_EQ(written(*reused, record), written(*fresh, record));
    }
    // Record a replaced the template's name at index 0 with A. That the last state says template
    // again shows that Init restores the entry itself, and not merely the length of the list.
    EXPECT_EQ(reused->tilesNameParameters->Count(), 1);
    EXPECT_EQ((*reused->tilesNameParameters)[0]->Name, u"template");
    // The entry belongs to this instance. If it were shared with the template, changing the name
    // on one tile would change it for each later copy as well.
    EXPECT_NE((*reused->tilesNameParameters)[0], brought) << "a copy, not the template's own entry";
    EXPECT_EQ(reused->tileLightsParameters->Count(), 0);
    ASSERT_EQ(reused->tileDoorsParameters->Count(), 1);
    EXPECT_EQ((*reused->tileDoorsParameters)[0]->DoorName, u"b1");
    EXPECT_EQ(brought->Name, u"template") << "the template keeps its entry as it was";
}

// --- renderers, materials, bounds, animator ---------------------------------------------------

TEST_F(TileKindsTest, RenderersOfActiveObjectsAndTheirOwnMaterials)
{
    auto tile = MakeTile<Tile>();
    auto shared1 = lang::MakeRef<platform::Material>(u"stone", u"Builtin/Unlit Texture");
    auto shared2 = lang::MakeRef<platform::Material>(u"wood", u"Builtin/Unlit Texture");
    // The visual part gets two materials and its child trim gets one, which makes the positions in
    // the combined material list below tell the renderers apart.
    auto a = tile->visualTile->AddComponent<platform::MeshRenderer>();
    a->SetSharedMaterials({ shared1, shared2 });
    // The object is a child of the tile and its renderer is complete. Being inactive is the only
    // reason for it to be left out of the result.
    auto hidden = Child(tile->gameObject(), u"hidden");
    hidden->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(shared1);
    hidden->SetActive(false);
    auto c = Child(tile->visualTile, u"trim")->AddComponent<platform::MeshRenderer>();
    c->SetSharedMaterial(shared1);

    auto renderers = tile->GetAllMeshRenderers();
    ASSERT_EQ(renderers.size(), 3u); // physic, visual, trim; not the inactive one
    EXPECT_EQ(renderers[1], a);
    EXPECT_EQ(renderers[2], c);

    // The three materials are two from the visual part and one from the trim, since the physics
    // renderer has none. Their order follows the renderers, so index 0 is the visual part's first
    // and index 2 the trim's.
    auto materials = tile->GetAllMeshFilterMaterials();
    // Each renderer's own instances: none is a shared material, none twice.
    ASSERT_EQ(materials.size(), 3u);
    for (const auto& m : materials) {
        EXPECT_NE(m, shared1);
        EXPECT_NE(m, shared2);
    }
    EXPECT_EQ(materials[0], a->materials()[0]);
    EXPECT_EQ(materials[2], c->materials()[0]);
    // Asking again gives the same instances. If new ones were made on each call, changes made
    // through an earlier list would no longer reach what is drawn.
    EXPECT_EQ(tile->GetAllMeshFilterMaterials(), materials);
}

TEST_F(TileKindsTest, LocalBoundsFromTheRenderedBoxes)
{
    // A unit cube's corners.
    auto mesh = lang::MakeRef<platform::Mesh>();
    // Two opposite corners are enough, since the bounds depend on the extremes alone and nothing
    // is drawn from this mesh.
    mesh->SetVertices(std::vector<platform::Vector3> { { -0.5f, -0.5f, -0.5f }, { 0.5f, 0.5f, 0.5f } });
    mesh->RecalculateBounds();
    auto cube = GameObject::Create(u"cube");
    cube->AddComponent<platform::MeshFilter>()->SetSharedMesh(mesh);
    cube->AddComponent<platform::MeshRenderer>();
    // Placed away from the origin so that a world-space box would be noticed: the expected result
    // is still centred on zero, although the cube itself spans 9.5 to 10.5 on x.
    cube->transform()->SetPosition({ 10, 0, 0 });
    auto own = Tile::CalculateLocalBounds(cube, false);
    EXPECT_EQ(own, VellBounds({ -0.5f, -0.5f, -0.5f }, { 0.5f, 0.5f, 0.5f }));
    // Grown from the origin, the box reaches back to it.
    auto holder = GameObject::Create(u"holder");
    cube->transform()->SetParent(holder->transform(), true);
    // The holder has no renderer of its own, so with true the box comes from its child. With false
    // the same holder gives the zero box checked below.
    auto grown = Tile::CalculateLocalBounds(holder, true);
    // On x the cube spans 9.5 to 10.5, and taking in the origin makes that 0 to 10.5. The length
    // of 10.5 is returned centred on zero, hence 5.25 to each side. On y and z the box already
    // contains the origin and stays at 0.5.
    EXPECT_EQ(grown, VellBounds({ -5.25f, -0.5f, -0.5f }, { 5.25f, 0.5f, 0.5f }));
    // Without a renderer: a zero box.
    EXPECT_EQ(Tile::CalculateLocalBounds(holder, false), VellBounds());
    EXPECT_EQ(Raised([] { Tile::CalculateLocalBounds(nullptr, true); }), "NullReferenceException");
}

// The argument of ShowPhysic has no effect on the result: the physics renderer ends disabled for
// true as well. Do not count on it to make the physics part visible.
TEST_F(TileKindsTest, ShowPhysicHidesWhateverItIsAsked)
{
    auto tile = MakeTile<TileTree>();
    auto renderer = tile->physicTile->GetComponent<platform::MeshRenderer>();
    tile->ShowPhysic(true);
    EXPECT_FALSE(renderer->enabled());
    // Switched on by hand first, because the call above has left it off and the effect of
    // PrepareForEditor could not be seen otherwise.
    renderer->SetEnabled(true);
    tile->PrepareForEditor();
    EXPECT_FALSE(renderer->enabled());
    // Templates without a physics part are valid.
    tile->physicTile = nullptr;
    // Both calls must pass over the missing part, and Init must still go on to set the kind. The
    // door is stricter, as its bind needs the physics part.
    tile->ShowPhysic(false);
    tile->Init(false);
    EXPECT_EQ(tile->tileType, worldfiles::TileType::TILETREE);
}

TEST_F(TileKindsTest, InitFindsTheKeyValueComponentAndStartsAnimatorsOutOfStep)
{
    // A fixed seed makes the random values the same on each run, so the two inequality checks at
    // the end give a stable result and do not hang on chance.
    platform::Random::InitState(7);
    auto first = MakeTile<TileFlower>();
    auto second = MakeTile<TileFlower>();
    auto keys = first->gameObject()->AddComponent<TileBaseParameters>();
    auto a1 = first->gameObject()->AddComponent<platform::Animator>();
    auto a2 = second->gameObject()->AddComponent<platform::Animator>();
    first->Init(false);
    second->Init(false);
    // The key-value component is optional. A tile without one keeps a null reference after Init,
    // so code that uses parameters has to allow for that.
    EXPECT_EQ(first->parameters, keys);
    EXPECT_EQ(second->parameters, nullptr);
    for (const auto& animator : { a1, a2 }) {
        // Each animator is advanced exactly once, by 0 to 1, and its speed ends within a tenth of
        // normal. The offset separates identical tiles at the start, and the differing speeds keep
        // them from falling into step later.
        ASSERT_EQ(animator->Advances().size(), 1u);
        EXPECT_GE(animator->Advances()[0], 0.0f);
        EXPECT_LE(animator->Advances()[0], 1.0f);
        EXPECT_GE(animator->speed(), 0.9f);
        EXPECT_LE(animator->speed(), 1.1f);
    }
    EXPECT_NE(a1->Advances()[0], a2->Advances()[0]);
    EXPECT_NE(a1->speed(), a2->speed());
}

} // namespace

namespace {

// The order of bind and init, as each kind's steps show it (the init of a light needs the light
// the bind hands over; the door's bind fails after its init ran).
TEST_F(TileKindsTest, BindAndInitRunInEachKindsOrder)
{
    // A mask with the editor layer's bit alone. Lights prepared for the editor light that layer
    // and nothing else; lights in the game get the complement, which is all layers but that one.
    const int32_t editorOnly = 1 << worldfiles::PhysicParameters::editorLayerMask;

    {
        SCOPED_TRACE("lights: bind, then init");
        auto point = MakeTile<TileLight>();
        auto spot = MakeTile<TileSpotLight>();
        auto sun = MakeTile<TileDirectionalLight>();
        // The same three tiles are prepared twice, first for the editor and then for the game. The
        // second Init must bind its new record to the light again and turn the mask round.
        for (bool inEditor : { true, false }) {
            point->Init(inEditor);
            spot->Init(inEditor);
            sun->Init(inEditor);
            EXPECT_EQ(std::static_pointer_cast<world::TileLightParameters>(point->tileParameters)->light, point->light);
            EXPECT_EQ(std::static_pointer_cast<world::TileSpotLightParameters>(spot->tileParameters)->light, spot->light);
            EXPECT_EQ(std::static_pointer_cast<world::TileDirectionalLightParameters>(sun->tileParameters)->light, sun->light);
            for (const auto& light : { point->light, spot->light, sun->light }) {
                EXPECT_EQ(light->cullingMask(), inEditor ? editorOnly : ~editorOnly);
                // Cleared so that the second check cannot pass on the mask Init left behind. It
                // has to be set anew by the init that runs as part of reading.
                light->SetCullingMask(0);
            }
            // Each tile reads back its own record. This makes a new parameter object, which knows
            // no light until it is bound, so the bind must come before the init here too.
            point->ReadParameters(point->WriteParameters());
            spot->ReadParameters(spot->WriteParameters());
            sun->ReadParameters(sun->WriteParameters());
            for (const auto& light : { point->light, spot->light, sun->light })
                EXPECT_EQ(light->cullingMask(), inEditor ? editorOnly : ~editorOnly);
        }
    }
    {
        SCOPED_TRACE("warp: bind, then init");
        auto warp = MakeTile<TileWarp>();
        auto cube = warp->cube;
        warp->Init(false);
        EXPECT_EQ(std::static_pointer_cast<world::TileWarpParameters>(warp->tileParameters)->cube, cube);
        // The init of the warp record reshapes the cube and raises it by half a unit. It works on
        // the cube handed over by the bind, so in the opposite order there would be no cube to
        // change.
        EXPECT_EQ(cube->transform()->localScale(), (platform::Vector3 { 1, 1, 1.1f }));
        EXPECT_FLOAT_EQ(cube->transform()->localPosition().y, 0.5f);
    }
    {
        SCOPED_TRACE("decal: bind, then init");
        auto decal = MakeTile<TileDecal>();
        decal->Init(true);
        EXPECT_EQ(std::static_pointer_cast<world::TileDecalParameters>(decal->tileParameters)->decal, decal->decal);
        EXPECT_TRUE(decal->decal->inEditor);
    }
    {
        SCOPED_TRACE("particles and sound: bind (the shared list), then init");
        auto particles = MakeTile<TileParticles>();
        particles->Init(false);
        // The record refers to the static list itself, not to a copy, so all particle records of
        // the process see the same templates. The sound record below is tied to its list in the
        // same way.
        EXPECT_EQ(std::static_pointer_cast<world::TileParticlesParameters>(particles->tileParameters)->ParticlesTemplates, TileParticles::particlesTemplates);
        auto sound = MakeTile<TileAmbientSound>();
        sound->Init(false);
        EXPECT_EQ(std::static_pointer_cast<world::TileAmbientSoundParameters>(sound->tileParameters)->AmbientSoundTemplates,
                  TileAmbientSound::ambientSoundTemplates);
        EXPECT_TRUE(sound->tileParameters->hasDynamicBounds);
    }
    {
        SCOPED_TRACE("spawn: init, then bind");
        auto spawn = MakeTile<TileSpawn>();
        // The component sits on the tile's own object, and it is added before Init because that is
        // when the bind looks for it.
        auto point = spawn->gameObject()->AddComponent<Morvane3D::Spawn>();
        spawn->Init(true);
        EXPECT_EQ(spawn->spawn, point);
        EXPECT_EQ(spawn->GetSpawnParameters()->NameLabel, u"SpawnName");
        EXPECT_EQ(spawn->GetSpawnParameters()->showAtTransform, spawn->transform());
        EXPECT_TRUE(spawn->GetSpawnParameters()->InEditor());
    }
    {
        SCOPED_TRACE("door: init, then bind; a failed TypeInit keeps the new kind and record");
        auto door = MakeTile<TileDoor>();
        // The door component is looked for on the physics part, not on the tile's root. This is
        // what makes a door tile without a physics part fail below.
        auto hinge = door->physicTile->AddComponent<Morvane3D::Door>();
        door->Init(false);
        EXPECT_EQ(door->GetDoorParameters()->door, hinge);
        door->physicTile = nullptr;
        // The order of steps can be read from what is left: kind and record are set first, then
        // the record's init runs, then the bind raises. There is no rollback to the earlier
        // record.
        EXPECT_EQ(Raised([&] { door->Init(true); }), "NullReferenceException");
        EXPECT_EQ(door->tileType, worldfiles::TileType::TILEDOOR);
        ASSERT_NE(door->GetDoorParameters(), nullptr);
        EXPECT_TRUE(door->GetDoorParameters()->InEditor()) << "the init ran before the bind failed";
        // The first Init did bind a door, so a null here shows that the tile holds the new record
        // and not the old one.
        EXPECT_EQ(door->GetDoorParameters()->door, nullptr);
    }
    {
        SCOPED_TRACE("house: composite steps, then bind");
        auto house = MakeTile<TileHouse>();
        auto owner = house->gameObject()->AddComponent<Morvane3D::House>();
        auto doorObject = Child(house->gameObject(), u"door");
        doorObject->transform()->SetPosition({ 3, 0, 4 });
        // The house has one door while the record read below has two, which covers both a door
        // record with a partner and one without.
        owner->doors = lang::MakeRef<lang::List<lang::Ref<Morvane3D::Door>>>();
        owner->doors->Add(doorObject->AddComponent<Morvane3D::Door>());
        house->Init(false);
        EXPECT_EQ(house->house, owner);
        house->ReadParameters(JsonNode::Parse(R"({"0-TileNameParameters": {"Name": "Inn"}, "0-TileDoorParameters": {}, "1-TileDoorParameters": {}})"));
        EXPECT_EQ(house->GetHouseNameParameters()->NameLabel, u"HouseName");
        // Door records and the house's doors are matched by index. Record 0 gets the first door
        // and takes its position, 3, 0, 4, as outPosition; record 1 has no partner, keeps a null
        // door and raises nothing.
        EXPECT_EQ((*house->tileDoorsParameters)[0]->door, owner->doors->Items()[0]);
        EXPECT_EQ((*house->tileDoorsParameters)[0]->outPosition, (platform::Vector3 { 3, 0, 4 }));
        EXPECT_EQ((*house->tileDoorsParameters)[1]->door, nullptr);
    }
}

} // namespace

namespace {

// A T on a second object copied from the T that `set` prepares on a first one.
template <class T>
std::pair<lang::Ref<T>, lang::Ref<T>> CopiedComponent(const std::function<void(T&)>& set)
{
    // The source is filled before the copy is made, since later changes to plain fields would not
    // reach the copy. T must be named by the caller, as it cannot be deduced from a lambda, and
    // the copy comes first in the returned pair.
    auto source = GameObject::Create(u"from")->AddComponent<T>();
    set(*source);
    auto copy = worldfiles::EnumerableExtensions::AddComponent<T>(GameObject::Create(u"to"), source);
    EXPECT_TRUE(copy && copy != source);
    return { copy, source };
}

} // namespace

// Each type copies what it declares itself; what its base declares stays the copy's own.
TEST_F(TileKindsTest, ComponentCopiesTakeTheDeclaredFieldsOnlyAndShareReferences)
{
    // Takes a Tile reference, so the derived kinds below can use it as well. It gives the base
    // fields values that differ from a new component's, which makes it visible whether they were
    // copied.
    auto setTile = [](Tile& t) {
        t.uniqueID = 7;
        t.tileName = u"lamp";
        t.categoryName = u"lights";
        t.tileType = TileType::TILELIGHT;
        t.isBatchedForGraphics = true;
        t.materials = lang::MakeRef<lang::List<lang::Ref<platform::Material>>>();
    };
    {
        auto [copy, source] = CopiedComponent<Tile>(setTile);
        EXPECT_EQ(copy->uniqueID, 7);
        EXPECT_EQ(copy->tileName, u"lamp");
        EXPECT_EQ(copy->categoryName, u"lights");
        EXPECT_EQ(copy->tileType, TileType::TILELIGHT);
        EXPECT_TRUE(copy->isBatchedForGraphics);
        // The list itself is shared, so adding a material through one component shows up in the
        // other. A caller who needs separate lists has to make one for the copy.
        EXPECT_EQ(copy->materials, source->materials);
    }
    {
        auto [copy, source] = CopiedComponent<TileLight>([&](TileLight& t) {
            setTile(t);
            t.light = t.gameObject()->AddComponent<platform::Light>();
            t.gradientGO = GameObject::Create(u"gradient");
        });
        EXPECT_EQ(copy->light, source->light);
        EXPECT_EQ(copy->gradientGO, source->gradientGO);
        // The number, the name and the material list are declared by Tile, so a copied TileLight
        // keeps the values of a new component. Code that copies a derived tile has to carry these
        // over itself.
        EXPECT_EQ(copy->uniqueID, 0);
        EXPECT_EQ(copy->tileName, u"");
        EXPECT_EQ(copy->materials, nullptr);
    }
    {
        auto [copy, source] = CopiedComponent<TileDecal>([&](TileDecal& t) {
            setTile(t);
            t.decal = t.gameObject()->AddComponent<worldfiles::Decal>();
        });
        EXPECT_EQ(copy->decal, source->decal);
        EXPECT_EQ(copy->uniqueID, 0);
    }
    // A remote player's own fields; a non-player avatar declares none of its own.
    auto setPlayer = [](world::UServerPlayer3D& p) {
        // None of these values equals what a new component holds, so a field the copy missed shows
        // up as zero or false.
        p.isVisible = true;
        p.lastAngle = 90;
        p.globalX = 1, p.globalY = 2, p.globalZ = 3;
        p.GlobalZSet = true;
    };
    {
        auto [copy, source] = CopiedComponent<world::UServerPlayer3D>(setPlayer);
        EXPECT_TRUE(copy->isVisible);
        EXPECT_EQ(copy->lastAngle, 90.0f);
        EXPECT_EQ(copy->globalX, 1.0f);
        EXPECT_EQ(copy->globalY, 2.0f);
        EXPECT_EQ(copy->globalZ, 3.0f);
        EXPECT_TRUE(copy->GlobalZSet);
    }
    {
        // UServerNPC3D takes the same setter because it derives from the player class. All the
        // fields set are inherited ones, so the copy keeps zeros although the source is filled.
        auto [copy, source] = CopiedComponent<world::UServerNPC3D>(setPlayer);
        EXPECT_EQ(copy->lastAngle, 0.0f);
        EXPECT_EQ(copy->globalY, 0.0f);
    }
    // A host component.
    {
        auto [copy, source] = CopiedComponent<host::BootScript>([](host::BootScript& b) { b.MemorySize = 4096; });
        EXPECT_EQ(copy->MemorySize, 4096);
    }
}
