// The entries of the seventeen tile kinds (9206-9284, 9448-9459) by index: each kind's
// constructor and type initialisation, the receiver tests (a house is a composite, a spot light
// no point light), the class-wide flags, the fields, the typed record reads, and the failures
// with the report that came, the zero result and the tile unchanged.
#include "tests/tile_class_entries/TileEntriesFixture.h"

#include "baselib/bundles/ResourcesSystem.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleFormat.h"
#include "platform/lights/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "world/cities/CityObjects.h"
#include "platform/render/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "world/tiles/TileKinds.h"
#include "worldfiles/decal/Decal.h"

#include <functional>

namespace tile_entries_tests {
namespace {

using namespace Morvane3D::Tiles;
using platform::GameObject;
using worldfiles::TileType;

// Pastes the given name behind Morvane3DTiles and hands the result to AT, so
// KIND(TileLightConstructor) stands for AT(Morvane3DTilesTileLightConstructor). Entries whose
// names begin otherwise, such as the decal's constructor, go through AT directly.
#define KIND(what) AT(Morvane3DTiles##what)

// Adds to the base fixture what the tile kinds share: a reset of the static members around every
// test, a small content bundle, and two makers that return the handle of a new tile. The tests
// call the entries with handles and look at the same objects from the C++ side through ObjectOf.
class TileSubclassEntriesTest : public TileEntriesTest {
protected:
    void SetUp() override
    {
        // The static members outlive a test, so they are put back before the base fixture starts.
        // A flag left true by an earlier test would make the next type initialisation skip its
        // load.
        ResetClassWideValues();
        TileEntriesTest::SetUp();
    }
    void TearDown() override
    {
        // Runs in the reverse order of SetUp: the base fixture ends first, then the shared
        // collections are let go, so nothing loaded here reaches the next test.
        TileEntriesTest::TearDown();
        ResetClassWideValues();
    }
    // The class-wide flags and collections start every test as a program starts.
    static void ResetClassWideValues()
    {
        // Flags and collections have to be reset together. A flag that says loaded beside a null
        // collection makes the ambient sound's type initialisation fail with a null reference, as
        // AFlagSetByHandBeforeAnyLoad shows.
        baselib::ResourcesSystem::ResetForTests();
        TileAmbientSound::ambientSoundTemplatesLoaded = false;
        TileAmbientSound::ambientSoundTemplates = nullptr;
        TileParticles::particlesTemplatesLoaded = false;
        TileParticles::particlesTemplates = nullptr;
        TileDecal::spritesLoaded = false;
        TileDecal::sprites = nullptr;
        TileDecal::spriteMaterials = nullptr;
        TileBackGround::skyboxesTemplatesLoaded = false;
    }
    // A levels-content bundle holding one scene-object template.
    static void UseLevelsContent()
    {
        // The template is as small as the tests need: a scene object with a single child named
        // core.
        const std::string json = R"({"children": [{"name": "core"}]})";
        std::vector<platform::BundleEntry> entries {
            { "assets/levels/resourcesassetbundle/fx/wind.prefab", "GameObject", -1, std::vector<uint8_t>(json.begin(), json.end()) },
        };
        // The entry list is encoded and then loaded from memory, so the bundle passes through the
        // real format and no file on disk is needed.
        baselib::ResourcesSystem::SetLevelscontentAssetBundle(platform::AssetBundle::LoadFromMemory(platform::BundleFormat::Encode(entries)));
    }
    // A tile of that kind on a scene object of its own.
    template <class Kind>
    static int32_t Placed()
    {
        // Adds the component and nothing more. The type initialisation is left to the test, which
        // can then tell a tile still at TILE with a null record from one that was initialised.
        return Hold(GameObject::Create(u"tile")->AddComponent<Kind>());
    }
    // The same with the scene parts its binding takes: a light, a physics object, a cube.
    template <class Kind>
    static int32_t Dressed()
    {
        auto object = GameObject::Create(u"tile");
        auto tile = object->AddComponent<Kind>();
        // The requires test asks at compile time whether Kind has a member of this name. In a
        // template the branch not taken is not instantiated, so kinds without a light still
        // compile and one maker serves them all.
        if constexpr (requires { tile->light; })
            tile->light = object->AddComponent<platform::Light>();
        // The cube gets a scene object of its own, because the warp's type initialisation destroys
        // it and the tile's object must survive that.
        if constexpr (requires { tile->cube; })
            tile->cube = GameObject::Create(u"cube");
        // Not guarded like the two above, so a kind used with Dressed must have this member.
        tile->physicTile = GameObject::Create(u"physics");
        return Hold(tile);
    }
};

// Calls each constructor entry twice and checks through the returned handles that the tiles are
// separate objects of the exact class, still without kind, record or scene object.
TEST_F(TileSubclassEntriesTest, ConstructorsMakeAFreshTileOnNoSceneObject)
{
    struct Case {
        const char* what;
        int32_t (*make)();
        // Held by reference because the loop compares addresses: the type information of a class
        // is treated as one object, and equal addresses mean the exact class.
        const lang::TypeInfo& type;
    };
    const Case cases[] = {
        { "TileAmbientLight", KIND(TileAmbientLightConstructor), TileAmbientLight::StaticType() },
        { "TileAmbientSound", KIND(TileAmbientSoundConstructor), TileAmbientSound::StaticType() },
        { "TileBackGround", KIND(TileBackGroundConstructor), TileBackGround::StaticType() },
        { "TileCamera", KIND(TileCameraConstructor), TileCamera::StaticType() },
        { "TileComposite", KIND(TileCompositeConstructor), TileComposite::StaticType() },
        { "TileDecal", KIND(TileDecalConstructor), TileDecal::StaticType() },
        { "TileDirectionalLight", KIND(TileDirectionalLightConstructor), TileDirectionalLight::StaticType() },
        { "TileDoor", KIND(TileDoorConstructor), TileDoor::StaticType() },
        { "TileFlower", KIND(TileFlowerConstructor), TileFlower::StaticType() },
        { "TileLight", KIND(TileLightConstructor), TileLight::StaticType() },
        { "TileParticles", KIND(TileParticlesConstructor), TileParticles::StaticType() },
        { "TileSpawn", KIND(TileSpawnConstructor), TileSpawn::StaticType() },
        { "TileSpotLight", KIND(TileSpotLightConstructor), TileSpotLight::StaticType() },
        { "TileTestSpawn", KIND(TileTestSpawnConstructor), TileTestSpawn::StaticType() },
        { "TileTree", KIND(TileTreeConstructor), TileTree::StaticType() },
        { "TileWarp", KIND(TileWarpConstructor), TileWarp::StaticType() },
        { "TileHouse", KIND(TileHouseConstructor), TileHouse::StaticType() },
    };
    for (const auto& c : cases) {
        // Two calls in a row must give different handles, which shows that the entry makes a new
        // tile and does not hand out a shared one.
        const int32_t a = c.make();
        const int32_t b = c.make();
        ASSERT_NE(a, 0) << c.what;
        EXPECT_NE(a, b) << c.what;
        auto tile = ObjectOf<Tile>(a);
        // Stops the test here, since the lines below dereference the tile.
        ASSERT_NE(tile, nullptr) << c.what;
        // A cast would also accept a subclass, for example a house where a composite is expected.
        // Comparing the type's address does not.
        EXPECT_EQ(&tile->GetType(), &c.type) << c.what;
        // Even a TileDoor starts as TILE. The kind is set by the type initialisation, so code that
        // reads tileType before it sees the general value.
        EXPECT_EQ(tile->tileType, TileType::TILE) << c.what;
        EXPECT_EQ(tile->tileParameters, nullptr) << c.what;
        EXPECT_EQ(tile->gameObject(), nullptr) << c.what;
    }
    // The house has defaults beyond those of the other tiles: it fades to an alpha of 0.5 and
    // takes 0.2 seconds. The fade test at the end counts its steps by these two numbers.
    auto house = ObjectOf<TileHouse>(KIND(TileHouseConstructor)());
    EXPECT_EQ(house->finalAlpha, 0.5f);
    EXPECT_EQ(house->FadeTransparencyDuration(), 0.2f);
    EXPECT_TRUE(Reports().empty());
}

// Each kind's type initialisation through its own entry, on a tile of a scene object, with the
// kind and the record class it leaves.
TEST_F(TileSubclassEntriesTest, TypeInitGivesEachKindItsKindAndRecord)
{
    // One row is one run: the entry, a tile made while the table is built, and the kind and record
    // class expected afterwards. Since the tiles exist before the loop starts, no row can see a
    // half-built table.
    struct Case {
        const char* what;
        void (*typeInit)(int32_t, int32_t);
        int32_t tile;
        TileType kind;
        const lang::TypeInfo& record;
    };
    using namespace world;
    // Ambient sound, particles and decal have no row here because their type initialisation also
    // loads shared collections; AFlagSetBackMakesTheNextTypeInitialisationLoadAgain runs them. The
    // spot light's row expects TILELIGHT, the same kind as the point light's, so only the record
    // class tells the two apart. Composite, flower, test spawn, tree and house take the plain
    // TileParameters.
    const Case cases[] = {
        { "TileAmbientLight", KIND(TileAmbientLightMethodTypeInit_inEditorSystemSystem_Boolean), Placed<TileAmbientLight>(),
            TileType::TILEAMBIENTLIGHT, TileAmbientLightParameters::StaticType() },
        { "TileBackGround", KIND(TileBackGroundMethodTypeInit_inEditorSystemSystem_Boolean), Placed<TileBackGround>(),
            TileType::TILEBACKGROUND, TileBackGroundParameters::StaticType() },
        { "TileCamera", KIND(TileCameraMethodTypeInit_inEditorSystemSystem_Boolean), Placed<TileCamera>(), TileType::TILECAMERA,
            TileCameraParameters::StaticType() },
        { "TileComposite", KIND(TileCompositeMethodTypeInit_inEditorSystemSystem_Boolean), Placed<TileComposite>(),
            TileType::TILECOMPOSITE, TileParameters::StaticType() },
        { "TileDirectionalLight", KIND(TileDirectionalLightMethodTypeInit_inEditorSystemSystem_Boolean), Dressed<TileDirectionalLight>(),
            TileType::TILEDIRECTIONALLIGHT, TileDirectionalLightParameters::StaticType() },
        { "TileDoor", KIND(TileDoorMethodTypeInit_inEditorSystemSystem_Boolean), Dressed<TileDoor>(), TileType::TILEDOOR,
            TileDoorParameters::StaticType() },
        { "TileFlower", KIND(TileFlowerMethodTypeInit_inEditorSystemSystem_Boolean), Placed<TileFlower>(), TileType::TILEFLOWER,
            TileParameters::StaticType() },
        { "TileLight", KIND(TileLightMethodTypeInit_inEditorSystemSystem_Boolean), Dressed<TileLight>(), TileType::TILELIGHT,
            TileLightParameters::StaticType() },
        { "TileSpawn", KIND(TileSpawnMethodTypeInit_inEditorSystemSystem_Boolean), Placed<TileSpawn>(), TileType::TILESPAWN,
            TileNameParameters::StaticType() },
        { "TileSpotLight", KIND(TileSpotLightMethodTypeInit_inEditorSystemSystem_Boolean), Dressed<TileSpotLight>(), TileType::TILELIGHT,
            TileSpotLightParameters::StaticType() },
        { "TileTestSpawn", KIND(TileTestSpawnMethodTypeInit_inEditorSystemSystem_Boolean), Placed<TileTestSpawn>(),
            TileType::TILETESTSPAWN, TileParameters::StaticType() },
        { "TileTree", KIND(TileTreeMethodTypeInit_inEditorSystemSystem_Boolean), Placed<TileTree>(), TileType::TILETREE,
            TileParameters::StaticType() },
        { "TileWarp", KIND(TileWarpMethodTypeInit_inEditorSystemSystem_Boolean), Dressed<TileWarp>(), TileType::TILEWARP,
            TileWarpParameters::StaticType() },
        // The composite's entry runs the house's own type initialisation on a house.
        { "TileHouse by the composite's entry", KIND(TileCompositeMethodTypeInit_inEditorSystemSystem_Boolean), Placed<TileHouse>(),
            TileType::TILEHOUSE, TileParameters::StaticType() },
        { "TileHouse", KIND(TileHouseMethodTypeInit_inEditorSystemSystem_Boolean), Placed<TileHouse>(), TileType::TILEHOUSE,
            TileParameters::StaticType() },
    };
    for (const auto& c : cases) {
        // The second argument is the inEditor flag. It is passed as 1 so that InEditor() below
        // shows it arrived; a 0 could not be told from a flag that was never set.
        c.typeInit(c.tile, 1);
        // Compared with an empty list instead of asking empty(), so that a failing row prints the
        // reports that came. Taking them also leaves none behind for the next row.
        EXPECT_EQ(TakeReports(), std::vector<std::string> {}) << c.what;
        auto tile = ObjectOf<Tile>(c.tile);
        EXPECT_EQ(tile->tileType, c.kind) << c.what;
        ASSERT_NE(tile->tileParameters, nullptr) << c.what;
        // The address comparison again demands the exact class. A plain TileParameters in place of
        // a TileDoorParameters would fail here although it is a valid record for the field.
        EXPECT_EQ(&tile->tileParameters->GetType(), &c.record) << c.what;
        EXPECT_TRUE(tile->InEditor()) << c.what;
    }
}

// The test spawn gets a record, but the inEditor flag given to the tile does not reach it.
TEST_F(TileSubclassEntriesTest, TheTestSpawnsRecordIsNotInitialised)
{
    const int32_t tile = Placed<TileTestSpawn>();
    // Called with 1, so the false read from the record below differs from what the tile was told
    // and cannot be a passed-on value.
    KIND(TileTestSpawnMethodTypeInit_inEditorSystemSystem_Boolean)(tile, 1);
    auto record = ObjectOf<Tile>(tile)->tileParameters;
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->InEditor());
    EXPECT_TRUE(Reports().empty());
}

// Point light and spot light share the kind TILELIGHT and both have a light and a glow, yet they
// are separate classes. The point light's entries must therefore refuse a spot light, while the
// spot light's own entries accept the same handle.
TEST_F(TileSubclassEntriesTest, ASpotLightIsNoPointLight)
{
    const int32_t spot = Dressed<TileSpotLight>();
    auto tile = ObjectOf<Tile>(spot);
    // Dressed has already given the tile a light. It is kept so that the refused setter can be
    // shown to have left it in place.
    const auto ownLight = ObjectOf<TileSpotLight>(spot)->light;
    const int32_t light = Hold(GameObject::Create(u"lamp")->AddComponent<platform::Light>());
    // The entries differ in signature, so each is wrapped in a call that returns int64_t. Wrappers
    // of void entries return 0 themselves.
    struct Case {
        const char* what;
        std::function<int64_t()> call;
    };
    const Case cases[] = {
        { "TypeInit", [&] { KIND(TileLightMethodTypeInit_inEditorSystemSystem_Boolean)(spot, 1); return int64_t(0); } },
        { "bind", [&] { KIND(TileLightMethodBindTileLightParameters)(spot); return int64_t(0); } },
        { "light get", [&] { return int64_t(KIND(TileLightFieldGet_Light)(spot)); } },
        { "light set", [&] { KIND(TileLightFieldSet_Light)(spot, light); return int64_t(0); } },
        { "glow set", [&] { KIND(TileLightFieldSet_GradientGO)(spot, 0); return int64_t(0); } },
    };
    // Clears what the set-up may have left, so that the reports taken in the loop belong to the
    // calls made there.
    Forget();
    for (const auto& c : cases) {
        // The zero says something about the entry only in the light get row; for the void entries
        // it comes from the wrapper, and the report and the unchanged tile are the real checks.
        EXPECT_EQ(c.call(), 0) << c.what;
        EXPECT_EQ(TakeReports(), std::vector<std::string> { kInvalidCast }) << c.what;
        // A kind still at TILE shows that the receiver is tested before the type initialisation
        // writes anything.
        EXPECT_EQ(tile->tileType, TileType::TILE) << c.what;
        EXPECT_EQ(tile->tileParameters, nullptr) << c.what;
        EXPECT_EQ(ObjectOf<TileSpotLight>(spot)->light, ownLight) << c.what;
    }
    // The same handle through the spot light's own entry works, so the refusals above came from
    // the class asked for and not from the tile.
    KIND(TileSpotLightMethodTypeInit_inEditorSystemSystem_Boolean)(spot, 0);
    EXPECT_EQ(tile->tileType, TileType::TILELIGHT);
    KIND(TileSpotLightFieldSet_Light)(spot, light);
    EXPECT_EQ(KIND(TileSpotLightFieldGet_Light)(spot), light);
    EXPECT_TRUE(TakeReports().empty());
}

// Works on a house through the composite's entries, then on a composite through the house's. The
// relation holds in the first direction only.
TEST_F(TileSubclassEntriesTest, AHouseIsAComposite)
{
    auto object = GameObject::Create(u"house");
    auto house = object->AddComponent<TileHouse>();
    const int32_t tile = Hold(house);
    // The receiver test lets the house through, and the call then reaches the house's own
    // override: the kind becomes TILEHOUSE and not TILECOMPOSITE.
    KIND(TileCompositeMethodTypeInit_inEditorSystemSystem_Boolean)(tile, 0);
    EXPECT_EQ(house->tileType, TileType::TILEHOUSE);
    // Record and name list are kept by reference, so the checks after the bind compare identity: a
    // new record with equal content would be noticed.
    auto record = house->tileParameters;
    auto names = house->tilesNameParameters;
    // The composite's binding, which does nothing, not the house's.
    KIND(TileCompositeMethodBindTilesParameters)(tile);
    EXPECT_EQ(house->tileType, TileType::TILEHOUSE);
    EXPECT_EQ(house->tileParameters, record);
    EXPECT_EQ(house->tilesNameParameters, names);
    // A composite is no house.
    const int32_t composite = Placed<TileComposite>();
    Forget();
    KIND(TileHouseMethodBindTilesParameters)(composite);
    // A failed read of a float field gives 0.0, which is also a possible alpha. Only the report
    // tells the two apart, which is why two reports are expected below, one for the bind and one
    // for this read.
    EXPECT_EQ(KIND(TileHouseFieldGet_FinalAlpha)(composite), 0.0f);
    EXPECT_EQ(TakeReports(), (std::vector<std::string> { kInvalidCast, kInvalidCast }));
}

// The flags are static members, so their entries take no tile handle, as the function pointer
// types in the table show.
TEST_F(TileSubclassEntriesTest, ClassWideFlagsTakeNoReceiverAndCannotFail)
{
    struct Case {
        const char* what;
        int32_t (*get)();
        void (*set)(int32_t);
        // Points at the static member itself, so that a written value is checked in the class and
        // not just through the getter.
        bool* flag;
    };
    const Case cases[] = {
        { "ambientSoundTemplatesLoaded", KIND(TileAmbientSoundFieldGet_AmbientSoundTemplatesLoaded),
            KIND(TileAmbientSoundFieldSet_AmbientSoundTemplatesLoaded), &TileAmbientSound::ambientSoundTemplatesLoaded },
        { "skyboxesTemplatesLoaded", KIND(TileBackGroundFieldGet_SkyboxesTemplatesLoaded), KIND(TileBackGroundFieldSet_SkyboxesTemplatesLoaded),
            &TileBackGround::skyboxesTemplatesLoaded },
        { "spritesLoaded", KIND(TileDecalFieldGet_SpritesLoaded), KIND(TileDecalFieldSet_SpritesLoaded), &TileDecal::spritesLoaded },
        { "particlesTemplatesLoaded", KIND(TileParticlesFieldGet_ParticlesTemplatesLoaded),
            KIND(TileParticlesFieldSet_ParticlesTemplatesLoaded), &TileParticles::particlesTemplatesLoaded },
    };
    for (const auto& c : cases) {
        // Relies on the reset in SetUp; without it the result would depend on which test ran
        // before.
        EXPECT_EQ(c.get(), 0) << c.what << " at start";
        // Any non-zero number counts as true and is read back as 1: 7 gives 1 here, and -1 gives 1
        // below. The number itself is not kept.
        c.set(7);
        EXPECT_EQ(c.get(), 1) << c.what;
        EXPECT_TRUE(*c.flag) << c.what;
        c.set(0);
        EXPECT_EQ(c.get(), 0) << c.what;
        // Ends the round with the flag true, which is why the skybox flag is set to false by hand
        // before the check after the loop.
        c.set(-1);
        EXPECT_EQ(c.get(), 1) << c.what;
    }
    // A background's type initialisation leaves its flag alone.
    TileBackGround::skyboxesTemplatesLoaded = false;
    KIND(TileBackGroundMethodTypeInit_inEditorSystemSystem_Boolean)(Placed<TileBackGround>(), 0);
    EXPECT_EQ(KIND(TileBackGroundFieldGet_SkyboxesTemplatesLoaded)(), 0);
    EXPECT_TRUE(Reports().empty());
}

// Takes every object field in the table through the same round: empty at first, written, read
// back, emptied with handle 0. The house's number and flag follow on their own, since their types
// do not fit the table.
TEST_F(TileSubclassEntriesTest, FieldsAreReadBackAsWritten)
{
    // These makers create a new object at every call, so no two rows share a value and a setter
    // that wrote to another row's object would not pass unnoticed.
    auto scene = [] { return Hold(GameObject::Create(u"part")); };
    auto transform = [] { return Hold(GameObject::Create(u"place")->transform()); };
    auto light = [] { return Hold(GameObject::Create(u"lamp")->AddComponent<platform::Light>()); };
    struct Case {
        const char* what;
        int32_t tile;
        void (*set)(int32_t, int32_t);
        int32_t (*get)(int32_t);
        int32_t value;
    };
    const Case cases[] = {
        { "ambientSoundTransform", Placed<TileAmbientSound>(), KIND(TileAmbientSoundFieldSet_AmbientSoundTransform),
            KIND(TileAmbientSoundFieldGet_AmbientSoundTransform), transform() },
        { "decal", Placed<TileDecal>(), KIND(TileDecalFieldSet_Decal), KIND(TileDecalFieldGet_Decal),
            AT(TestNameSpaceDecalConstructor)() },
        { "dummyMeshRenderer", Placed<TileDecal>(), KIND(TileDecalFieldSet_DummyMeshRenderer), KIND(TileDecalFieldGet_DummyMeshRenderer),
            Hold(GameObject::Create(u"r")->AddComponent<platform::MeshRenderer>()) },
        { "directional light", Placed<TileDirectionalLight>(), KIND(TileDirectionalLightFieldSet_Light),
            KIND(TileDirectionalLightFieldGet_Light), light() },
        { "flower", Placed<TileFlower>(), KIND(TileFlowerFieldSet_Flower), KIND(TileFlowerFieldGet_Flower), scene() },
        { "point light", Placed<TileLight>(), KIND(TileLightFieldSet_Light), KIND(TileLightFieldGet_Light), light() },
        { "point light glow", Placed<TileLight>(), KIND(TileLightFieldSet_GradientGO), KIND(TileLightFieldGet_GradientGO), scene() },
        { "particleTransform", Placed<TileParticles>(), KIND(TileParticlesFieldSet_ParticleTransform),
            KIND(TileParticlesFieldGet_ParticleTransform), transform() },
        { "spot light", Placed<TileSpotLight>(), KIND(TileSpotLightFieldSet_Light), KIND(TileSpotLightFieldGet_Light), light() },
        { "spot light glow", Placed<TileSpotLight>(), KIND(TileSpotLightFieldSet_GradientGO), KIND(TileSpotLightFieldGet_GradientGO),
            scene() },
        { "bole", Placed<TileTree>(), KIND(TileTreeFieldSet_Bole), KIND(TileTreeFieldGet_Bole), scene() },
        { "leaves", Placed<TileTree>(), KIND(TileTreeFieldSet_Leaves), KIND(TileTreeFieldGet_Leaves), scene() },
        { "cube", Placed<TileWarp>(), KIND(TileWarpFieldSet_Cube), KIND(TileWarpFieldGet_Cube), scene() },
        { "transparencyCollider", Placed<TileHouse>(), KIND(TileHouseFieldSet_TransparencyCollider),
            KIND(TileHouseFieldGet_TransparencyCollider), Hold(GameObject::Create(u"c")->AddComponent<platform::MeshCollider>()) },
    };
    for (const auto& c : cases) {
        // An empty field reads as 0 without a report; the check for reports at the end of the test
        // covers these reads too.
        EXPECT_EQ(c.get(c.tile), 0) << c.what;
        c.set(c.tile, c.value);
        // Compares handles, not objects: reading a field whose object already has a handle must
        // give that same handle back.
        EXPECT_EQ(c.get(c.tile), c.value) << c.what;
        c.set(c.tile, 0);
        EXPECT_EQ(c.get(c.tile), 0) << c.what << ": handle 0 stores none";
    }
    // A house on no scene object is enough here, because alpha and flag are plain members.
    const int32_t house = KIND(TileHouseConstructor)();
    EXPECT_EQ(KIND(TileHouseFieldGet_FinalAlpha)(house), 0.5f);
    KIND(TileHouseFieldSet_FinalAlpha)(house, 0.25f);
    // 0.25 and 0.5 are exact in binary, so plain equality is right for these floats.
    EXPECT_EQ(KIND(TileHouseFieldGet_FinalAlpha)(house), 0.25f);
    EXPECT_EQ(KIND(TileHouseFieldGet_InTransparency)(house), 0);
    // A flag field of a tile behaves like the class-wide ones: 3 is stored as true and read as 1.
    KIND(TileHouseFieldSet_InTransparency)(house, 3);
    EXPECT_EQ(KIND(TileHouseFieldGet_InTransparency)(house), 1);
    EXPECT_TRUE(Reports().empty());
}

// The tile holds its record by the base class, while these entries return it as the kind's own
// class. Three states are tried in turn: no record, the right class, and a plain record.
TEST_F(TileSubclassEntriesTest, TypedRecordReads)
{
    struct Case {
        const char* what;
        int32_t tile;
        int32_t (*read)(int32_t);
        // Makes a record of the class that the read expects. The door's is made by an entry named
        // after the house, and the spawn's is the general name record.
        int32_t (*ownRecord)();
    };
    const Case cases[] = {
        { "background", Placed<TileBackGround>(), KIND(TileBackGroundMethodGetBackGroundParameters),
            KIND(TileBackGround_TileBackGroundParametersConstructor) },
        { "camera", Placed<TileCamera>(), KIND(TileCameraMethodGetTileCameraParameters), KIND(TileCamera_TileCameraParametersConstructor) },
        { "door", Placed<TileDoor>(), KIND(TileDoorMethodGetDoorParameters), KIND(TileHouse_TileDoorParametersConstructor) },
        { "spawn", Placed<TileSpawn>(), KIND(TileSpawnMethodGetSpawnParameters), KIND(TileNameParametersConstructor) },
    };
    for (const auto& c : cases) {
        // No record: 0 without a failure.
        EXPECT_EQ(c.read(c.tile), 0) << c.what;
        // Also empties the reports, so that the single invalid cast expected further down is the
        // only one counted.
        EXPECT_TRUE(TakeReports().empty()) << c.what;
        const int32_t own = c.ownRecord();
        // The base tile's setter takes any TileParameters, which is what lets a record of the
        // wrong class into the tile below.
        AT(Morvane3DTilesTileFieldSet_TileParameters)(c.tile, own);
        EXPECT_EQ(c.read(c.tile), own) << c.what;
        // A record of another class, set through the tile entries: an invalid cast.
        const int32_t plain = AT(Morvane3DTilesTileParametersConstructor)();
        AT(Morvane3DTilesTileFieldSet_TileParameters)(c.tile, plain);
        // The same 0 as for a tile without a record. A caller that has to tell the two cases apart
        // needs the report.
        EXPECT_EQ(c.read(c.tile), 0) << c.what;
        EXPECT_EQ(TakeReports(), std::vector<std::string> { kInvalidCast }) << c.what;
        // The failed read does not clear the field: the plain record is still there under its
        // handle.
        EXPECT_EQ(AT(Morvane3DTilesTileFieldGet_TileParameters)(c.tile), plain) << c.what;
    }
    // A spawn made by its constructor has no record.
    EXPECT_EQ(KIND(TileSpawnMethodGetSpawnParameters)(KIND(TileSpawnConstructor)()), 0);
    EXPECT_TRUE(TakeReports().empty());
}

// The entry returns the first element of tilesNameParameters, so it can fail in two ways: no list
// gives a null reference, an empty list an argument out of range.
TEST_F(TileSubclassEntriesTest, HouseNameRecordNeedsAFilledList)
{
    auto house = GameObject::Create(u"house")->AddComponent<TileHouse>();
    const int32_t tile = Hold(house);
    Forget();
    // Before the type initialisation the list itself is null.
    EXPECT_EQ(KIND(TileHouseMethodGetHouseNameParameters)(tile), 0);
    EXPECT_EQ(TakeReports(), std::vector<std::string> { kNullReference });
    KIND(TileHouseMethodTypeInit_inEditorSystemSystem_Boolean)(tile, 0);
    // The type initialisation has created the list. It is emptied here to reach the second
    // failure, whatever the initialisation put into it.
    house->tilesNameParameters->Clear();
    Forget();
    EXPECT_EQ(KIND(TileHouseMethodGetHouseNameParameters)(tile), 0);
    EXPECT_EQ(TakeReports(), std::vector<std::string> { kArgumentOutOfRange });
    // Two records are added and the first is expected back, which shows that the entry takes index
    // 0 and not the last one added.
    auto first = lang::MakeRef<world::TileNameParameters>();
    house->tilesNameParameters->Add(first);
    house->tilesNameParameters->Add(lang::MakeRef<world::TileNameParameters>());
    EXPECT_EQ(ObjectOf<world::TileNameParameters>(KIND(TileHouseMethodGetHouseNameParameters)(tile)), first);
    EXPECT_TRUE(TakeReports().empty());
}

// Calls the entries with wrong receivers and wrong values, and checks after every call that
// exactly one report of the right kind came and that the two tiles held here are as before.
TEST_F(TileSubclassEntriesTest, FailuresReportTheirKindReturnZeroAndChangeNothing)
{
    auto decalTile = GameObject::Create(u"decal tile")->AddComponent<TileDecal>();
    const int32_t tile = Hold(decalTile);
    auto decal = lang::MakeRef<worldfiles::Decal>();
    // Written straight into the field, not through the entry under test, so that a refused setter
    // has something it could wrongly overwrite.
    decalTile->decal = decal;
    // The scene object and the text are live objects with valid handles. They fail for their class
    // alone, unlike handle 0, which stands for no object.
    const int32_t scene = Hold(GameObject::Create(u"scene"));
    const int32_t text = NewString("text");
    const int32_t flower = Placed<TileFlower>();
    // Holds for both tiles used in the table and is evaluated anew after each row, so a row that
    // wrote something is named by its own message.
    auto unchanged = [&] {
        return decalTile->decal == decal && decalTile->dummyMeshRenderer == nullptr && decalTile->tileType == TileType::TILE
            && decalTile->tileParameters == nullptr && ObjectOf<TileFlower>(flower)->flower == nullptr;
    };
    struct Case {
        const char* what;
        std::function<int64_t()> call;
        // The one report expected. Where value and receiver are both wrong it also fixes which is
        // tested first: a text given with receiver 0 must report the cast, not the null reference.
        const char* report;
    };
    const Case cases[] = {
        { "decal set with a scene object", [&] { KIND(TileDecalFieldSet_Decal)(tile, scene); return int64_t(0); }, kInvalidCast },
        { "renderer set with a text", [&] { KIND(TileDecalFieldSet_DummyMeshRenderer)(tile, text); return int64_t(0); }, kInvalidCast },
        { "decal get with receiver 0", [&] { return int64_t(KIND(TileDecalFieldGet_Decal)(0)); }, kNullReference },
        { "TypeInit with receiver 0", [&] { KIND(TileDecalMethodTypeInit_inEditorSystemSystem_Boolean)(0, 1); return int64_t(0); },
            kNullReference },
        { "bind with receiver 0, though it does nothing", [&] { KIND(TileAmbientLightMethodBindTileLightParameters)(0); return int64_t(0); },
            kNullReference },
        { "composite bind with receiver 0", [&] { KIND(TileCompositeMethodBindTilesParameters)(0); return int64_t(0); }, kNullReference },
        { "camera bind on a decal tile", [&] { KIND(TileCameraMethodBindTileLightParameters)(tile); return int64_t(0); }, kInvalidCast },
        { "TypeInit of another kind", [&] { KIND(TileWarpMethodTypeInit_inEditorSystemSystem_Boolean)(tile, 1); return int64_t(0); },
            kInvalidCast },
        { "TypeInit on a scene object", [&] { KIND(TileDecalMethodTypeInit_inEditorSystemSystem_Boolean)(scene, 1); return int64_t(0); },
            kInvalidCast },
        { "flower get on a decal tile", [&] { return int64_t(KIND(TileFlowerFieldGet_Flower)(tile)); }, kInvalidCast },
        // The value is tested before the receiver, even with receiver 0.
        { "flower set with a text and receiver 0", [&] { KIND(TileFlowerFieldSet_Flower)(0, text); return int64_t(0); }, kInvalidCast },
        { "flower set with a text on a decal tile", [&] { KIND(TileFlowerFieldSet_Flower)(tile, text); return int64_t(0); }, kInvalidCast },
        { "flower set on receiver 0", [&] { KIND(TileFlowerFieldSet_Flower)(0, scene); return int64_t(0); }, kNullReference },
        { "house alpha on a flower", [&] { KIND(TileHouseFieldSet_FinalAlpha)(flower, 0.1f); return int64_t(0); }, kInvalidCast },
        { "house collider set with a scene object", [&] {
              // The house is made inside the call and has the right class, so the invalid cast can
              // come only from the value, a scene object where a collider is wanted.
              KIND(TileHouseFieldSet_TransparencyCollider)(Placed<TileHouse>(), scene);
              return int64_t(0); }, kInvalidCast },
    };
    Forget();
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), 0) << c.what;
        // The list must match as a whole, so a second report from the same call would fail the row
        // as well.
        EXPECT_EQ(TakeReports(), std::vector<std::string> { c.report }) << c.what;
        EXPECT_TRUE(unchanged()) << c.what;
    }
    // Handle 0 stores none.
    KIND(TileDecalFieldSet_Decal)(tile, 0);
    // Clearing with 0 is a valid write and no failure, although the decal tile held a decal until
    // now.
    EXPECT_EQ(KIND(TileDecalFieldGet_Decal)(tile), 0);
    EXPECT_TRUE(TakeReports().empty());
}

// The class-wide flags steer the one-time loads of the shared collections.
TEST_F(TileSubclassEntriesTest, AFlagSetBackMakesTheNextTypeInitialisationLoadAgain)
{
    // The shared collections are loaded during the type initialisation, so the content has to be
    // in place before the first one runs.
    UseLevelsContent();
    struct Case {
        const char* what;
        int32_t (*get)();
        void (*set)(int32_t);
        void (*typeInit)(int32_t, int32_t);
        // A maker and not a handle, because each of the three type initialisations in a round
        // needs a tile that has not been initialised yet.
        std::function<int32_t()> tile;
        // Gives the address of the shared collection. The three collections differ in type, and as
        // const void* they fit one column and can be compared for identity.
        std::function<const void*()> shared;
    };
    const Case cases[] = {
        { "ambient sound", KIND(TileAmbientSoundFieldGet_AmbientSoundTemplatesLoaded), KIND(TileAmbientSoundFieldSet_AmbientSoundTemplatesLoaded),
            KIND(TileAmbientSoundMethodTypeInit_inEditorSystemSystem_Boolean), [] { return Placed<TileAmbientSound>(); },
            [] { return static_cast<const void*>(TileAmbientSound::ambientSoundTemplates.get()); } },
        { "particles", KIND(TileParticlesFieldGet_ParticlesTemplatesLoaded), KIND(TileParticlesFieldSet_ParticlesTemplatesLoaded),
            KIND(TileParticlesMethodTypeInit_inEditorSystemSystem_Boolean), [] { return Placed<TileParticles>(); },
            [] { return static_cast<const void*>(TileParticles::particlesTemplates.get()); } },
        { "decal", KIND(TileDecalFieldGet_SpritesLoaded), KIND(TileDecalFieldSet_SpritesLoaded), KIND(TileDecalMethodTypeInit_inEditorSystemSystem_Boolean),
            [] {
                // Placed would leave the decal field empty, so this row builds its tile by hand
                // and gives it a decal on a scene object of its own.
                auto go = GameObject::Create(u"decal tile");
                auto tile = go->AddComponent<TileDecal>();
                tile->decal = GameObject::Create(u"decal")->AddComponent<worldfiles::Decal>();
                return Hold(tile);
            },
            [] { return static_cast<const void*>(TileDecal::sprites.get()); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.get(), 0);
        const int32_t first = c.tile();
        // With the flag at 0 this call loads the collection and sets the flag, which the checks
        // below read back.
        c.typeInit(first, 0);
        EXPECT_TRUE(TakeReports().empty());
        EXPECT_EQ(c.get(), 1);
        const void* loaded = c.shared();
        // The comparisons that follow mean nothing if no collection was loaded, so the test stops
        // here in that case.
        ASSERT_NE(loaded, nullptr);
        // Set, the next tile reuses the collection.
        c.typeInit(c.tile(), 0);
        // The same address as before: the flag alone decided that no load was needed.
        EXPECT_EQ(c.shared(), loaded);
        // Set back, the next tile loads it again.
        c.set(0);
        c.typeInit(c.tile(), 0);
        EXPECT_TRUE(TakeReports().empty());
        // A different address shows that a new collection replaced the old one; the flag is true
        // again afterwards, so the load happens once per reset.
        EXPECT_NE(c.shared(), loaded);
        EXPECT_EQ(c.get(), 1);
    }
}

// Set by hand before anything was loaded: the type initialisation meets no collection and fails
// as a null reference, after the tile took its kind and its new record.
TEST_F(TileSubclassEntriesTest, AFlagSetByHandBeforeAnyLoad)
{
    // Brings about the state that the loads never leave behind: the flag says loaded while the
    // collection is still null from the reset in SetUp.
    KIND(TileAmbientSoundFieldSet_AmbientSoundTemplatesLoaded)(1);
    const int32_t tile = Placed<TileAmbientSound>();
    Forget();
    KIND(TileAmbientSoundMethodTypeInit_inEditorSystemSystem_Boolean)(tile, 0);
    EXPECT_EQ(TakeReports(), std::vector<std::string> { kNullReference });
    auto sound = ObjectOf<TileAmbientSound>(tile);
    // Kind and record are set before the collection is used and are not rolled back. After this
    // failure the tile is partly initialised, unlike after a refused receiver, which leaves it
    // untouched.
    EXPECT_EQ(sound->tileType, TileType::TILEAMBIENTSOUND);
    ASSERT_NE(sound->tileParameters, nullptr);
    EXPECT_EQ(&sound->tileParameters->GetType(), &world::TileAmbientSoundParameters::StaticType());
}

// Calls the bind entries separately from the type initialisation, on tiles that already have a
// record, and then follows the warp's cube through its destruction.
TEST_F(TileSubclassEntriesTest, BindingsRunAloneOnTheTileInPlace)
{
    // The spawn's record learns its label and place.
    auto spawnObject = GameObject::Create(u"spawn");
    const int32_t spawn = Hold(spawnObject->AddComponent<TileSpawn>());
    // The type initialisation already runs the binding, so label and place are there before the
    // bind entry is called for the first time.
    KIND(TileSpawnMethodTypeInit_inEditorSystemSystem_Boolean)(spawn, 0);
    auto named = ObjectOf<world::TileNameParameters>(KIND(TileSpawnMethodGetSpawnParameters)(spawn));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->NameLabel, u"SpawnName");
    EXPECT_EQ(named->showAtTransform, spawnObject->transform());
    // Overwritten so that the label can only come back through the bind called next; otherwise the
    // value left by the type initialisation would hide a bind that did nothing.
    named->NameLabel = u"changed";
    KIND(TileSpawnMethodBindTilesParameters)(spawn);
    EXPECT_EQ(named->NameLabel, u"SpawnName");

    // A point light's record refers to a new light after the bind, without its Init.
    const int32_t lamp = Dressed<TileLight>();
    KIND(TileLightMethodTypeInit_inEditorSystemSystem_Boolean)(lamp, 0);
    // The tile holds the record by its base class, so it is cast to reach the light it refers to.
    auto lampRecord = lang::cast<world::TileLightParameters>(ObjectOf<Tile>(lamp)->tileParameters);
    auto newLight = GameObject::Create(u"bulb")->AddComponent<platform::Light>();
    KIND(TileLightFieldSet_Light)(lamp, Hold(newLight));
    // Writing the tile's field does not touch the record. Until the bind runs, the record still
    // refers to the former light, so a change of light needs both steps.
    EXPECT_NE(lampRecord->light, newLight);
    // Remembered because the bind must set the reference only: the new light's range has to be the
    // same afterwards.
    const float range = newLight->range();
    KIND(TileLightMethodBindTileLightParameters)(lamp);
    EXPECT_EQ(lampRecord->light, newLight);
    EXPECT_EQ(newLight->range(), range);

    // The warp's cube is destroyed by the type initialisation; the field still names it.
    auto warpTile = GameObject::Create(u"warp")->AddComponent<TileWarp>();
    auto cube = GameObject::Create(u"cube");
    const int32_t warp = Hold(warpTile);
    KIND(TileWarpFieldSet_Cube)(warp, Hold(cube));
    KIND(TileWarpMethodTypeInit_inEditorSystemSystem_Boolean)(warp, 0);
    // The cube is looked at after one step of the engine's clock, when the destruction has taken
    // effect.
    platform::Engine::Step(0.02);
    EXPECT_FALSE(platform::IsAlive(cube));
    // A non-zero handle from this getter does not mean a living object: the tile keeps its
    // reference to the destroyed cube, and callers have to test for that.
    EXPECT_NE(KIND(TileWarpFieldGet_Cube)(warp), 0);
    EXPECT_TRUE(TakeReports().empty());
}

// Builds a house with two materials, fades it out and back, and steps the engine's clock by hand
// so that the fade of 0.2 seconds runs the same way every time.
TEST_F(TileSubclassEntriesTest, TheHouseFadesOnADrivenClock)
{
    auto go = GameObject::Create(u"house");
    auto house = go->AddComponent<TileHouse>();
    go->AddComponent<Morvane3D::House>()->hasWalls = true;
    auto visual = GameObject::Create(u"visual");
    visual->transform()->SetParent(go->transform(), false);
    auto renderer = visual->AddComponent<platform::MeshRenderer>();
    std::vector<Ref<platform::Material>> own;
    // Two materials, so that the count of 2 after AddTransparencyCollider shows one transparent
    // material for each of them.
    for (const char16_t* name : { u"walls", u"roof" }) {
        auto m = lang::MakeRef<platform::Material>(name, u"Vell/MobileDiffuse");
        m->SetMainTexture(lang::MakeRef<platform::Texture2D>(4, 4, platform::TextureFormat::RGBA32, false, false));
        own.push_back(m);
    }
    renderer->SetSharedMaterials(own);
    const int32_t tile = Hold(house);
    // The visual is set before Init and goes in through the base tile's entry, which accepts a
    // house.
    AT(Morvane3DTilesTileFieldSet_VisualTile)(tile, Hold(visual));
    // The list starts empty and is supplied by the test; AddTransparencyCollider fills it below.
    house->transpMaterials = lang::MakeRef<lang::List<Ref<platform::Material>>>();
    AT(Morvane3DTilesTileMethodInit_inEditorSystemSystem_Boolean)(tile, 0);
    EXPECT_EQ(KIND(TileHouseFieldGet_InTransparency)(tile), 0);

    KIND(TileHouseMethodAddTransparencyCollider)(tile);
    ASSERT_EQ(house->transpMaterials->Count(), 2);
    KIND(TileHouseMethodActivateTransparencyCollider_activateTransparencyColliderSystemSystem_Boolean)(tile, 1);
    // The flag is up as soon as the fade starts, before the clock has moved.
    EXPECT_EQ(KIND(TileHouseFieldGet_InTransparency)(tile), 1);
    // Five steps of 0.05 make 0.25 seconds, a little more than the duration of 0.2, so the fade
    // has reached its end and the alpha its final 0.5.
    for (int i = 0; i < 5; ++i)
        platform::Engine::Step(0.05);
    EXPECT_FLOAT_EQ(renderer->sharedMaterial()->color().a, 0.5f);
    KIND(TileHouseMethodActivateTransparencyCollider_activateTransparencyColliderSystemSystem_Boolean)(tile, 0);
    // Half of the 0.2 seconds: the way back is still running and the house still counts as in
    // transparency. The second step of 0.1 completes it and the flag drops.
    platform::Engine::Step(0.1);
    EXPECT_EQ(KIND(TileHouseFieldGet_InTransparency)(tile), 1);
    platform::Engine::Step(0.1);
    EXPECT_EQ(KIND(TileHouseFieldGet_InTransparency)(tile), 0);
    // The renderer must have the very materials it began with, not copies with the alpha put back.
    EXPECT_EQ(renderer->sharedMaterials(), own);
    EXPECT_TRUE(Reports().empty());

    // A house made by its constructor has no renderer to fade: the failure comes first.
    const int32_t loose = KIND(TileHouseConstructor)();
    Forget();
    KIND(TileHouseMethodActivateTransparencyCollider_activateTransparencyColliderSystemSystem_Boolean)(loose, 1);
    EXPECT_EQ(TakeReports(), std::vector<std::string> { kNullReference });
    // The call failed before the flag was raised, so a house that cannot fade does not claim to be
    // in transparency.
    EXPECT_EQ(KIND(TileHouseFieldGet_InTransparency)(loose), 0);
}

} // namespace
} // namespace tile_entries_tests
