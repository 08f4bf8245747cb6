// Tile templates of every kind, packed by the packer into a bundle, loaded, instantiated with
// their references pointing into the copy, initialised, and reading and writing their record.
#include "world/tiles/TileKinds.h"

#include "baselib/bundles/ResourcesSystem.h"
#include "lang/TextCodec.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleFormat.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/lights/Light.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Instantiate.h"
#include "world/cities/CityObjects.h"
#include "worldfiles/graphics/CameraFacingBillboard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using namespace Morvane3D::Tiles;
using platform::GameObject;
using worldfiles::JsonNode;

// One row of the table that drives the tests. The three middle strings are raw JSON spliced after
// an existing element, so a non-empty one has to start with its own comma, while an empty one adds
// nothing.
struct KindTemplate {
    const char* kind;
    const char* fields;     // the tile component's own fields, after the common ones
    const char* components; // more components of the root
    const char* children;   // more children of the root
    // The value the tile must report after Init. It is not unique to a row: TileLight and
    // TileSpotLight both expect TILELIGHT.
    worldfiles::TileType tileType;
};

// The order of the rows is part of the contract: later tests pick TileParticles, TileDecal and
// TileAmbientSound by the indexes 5, 15 and 17, so a new row belongs at the end.
const std::vector<KindTemplate>& Templates()
{
    using TT = worldfiles::TileType;
    // In a reference, "object" is a path below the root: "Visual/Leaves" is a grandchild, and the
    // empty path in the TileHouse row is the root itself. An "asset" names another packed file
    // instead, so "stone" and "spark" must be written beside the templates that use them.
    static const std::vector<KindTemplate> all {
        { "Tile", "", R"(, {"type": "Morvane3D.Tiles.TileBaseParameters", "fields": {"attributsList": ["colour", "red"]}})", "", TT::TILE },
        { "TileSpawn", "", R"(, {"type": "Morvane3D.Spawn"})", "", TT::TILESPAWN },
        { "TileDoor", "", "", "", TT::TILEDOOR },
        { "TileLight", R"(, "light": {"object": "Lamp", "component": "Engine.Light"}, "gradientGO": {"object": "Glow"})", "",
          R"(, {"name": "Lamp", "components": [{"type": "Engine.Light", "fields": {"type": "Point"}}]},
               {"name": "Glow", "components": [{"type": "CameraFacingBillboard"}, {"type": "Engine.MeshRenderer", "fields": {"materials": [{"asset": "stone"}]}}]})",
          TT::TILELIGHT },
        { "TileSpotLight", R"(, "light": {"object": "Lamp", "component": "Engine.Light"}, "gradientGO": null)", "",
          R"(, {"name": "Lamp", "components": [{"type": "Engine.Light", "fields": {"type": "Spot"}}]})", TT::TILELIGHT },
        { "TileParticles", R"(, "particleTransform": {"object": "Effect", "component": "Engine.Transform"})", "", R"(, {"name": "Effect"})", TT::TILEPARTICLES },
        { "TileHouse", R"(, "house": {"object": "", "component": "Morvane3D.House"}, "transpMaterials": [])",
          R"(, {"type": "Morvane3D.House", "fields": {"hasWalls": true, "doors": [{"object": "Physic", "component": "Morvane3D.Door"}]}})", "", TT::TILEHOUSE },
        { "TileTestSpawn", "", "", "", TT::TILETESTSPAWN },
        { "TileComposite", R"(, "lights": [{"object": "Lamp", "component": "Engine.Light"}], "doors": [{"object": "Physic", "component": "Morvane3D.Door"}],
             "particleTransform": [{"object": "Lamp", "component": "Engine.Transform"}], "ParticlesTemplates": [{"asset": "spark"}])", "",
          R"(, {"name": "Lamp", "components": [{"type": "Engine.Light"}]})", TT::TILECOMPOSITE },
        { "TileDirectionalLight", R"(, "light": {"object": "Sun", "component": "Engine.Light"})", "",
          R"(, {"name": "Sun", "components": [{"type": "Engine.Light", "fields": {"type": "Directional"}}]})", TT::TILEDIRECTIONALLIGHT },
        { "TileAmbientLight", "", "", "", TT::TILEAMBIENTLIGHT },
        { "TileCamera", "", R"(, {"type": "Morvane3D.Tiles.TLink3D", "fields": {"outLevel": "cave", "outDirection": 2, "outPosition": [1, 2, 3]}})", "", TT::TILECAMERA },
        { "TileBackGround", "", "", "", TT::TILEBACKGROUND },
        { "TileFlower", R"(, "flower": {"object": "Visual"})", "", "", TT::TILEFLOWER },
        { "TileTree", R"(, "bole": {"object": "Visual"}, "leaves": {"object": "Visual/Leaves"})", "", "", TT::TILETREE },
        { "TileDecal", R"(, "decal": {"object": "Projector", "component": "TestNameSpace.Decal"})", "",
          R"(, {"name": "Projector", "components": [{"type": "TestNameSpace.Decal", "fields": {"maxAngle": 60}}]})", TT::TILEDECAL },
        { "TileWarp", R"(, "cube": {"object": "Cube"})", "", R"(, {"name": "Cube", "components": [{"type": "Engine.MeshRenderer"}]})", TT::TILEWARP },
        { "TileAmbientSound", R"(, "ambientSoundTransform": {"object": "Sound", "component": "Engine.Transform"})", "", R"(, {"name": "Sound"})",
          TT::TILEAMBIENTSOUND },
    };
    return all;
}

// Wraps the row's fragments in the parts common to the kinds: the tile component with its shared
// fields, and the children Physic, Visual and Visual/Leaves that those fields refer to.
std::string TemplateText(const KindTemplate& k)
{
    // These three kinds need a door on Physic: the TileHouse and TileComposite rows reference it
    // by path, and the TileDoor record is expected to bind to it.
    const bool door = std::string_view(k.kind) == "TileDoor" || std::string_view(k.kind) == "TileHouse" || std::string_view(k.kind) == "TileComposite";
    // The root's position of 5, 0, 7 is checked later. Physic has no position of its own, so the
    // house's door record has to come out at 5, 0, 7 too.
    return std::string(R"({"name": ")") + k.kind + R"(", "position": [5, 0, 7],
  "components": [{"type": "Morvane3D.Tiles.)" + k.kind + R"(", "fields": {
      "physicTile": {"object": "Physic"}, "visualTile": {"object": "Visual"}, "dummyEditorSceneObject": {"object": "Visual"},
      "materials": [{"asset": "stone"}], "tileName": ")" + k.kind + R"( template", "version": 3, "layer": "ground",
      "categoryName": "props", "editorInternalTileDoNotShowInList": true, "boundDownLeft": [-1, 0, -1], "boundUpRight": [1, 2, 1])"
        + k.fields + "}}" + k.components + R"(],
  "children": [
    {"name": "Physic", "components": [{"type": "Engine.MeshRenderer"})" + (door ? R"(, {"type": "Morvane3D.Door"})" : "") + R"(]},
    {"name": "Visual", "components": [{"type": "Engine.MeshRenderer", "fields": {"materials": [{"asset": "stone"}]}}],
     "children": [{"name": "Leaves"}]})"
        + k.children + "]}";
}

// True when `object` is `root` or below it.
bool Within(const lang::Ref<GameObject>& object, const lang::Ref<GameObject>& root)
{
    // A lost reference answers false, so the calling expectation fails cleanly instead of the walk
    // starting from null.
    if (!object)
        return false;
    // Climbs from the object itself up to the top of its hierarchy, so the root counts as within
    // itself. Objects are compared by identity: a reference still pointing into the template never
    // meets the copy's root and gives false.
    for (auto t = object->transform(); t; t = t->parent())
        if (t->gameObject() == root)
            return true;
    return false;
}

// Gives each test its own input folder and freshly reset statics, then runs the real packer on
// whatever the test wrote. The usual order in a test is Write, Pack, set the levels-content
// bundle, instantiate, Init, ReadParameters.
class TileTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The resets come before the registrations, so that what is registered below is not wiped
        // by them.
        platform::Engine::ResetForTests();
        baselib::ResourcesSystem::ResetForTests();
        RegisterTileClasses();
        // Another test of the same process may have left a sprite factory of its own: one
        // answering nothing lets the bundle make its own sprites.
        platform::AssetBundle::RegisterAssetFactory("Sprite", [](std::u16string, const platform::BundleEntry&) { return lang::Ref<platform::EngineObject>(); });
        // The loaded flags are static. Left true by an earlier test, they would keep that test's
        // lists in use, and the lookups by name below would not see this test's bundle.
        TileParticles::particlesTemplatesLoaded = false;
        TileAmbientSound::ambientSoundTemplatesLoaded = false;
        TileDecal::spritesLoaded = false;
        // The process id keeps test processes running side by side apart. Tests within one process
        // share the path, which is why the folder is emptied before it is made again.
        m_dir = fs::temp_directory_path() / ("tile-templates-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "in");
    }
    void TearDown() override
    {
        // The static lists hold references to objects of this test's bundle, so they are let go
        // before the bundle and the engine are reset.
        TileParticles::particlesTemplates.reset();
        TileAmbientSound::ambientSoundTemplates.reset();
        TileDecal::sprites.reset();
        TileDecal::spriteMaterials.reset();
        baselib::ResourcesSystem::ResetForTests();
        platform::Engine::ResetForTests();
        fs::remove_all(m_dir);
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the packer starts. Binary mode keeps line ends as given. Folders within the name are not
    // created here; the caller has to make them first.
    void Write(const std::string& name, const std::string& text) { std::ofstream(m_dir / "in" / name, std::ios::binary) << text; }
    lang::Ref<platform::AssetBundle> Pack()
    {
        // The quotes keep a temporary path with spaces in one argument. The packer's output is
        // discarded, so the exit status is the only thing reported.
        const std::string command = std::string(MORVANE_BUNDLEPACK) + " '" + (m_dir / "in").string() + "' '" + (m_dir / "out.bundle").string()
            + "' > /dev/null 2>&1";
        // A function returning a value cannot use the ASSERT macros, so a failed run is recorded
        // and the load goes on. Callers therefore check the returned bundle for null themselves.
        EXPECT_EQ(std::system(command.c_str()), 0);
        return platform::AssetBundle::LoadFromFile(lang::text::DecodeUtf8Lossy((m_dir / "out.bundle").string()));
    }
    // Whether the packer packs the folder.
    bool Packs()
    {
        const std::string command = std::string(MORVANE_BUNDLEPACK) + " '" + (m_dir / "in").string() + "' '" + (m_dir / "out.bundle").string()
            + "' > /dev/null 2>&1";
        // Here a failed run is an answer and not a test failure, so nothing is expected at this
        // point. Any status other than zero counts as a refusal.
        return std::system(command.c_str()) == 0;
    }

    // Sources go to "in" below this folder and the bundle is written next to it, so the output
    // never becomes input of a later run.
    fs::path m_dir;
};

TEST_F(TileTemplatesTest, EveryKindInstantiatesIntoItsCopyAndReadsAndWritesItsRecord)
{
    // The templates are packed together into one bundle, so a single packer run serves the whole
    // loop below.
    for (const auto& k : Templates())
        Write(std::string(k.kind) + ".prefab", TemplateText(k));
    // Each template lists this material, both on the tile and on the renderer of Visual.
    Write("stone.mat", R"({"shader": "Builtin/Unlit Texture", "color": [0.5, 0.5, 0.5]})");
    Write("spark.prefab", R"({"name": "spark", "children": [{"name": "flare"}]})");
    auto bundle = Pack();
    ASSERT_NE(bundle, nullptr);
    // The shared effect and sound lists come from the levels-content bundle.
    baselib::ResourcesSystem::SetLevelscontentAssetBundle(bundle);
    // Kept to compare by identity: a tile's materials must be this very object, not an equal one.
    auto stone = bundle->LoadAsset<platform::Material>(u"stone");
    ASSERT_NE(stone, nullptr);

    for (const auto& k : Templates()) {
        SCOPED_TRACE(k.kind);
        // A packed template is found by its file name without the extension, so TileDoor.prefab
        // loads as "TileDoor".
        auto original = bundle->LoadAsset<GameObject>(lang::text::DecodeUtf8Lossy(k.kind));
        ASSERT_NE(original, nullptr) << TemplateText(k);
        // The lookup by the base class finds whichever kind the template carries. The type name is
        // then checked, since a plain Tile would satisfy the lookup as well.
        auto templateTile = original->GetComponent<Tile>();
        ASSERT_NE(templateTile, nullptr);
        EXPECT_EQ(templateTile->GetType().Name(), k.kind);

        auto copy = platform::Instantiate(original);
        auto tile = copy->GetComponent<Tile>();
        ASSERT_NE(tile, nullptr);
        ASSERT_EQ(tile->GetType().Name(), k.kind);
        EXPECT_TRUE(Within(tile->physicTile, copy));
        EXPECT_TRUE(Within(tile->visualTile, copy));
        EXPECT_TRUE(Within(tile->dummyEditorSceneObject, copy));
        // Within alone would accept any depth, so this also pins Physic as a direct child of the
        // copied root.
        EXPECT_EQ(tile->physicTile->transform()->parent(), copy->transform());
        EXPECT_EQ(tile->tileName, lang::text::DecodeUtf8Lossy(std::string(k.kind) + " template"));
        EXPECT_EQ(tile->version, 3);
        EXPECT_EQ(tile->layer, u"ground");
        EXPECT_TRUE(tile->editorInternalTileDoNotShowInList);
        // The template gives the bounds as two separate corners, boundDownLeft and boundUpRight.
        // They have to arrive joined in this one value.
        EXPECT_EQ(tile->bound, VellBounds({ -1, 0, -1 }, { 1, 2, 1 }));
        ASSERT_NE(tile->materials, nullptr);
        EXPECT_NE(tile->materials, templateTile->materials) << "the copy's list is its own";
        // The list is copied but its elements are not: a material is an asset, so the template and
        // its copies share it.
        EXPECT_EQ(tile->materials->Items(), std::vector<lang::Ref<platform::Material>> { stone });

        // The kind's own template-set references point into the copy as well.
        if (auto light = std::dynamic_pointer_cast<TileLight>(tile)) {
            // The light is referenced as a component, so the check goes through the object that
            // holds it. A reference left on the template's own Lamp would fail here.
            EXPECT_TRUE(Within(light->light->gameObject(), copy));
            EXPECT_TRUE(Within(light->gradientGO, copy));
        }
        if (auto spot = std::dynamic_pointer_cast<TileSpotLight>(tile)) {
            EXPECT_TRUE(Within(spot->light->gameObject(), copy));
            // The row sets this field to an explicit null, which must load and copy as null
            // instead of being refused.
            EXPECT_EQ(spot->gradientGO, nullptr);
        }
        if (auto sun = std::dynamic_pointer_cast<TileDirectionalLight>(tile)) {
            EXPECT_EQ(sun->light->type(), platform::LightType::Directional);
        }
        if (auto decal = std::dynamic_pointer_cast<TileDecal>(tile)) {
            EXPECT_TRUE(Within(decal->decal->gameObject(), copy));
            EXPECT_FLOAT_EQ(decal->decal->maxAngle, 60);
            // The Projector in the template text has no renderer, so the one counted here comes
            // from the decal. Instantiating copies that renderer along with the decal, and the
            // copy has to reuse it, or there would be two.
            EXPECT_EQ(decal->decal->gameObject()->GetComponents<platform::MeshRenderer>().size(), 1u) << "a copied decal makes no second renderer";
        }
        if (auto warp = std::dynamic_pointer_cast<TileWarp>(tile)) {
            EXPECT_TRUE(Within(warp->cube, copy));
        }
        if (auto tree = std::dynamic_pointer_cast<TileTree>(tile)) {
            EXPECT_EQ(tree->leaves->transform()->parent(), tile->visualTile->transform());
        }
        if (auto flower = std::dynamic_pointer_cast<TileFlower>(tile)) {
            EXPECT_EQ(flower->flower, tile->visualTile);
        }
        if (auto particles = std::dynamic_pointer_cast<TileParticles>(tile)) {
            EXPECT_TRUE(Within(particles->particleTransform->gameObject(), copy));
        }
        if (auto sound = std::dynamic_pointer_cast<TileAmbientSound>(tile)) {
            EXPECT_TRUE(Within(sound->ambientSoundTransform->gameObject(), copy));
        }
        // Houses are kept out because their row sets house and transpMaterials but none of the
        // lists read here.
        if (auto composite = std::dynamic_pointer_cast<TileComposite>(tile); composite && !std::dynamic_pointer_cast<TileHouse>(tile)) {
            ASSERT_NE(composite->lights, nullptr);
            ASSERT_EQ(composite->lights->Count(), 1);
            EXPECT_TRUE(Within((*composite->lights)[0]->gameObject(), copy));
            ASSERT_EQ(composite->doors->Count(), 1);
            // The path "Physic" is used twice in the template, once for physicTile and once for
            // the door, and both must resolve to the same copied object.
            EXPECT_EQ((*composite->doors)[0]->gameObject(), tile->physicTile);
            EXPECT_TRUE(Within((*composite->particleTransform)[0]->gameObject(), copy));
            // Unlike the references into the hierarchy, an asset reference keeps pointing at the
            // bundle's own object after the copy.
            EXPECT_EQ((*composite->ParticlesTemplates)[0], bundle->LoadAsset<GameObject>(u"spark"));
        }
        if (auto house = std::dynamic_pointer_cast<TileHouse>(tile)) {
            EXPECT_EQ(house->house, copy->GetComponent<Morvane3D::House>());
            ASSERT_NE(house->transpMaterials, nullptr);
            // The row gives an empty list, so this shows that even an empty list is duplicated and
            // not shared with the template.
            EXPECT_NE(house->transpMaterials, std::static_pointer_cast<TileHouse>(templateTile)->transpMaterials);
            EXPECT_TRUE(house->house->hasWalls);
            // The doors list sits on the House component and not on the tile, so references held
            // by the other components of the root are redirected as well.
            EXPECT_EQ((*house->house->doors)[0]->gameObject(), tile->physicTile);
        }

        // From here on the tile is live. The checks above ran before Init, so they saw only what
        // loading and copying had set.
        tile->SetTheUniqueID(9);
        tile->Init(false);
        EXPECT_EQ(tile->tileType, k.tileType);
        // Holds for the rows without a TileBaseParameters component too, where both sides are
        // null.
        EXPECT_EQ(tile->parameters, copy->GetComponent<TileBaseParameters>());
        if (tile->parameters) {
            // The template holds a flat list read two entries at a time, so "colour", "red"
            // becomes one key and its value.
            EXPECT_EQ(tile->parameters->attributsList, (std::vector<TileBaseParameters::Pair> { { u"colour", u"red" } }));
        }
        if (auto link = copy->GetComponent<TLink3D>()) {
            EXPECT_EQ(link->outLevel, u"cave");
            // The template stores the direction as the number 2, which has to read as Left. The
            // number 4 is refused in a later test.
            EXPECT_EQ(link->outDirection, TLink3D::TLink3D_Direction::Left);
            EXPECT_EQ(link->outPosition, (platform::Vector3 { 1, 2, 3 }));
        }
        // Init is expected to switch off the renderer of the physic object. The check on the
        // original's Physic below shows that this touched the copy alone.
        EXPECT_FALSE(tile->physicTile->GetComponent<platform::MeshRenderer>()->enabled());
        // The template itself is untouched.
        EXPECT_EQ(templateTile->tileParameters, nullptr);
        EXPECT_TRUE(original->transform()->Find(u"Physic")->GetComponent<platform::MeshRenderer>()->enabled());

        // Its record, written, read back into a second copy, writes the same.
        if (tile->tileParameters)
            tile->tileParameters->DoSetHideWithCamera(true);
        // The record gets a door with a name, so the house has something to write and the second
        // copy has one entry to bind.
        if (auto house = std::dynamic_pointer_cast<TileHouse>(tile)) {
            auto door = lang::MakeRef<world::TileDoorParameters>();
            door->DoSetDoorName(u"Front");
            house->tileDoorsParameters->Add(door);
        }
        // Written only after the changes above, so the text carries values that a freshly
        // initialised tile need not have.
        JsonNode written = tile->WriteParameters();
        auto second = platform::Instantiate(original)->GetComponent<Tile>();
        // The second copy is initialised before it reads, so its own components are bound by the
        // time the record arrives.
        second->Init(false);
        second->ReadParameters(written);
        // (A house's bind gives its door records the positions of its doors.)
        if (!std::dynamic_pointer_cast<TileHouse>(second)) {
            // Comparing the dumped text covers each value that is written, without naming the
            // fields of the different kinds.
            EXPECT_EQ(second->WriteParameters().Dump(false), written.Dump(false));
        }
        if (auto house = std::dynamic_pointer_cast<TileHouse>(second)) {
            // Bound to the second copy's own door.
            ASSERT_EQ(house->tileDoorsParameters->Count(), 1);
            // The record was written by the first copy, so a door matching this house's own shows
            // that the binding is made afresh and not carried over.
            EXPECT_EQ((*house->tileDoorsParameters)[0]->door, (*house->house->doors)[0]);
            EXPECT_TRUE(Within((*house->tileDoorsParameters)[0]->door->gameObject(), second->gameObject()));
            // The door added above was given only a name. The position comes from Physic, which
            // lies at the root's 5, 0, 7.
            EXPECT_EQ((*house->tileDoorsParameters)[0]->outPosition, (platform::Vector3 { 5, 0, 7 }));
        }
        if (auto door = std::dynamic_pointer_cast<TileDoor>(second)) {
            EXPECT_EQ(door->GetDoorParameters()->door, second->physicTile->GetComponent<Morvane3D::Door>());
        }
        if (auto spawn = std::dynamic_pointer_cast<TileSpawn>(second)) {
            EXPECT_EQ(spawn->spawn, second->GetComponent<Morvane3D::Spawn>());
        }
        if (auto light = std::dynamic_pointer_cast<TileLight>(second)) {
            // The static cast is not checked at run time. It relies on the tile having been
            // identified as a TileLight just above.
            auto record = std::static_pointer_cast<world::TileLightParameters>(light->tileParameters);
            EXPECT_EQ(record->light, light->light);
            EXPECT_EQ(record->gradientGO, light->gradientGO);
        }
    }
}

TEST_F(TileTemplatesTest, ARecordChoosesItsEffectFromTheBundleUnderTheCopysOwnPlace)
{
    // Row 5 is TileParticles, so the index has to follow if the table is reordered.
    Write("TileParticles.prefab", TemplateText(Templates()[5]));
    Write("spark.prefab", R"({"name": "spark", "children": [{"name": "flare"}]})");
    Write("stone.mat", R"({"shader": "Builtin/Unlit Texture"})");
    auto bundle = Pack();
    ASSERT_NE(bundle, nullptr);
    // The effect is looked up by name in this bundle, so it has to be set before the tile is
    // initialised and reads its record.
    baselib::ResourcesSystem::SetLevelscontentAssetBundle(bundle);
    auto original = bundle->LoadAsset<GameObject>(u"TileParticles");
    ASSERT_NE(original, nullptr);
    auto tile = std::dynamic_pointer_cast<TileParticles>(platform::Instantiate(original)->GetComponent<Tile>());
    ASSERT_NE(tile, nullptr);
    tile->Init(false);
    // The outer key names the record's type and the inner value names an effect, here the "spark"
    // template packed above.
    tile->ReadParameters(JsonNode::Parse(R"({"TileParticlesParameters": {"ParticlesTemplatesName": "spark"}})"));
    auto record = std::static_pointer_cast<world::TileParticlesParameters>(tile->tileParameters);
    ASSERT_NE(record->particleSystemGO, nullptr);
    // The record must hold an instance made from the effect. Putting the bundle's own template
    // into the scene would leave this flag true.
    EXPECT_FALSE(record->particleSystemGO->isTemplate());
    EXPECT_EQ(record->particleSystemGO->transform()->parent(), tile->particleTransform);
    // Shows that the parent checked above is the copy's Effect and not the template's, which would
    // gather the effects of each copy made from it.
    EXPECT_NE(tile->particleTransform, original->transform()->Find(u"Effect"));
}

TEST_F(TileTemplatesTest, ATemplateWithAFieldOfTheWrongFormDoesNotLoad)
{
    // The empty path is the root, which does have a transform, so the target exists. It is the
    // type that is wrong, as the field holds a light.
    Write("bad.prefab", R"({"name": "bad", "components": [{"type": "Morvane3D.Tiles.TileLight", "fields": {"light": {"object": "", "component": "Engine.Transform"}}}]})");
    Write("link.prefab", R"({"name": "link", "components": [{"type": "Morvane3D.Tiles.TLink3D", "fields": {"outDirection": 4}}]})");
    // A single entry is a key without a value, since the list is read in pairs.
    Write("keys.prefab", R"({"name": "keys", "components": [{"type": "Morvane3D.Tiles.TileBaseParameters", "fields": {"attributsList": ["lonely"]}}]})");
    auto bundle = Pack();
    // Packing succeeds, so the wrong forms are found only when each template is loaded, where they
    // give null and leave the bundle itself usable.
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->LoadAsset<GameObject>(u"bad"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<GameObject>(u"link"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<GameObject>(u"keys"), nullptr);
}

// Copies just the characters, with no terminating zero.
std::vector<uint8_t> Bytes(std::string_view text) { return { text.begin(), text.end() }; }

// A 16-bit PCM WAV file of `frames` frames of `channels` channels.
std::string WavFile(int channels, int rate, int frames)
{
    std::string out;
    // Writes the lowest byte first whatever the byte order of the machine, as the WAV format
    // requires. For example 11025, or 0x2B11, becomes 11 2B 00 00.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](uint32_t v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    // Two bytes for each sample of each channel: 300 frames of 2 channels give 1200.
    const uint32_t data = static_cast<uint32_t>(frames * channels * 2);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes. It counts "WAVE" (4), the format chunk (24),
    // the data chunk's header (8) and the samples, so 1200 bytes of data give 1236.
    u32(36 + data);
    out += "WAVEfmt ";
    u32(16);
    // The value 1 marks uncompressed PCM.
    u16(1);
    u16(static_cast<uint32_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame on the next line: 11025 frames of 2 channels give
    // 44100 and 4.
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint32_t>(channels * 2));
    u16(16);
    out += "data";
    u32(data);
    // A sawtooth over the interleaved samples, rising by 256 from -8192 to 7936 and starting again
    // after 64. The casts keep the bit pattern of negative values, so -8192 is written as 0xE000.
    for (int i = 0; i < frames * channels; ++i)
        u16(static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>((i % 64) * 256 - 8192))));
    return out;
}

TEST_F(TileTemplatesTest, PackedSheetsAndClipsFeedTheDecalAndTheAmbientSound)
{
    // Write opens files but does not make folders, so the nested one is made first.
    fs::create_directories(m_dir / "in" / "export" / "decals");
    // Mixes what the form allows: a comment before the size line, an empty line, and tabs as well
    // as spaces after a name. The numbers are x, y, width and height, so arrow reaches exactly to
    // the right edge at 32 + 32 = 64.
    Write("export/decals/signs.sheet", "# road signs\nsize 64 32\nstop 0 0 32 32\n\narrow\t32 16 32 16\n");
    Write("export/decals/mark.sheet", "size 16 16\ndot 0 0 16 16\n");
    Write("wind.wav", WavFile(2, 11025, 300));
    // The clip is named with its extension, because this template is itself called "wind".
    Write("wind.prefab", R"({"name": "wind", "components": [{"type": "Engine.AudioSource", "fields": {"clip": {"asset": "wind.wav"}, "loop": true}}]})");
    // Rows 15 and 17 of the table are TileDecal and TileAmbientSound, tied to their order there.
    Write("TileDecal.prefab", TemplateText(Templates()[15]));
    Write("TileAmbientSound.prefab", TemplateText(Templates()[17]));
    Write("stone.mat", R"({"shader": "Builtin/Unlit Texture"})");
    auto bundle = Pack();
    ASSERT_NE(bundle, nullptr);
    baselib::ResourcesSystem::SetLevelscontentAssetBundle(bundle);

    // The decal's shared sprite list: the sprites of both sheets, cut from their own textures.
    auto decal = std::dynamic_pointer_cast<TileDecal>(platform::Instantiate(bundle->LoadAsset<GameObject>(u"TileDecal"))->GetComponent<Tile>());
    ASSERT_NE(decal, nullptr);
    decal->Init(false);
    ASSERT_NE(TileDecal::sprites, nullptr);
    std::map<std::u16string, lang::Ref<platform::Sprite>> byName;
    // Collected by name so that the checks do not depend on the order in which the bundle lists
    // its sheets.
    for (const auto& sprite : TileDecal::sprites->Items())
        byName[sprite->GetName()] = sprite;
    ASSERT_EQ(byName.size(), 3u);
    ASSERT_TRUE(byName.contains(u"stop") && byName.contains(u"arrow") && byName.contains(u"dot"));
    const struct {
        const char16_t* name;
        platform::Rect rect;
        int32_t textureWidth, textureHeight;
    } expected[] = { { u"stop", { 0, 0, 32, 32 }, 64, 32 }, { u"arrow", { 32, 16, 32, 16 }, 64, 32 }, { u"dot", { 0, 0, 16, 16 }, 16, 16 } };
    for (const auto& e : expected) {
        // The names were asserted above, so the lookup finds an entry and does not insert a null
        // one.
        const auto& sprite = byName[e.name];
        ASSERT_NE(sprite->texture(), nullptr);
        EXPECT_EQ(sprite->rect().x, e.rect.x);
        EXPECT_EQ(sprite->rect().y, e.rect.y);
        EXPECT_EQ(sprite->rect().width, e.rect.width);
        EXPECT_EQ(sprite->rect().height, e.rect.height);
        EXPECT_EQ(sprite->texture()->width(), e.textureWidth);
        EXPECT_EQ(sprite->texture()->height(), e.textureHeight);
    }
    // Sprites of one sheet share a single texture object and the other sheet has its own, which is
    // what lets a material be shared per texture.
    EXPECT_EQ(byName[u"stop"]->texture(), byName[u"arrow"]->texture());
    EXPECT_NE(byName[u"stop"]->texture(), byName[u"dot"]->texture());
    // The texture goes by the sheet's file name alone, without the folders and the extension.
    EXPECT_EQ(bundle->LoadAsset<platform::Texture2D>(u"signs"), byName[u"stop"]->texture());
    // A record naming a sprite puts it and its texture's shared material on the projector.
    decal->ReadParameters(JsonNode::Parse(R"({"TileDecalParameters": {"spriteTemplatesName": "arrow"}})"));
    EXPECT_EQ(decal->decal->sprite, byName[u"arrow"]);
    ASSERT_NE(decal->decal->material, nullptr);
    EXPECT_EQ(decal->decal->material->mainTexture(), byName[u"arrow"]->texture());
    // A second read has to replace the first choice, so a sprite once chosen is not kept.
    decal->ReadParameters(JsonNode::Parse(R"({"TileDecalParameters": {"spriteTemplatesName": "stop"}})"));
    EXPECT_EQ(decal->decal->sprite, byName[u"stop"]);

    // The sound template's clip is the decoded file.
    auto sound = std::dynamic_pointer_cast<TileAmbientSound>(platform::Instantiate(bundle->LoadAsset<GameObject>(u"TileAmbientSound"))->GetComponent<Tile>());
    ASSERT_NE(sound, nullptr);
    sound->Init(false);
    sound->ReadParameters(JsonNode::Parse(R"({"TileAmbientSoundParameters": {"AmbientSoundTemplatesName": "wind", "Volume": 0.5}})"));
    auto record = std::static_pointer_cast<world::TileAmbientSoundParameters>(sound->tileParameters);
    ASSERT_NE(record->audioSource, nullptr);
    auto clip = record->audioSource->clip();
    ASSERT_NE(clip, nullptr);
    // The instance plays the bundle's own clip, not a second decoding of it.
    EXPECT_EQ(clip, bundle->LoadAsset<platform::AudioClip>(u"wind.wav"));
    EXPECT_EQ(clip->GetName(), u"wind");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 11025);
    // This counts frames, while the array checked next is interleaved and holds 300 * 2 = 600
    // values.
    EXPECT_EQ(clip->samples(), 300);
    ASSERT_EQ(clip->Samples().size(), 600u);
    // Index 1 is the second channel of the first frame: 1 * 256 - 8192 = -7936, which scaled by
    // 32768 is -0.2421875.
    EXPECT_FLOAT_EQ(clip->Samples()[1], (256 - 8192) / 32768.0f);
    // The loop setting comes from the sound's template and the volume from the record, so reading
    // the record must not reset the rest of the source.
    EXPECT_TRUE(record->audioSource->loop());
    EXPECT_EQ(record->audioSource->volume(), 0.5f);
}

TEST_F(TileTemplatesTest, ThePackerRefusesSheetsAndClipsNotInTheirForm)
{
    // Each row breaks one rule and keeps to the others, so a refusal points at that rule. In the
    // row that leaves the texture, 8 + 9 = 17 goes one past the width of 16.
    const struct {
        const char* file;
        const char* text;
    } bad[] = {
        { "a.sheet", "stop 0 0 8 8\n" },                    // no size line first
        { "a.sheet", "size 0 16\n" },                       // an empty texture
        { "a.sheet", "size 16 9000\n" },                    // too large
        { "a.sheet", "size 16 16\nstop 0 0 8\n" },          // three numbers
        { "a.sheet", "size 16 16\nstop 8 8 9 8\n" },        // leaves the texture
        { "a.sheet", "size 16 16\nstop 0 0 0 8\n" },        // no width
        { "a.sheet", "size 16 16\nstop -1 0 8 8\n" },       // a sign
        { "a.sheet", "size 16 16\nstop 0 0 8 8\nstop 8 8 8 8\n" }, // named twice
        { "a.wav", "RIFF but not really a wave file" },
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.text);
        // The folder is emptied for each row. Otherwise the last sheet would still lie beside the
        // wave file, and the packer would refuse the folder for the wrong reason.
        fs::remove_all(m_dir / "in");
        fs::create_directories(m_dir / "in");
        Write(b.file, b.text);
        EXPECT_FALSE(Packs());
    }
    // A sheet with only its size, and an empty clip (a placeholder), pack.
    fs::remove_all(m_dir / "in");
    // The valid files need a clean folder too, since the bad wave file of the last row is still
    // there.
    fs::create_directories(m_dir / "in");
    Write("a.sheet", "size 16 16\n");
    Write("b.wav", "");
    EXPECT_TRUE(Packs());
}

TEST_F(TileTemplatesTest, ASpriteOutsideItsTextureOrWithoutOneStaysAPlainAsset)
{
    // The entries are encoded by hand because the packer refuses a sprite that leaves its texture.
    // The third value ties an entry to its parent: 0 is the sheet at the front of the list, -1
    // means no parent.
    auto bytes = platform::BundleFormat::Encode({
        { "signs.sheet", "Texture2D", -1, Bytes("sheet 16 16") },
        { "inside", "Sprite", 0, Bytes("8 8 8 8") },
        { "outside", "Sprite", 0, Bytes("8 8 9 8") },
        { "lone.asset", "Sprite", -1, Bytes("0 0 1 1") },
        { "noise.wav", "AudioClip", -1, Bytes("not audio") },
    });
    auto bundle = platform::AssetBundle::LoadFromMemory(bytes);
    // Bad entries do not spoil the bundle as a whole; each is judged when it is loaded.
    ASSERT_NE(bundle, nullptr);
    const auto objects = bundle->LoadAssetWithSubAssets(u"signs");
    // The refused sprite keeps its place after the sheet and the good sprite, so the count is
    // still three and the positions of the others do not shift.
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_NE(std::dynamic_pointer_cast<platform::Sprite>(objects[1]), nullptr);
    // Its rectangle spans 8 + 9 = 17 in a texture 16 wide.
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Sprite>(objects[2]), nullptr);
    // This one has no parent, so there is no texture to cut it from, although its rectangle is
    // well formed.
    EXPECT_EQ(bundle->LoadAsset<platform::Sprite>(u"lone"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<platform::AudioClip>(u"noise"), nullptr);
}

} // namespace
