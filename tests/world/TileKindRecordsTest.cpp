// The kind records on live tiles: what each setter changes in the scene (lights and the editor
// layer rule, the decal's directions, the warp cube, the camera reset, the render settings),
// the decal sprites and their shared materials, CopyParametersTo within and across classes
// with its failure order, and a re-initialised tile dropping the instance its previous record
// made.
#include "world/tiles/TileKinds.h"

#include "baselib/bundles/ResourcesSystem.h"
#include "lang/Cast.h"
#include "platform/Log.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleFormat.h"
#include "platform/loop/Engine.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture2D.h"
#include "world/cities/CityObjects.h"
#include "world/loading/SimpleLoadMap.h"
#include "world/tiles/TileRecordIo.h"
#include "worldfiles/graphics/CameraFacingBillboard.h"
#include "worldfiles/graphics/TextureToShaders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace {

using namespace Morvane3D::Tiles;
using platform::Color;
using platform::GameObject;
using platform::Light;
using platform::Vector3;

// Layer 17 as a culling-mask bit. A light in the editor has this bit alone, a light in play has
// every bit but this one.
constexpr int32_t kEditorBit = 1 << 17;

// Bundle sprites of the test: the entry's data names the texture, so that two sprites can be
// cut from one texture.
std::map<std::string, lang::Ref<platform::Texture2D>>& Textures()
{
    // Lives as long as the program, so Reset() clears it; otherwise a texture of one test would be
    // handed to sprites of the next.
    static std::map<std::string, lang::Ref<platform::Texture2D>> textures;
    return textures;
}

void RegisterTestSprites()
{
    platform::AssetBundle::RegisterAssetFactory("Sprite", [](std::u16string name, const platform::BundleEntry& entry) -> lang::Ref<platform::EngineObject> {
        // Held by reference on purpose: a new key yields an empty Ref in the map, and filling it
        // below is what lets the next sprite with the same data find the same texture.
        auto& texture = Textures()[std::string(entry.data.begin(), entry.data.end())];
        if (!texture)
            texture = lang::MakeRef<platform::Texture2D>(8, 8, platform::TextureFormat::RGBA32, false, false);
        return lang::MakeRef<platform::Sprite>(texture, platform::Rect { 0, 0, 4, 4 }, std::move(name));
    });
}

std::vector<uint8_t> Bytes(std::string_view text) { return { text.begin(), text.end() }; }

// Tests build live tiles with the helpers here, then reach the tile's record through Record and
// compare what a setter stored with what it changed in the scene.
class TileKindRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    // Runs before and after each test because the lists and flags below are static members of the
    // tile classes and would otherwise carry over.
    static void Reset()
    {
        platform::Engine::ResetForTests();
        baselib::ResourcesSystem::ResetForTests();
        Textures().clear();
        // Each flag has to be cleared together with its list. A flag left true beside a null list
        // makes the next Init skip the load and fail, which two tests below bring about
        // deliberately.
        TileDecal::spritesLoaded = false;
        TileDecal::sprites = nullptr;
        TileDecal::spriteMaterials = nullptr;
        TileAmbientSound::ambientSoundTemplatesLoaded = false;
        TileAmbientSound::ambientSoundTemplates = nullptr;
        TileParticles::particlesTemplatesLoaded = false;
        TileParticles::particlesTemplates = nullptr;
    }

    // The levels-content bundle: decal sprites (name, texture key) and scene-object templates.
    static void UseLevelsContent(const std::vector<std::pair<std::string, std::string>>& sprites,
        const std::vector<std::pair<std::string, std::string>>& templates = {})
    {
        RegisterTestSprites();
        // A sprite "a" ends up at assets/levels/resourcesassetbundle/export/decals/a.asset. The
        // folder matters, since it is what makes a sprite a decal.
        const std::string root = "assets/levels/resourcesassetbundle/";
        std::vector<platform::BundleEntry> entries;
        for (const auto& [name, texture] : sprites)
            entries.push_back({ root + "export/decals/" + name + ".asset", "Sprite", -1, Bytes(texture) });
        // A sprite outside the decal folder is not a decal.
        entries.push_back({ root + "ui/icon.asset", "Sprite", -1, Bytes("ui") });
        for (const auto& [name, json] : templates)
            entries.push_back({ root + "fx/" + name + ".prefab", "GameObject", -1, Bytes(json) });
        // The bundle is encoded and loaded again in memory, so the tests go through the bundle
        // format without a file on disk. Tiles that list sprites or templates must be initialised
        // after this.
        baselib::ResourcesSystem::SetLevelscontentAssetBundle(platform::AssetBundle::LoadFromMemory(platform::BundleFormat::Encode(entries)));
    }

    static lang::Ref<GameObject> Child(const lang::Ref<GameObject>& parent, std::u16string name)
    {
        auto go = GameObject::Create(std::move(name));
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }

    // A glow object with a renderer of its own material.
    static lang::Ref<GameObject> Glow(const lang::Ref<GameObject>& parent)
    {
        auto glow = Child(parent, u"glow");
        glow->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(lang::MakeRef<platform::Material>(u"glow", u"Builtin/Unlit Transparent"));
        return glow;
    }

    template <class TileClass>
    static lang::Ref<TileClass> LightTile(bool inEditor, bool withGlow)
    {
        auto go = GameObject::Create(u"lamp");
        auto tile = go->AddComponent<TileClass>();
        // The light has to be in place before Init, which applies the record's defaults to it; a
        // point record without a light fails there with a null reference.
        tile->light = Child(go, u"bulb")->AddComponent<Light>();
        // For a tile class that has no gradientGO this block is dropped at compile time, and
        // withGlow then has no effect.
        if constexpr (requires { tile->gradientGO; })
            if (withGlow)
                tile->gradientGO = Glow(go);
        tile->Init(inEditor);
        return tile;
    }

    // Needs a levels-content bundle set beforehand, or sprites already marked as loaded, because
    // Init lists the decal sprites through the shared static members.
    static lang::Ref<TileDecal> DecalTile(bool inEditor, bool withDummy = false)
    {
        auto go = GameObject::Create(u"decal");
        auto tile = go->AddComponent<TileDecal>();
        tile->decal = Child(go, u"projector")->AddComponent<worldfiles::Decal>();
        // The comma keeps both steps under the one if: the dummy object and its renderer are made
        // together or not at all.
        if (withDummy)
            tile->dummyEditorSceneObject = Child(go, u"dummy"), tile->dummyEditorSceneObject->AddComponent<platform::MeshRenderer>();
        tile->Init(inEditor);
        return tile;
    }

    template <class R>
    static R& Record(const lang::Ref<Tile>& tile)
    {
        // The reference is to the record the tile holds now. Init gives the tile a new record, so
        // tests fetch it again afterwards instead of keeping the old reference.
        return lang::deref(lang::cast<R>(tile->tileParameters));
    }
};

void ExpectNear(Vector3 got, Vector3 want)
{
    // Angles read back from a rotation lose a little near 90 degrees.
    EXPECT_NEAR(got.x, want.x, 0.05f);
    EXPECT_NEAR(got.y, want.y, 0.05f);
    EXPECT_NEAR(got.z, want.z, 0.05f);
}

// E is the expected exception class of the lang library, F the call to make. Those exceptions
// arrive in C++ as one wrapper type, so EXPECT_THROW alone could not tell a null reference from an
// invalid cast. Classes derived from E pass too.
template <class E, class F>
void ExpectThrows(F&& f, const char* what)
{
    try {
        f();
        ADD_FAILURE() << what << ": nothing thrown";
    } catch (const lang::ThrownException& e) {
        // The full name of the class that did arrive goes into the message, so a mismatch can be
        // read from the test log.
        EXPECT_TRUE(e.Object()->GetType().IsAssignableTo(E::StaticType())) << what << ": " << e.Object()->GetType().FullName();
    }
}

TEST_F(TileKindRecordsTest, LightsFollowTheEditorLayerRuleAndApplyTheirSavedValues)
{
    struct Case {
        const char* kind;
        bool inEditor;
        // Returns just the light, which is all that the checks shared by the three kinds look at.
        std::function<lang::Ref<Light>(bool)> make;
    };
    const Case cases[] = {
        { "point", true, [](bool e) { return LightTile<TileLight>(e, true)->light; } },
        { "point", false, [](bool e) { return LightTile<TileLight>(e, true)->light; } },
        { "spot", true, [](bool e) { return LightTile<TileSpotLight>(e, true)->light; } },
        { "spot", false, [](bool e) { return LightTile<TileSpotLight>(e, true)->light; } },
        { "directional", true, [](bool e) { return LightTile<TileDirectionalLight>(e, false)->light; } },
        { "directional", false, [](bool e) { return LightTile<TileDirectionalLight>(e, false)->light; } },
    };
    for (const Case& c : cases) {
        auto light = c.make(c.inEditor);
        SCOPED_TRACE(std::string(c.kind) + (c.inEditor ? " in the editor" : " in play"));
        // Both sides of the rule are checked: the whole mask here, then layer 17 and layer 0 one
        // by one through Lights.
        EXPECT_EQ(light->cullingMask(), c.inEditor ? kEditorBit : ~kEditorBit);
        EXPECT_EQ(light->Lights(17), c.inEditor);
        EXPECT_EQ(light->Lights(0), !c.inEditor);
        EXPECT_TRUE(light->enabled());
    }

    // The point light's Init puts its defaults on the light and the glow; its bind gives the
    // glow's billboard the level camera (the spot light's glow has none to give).
    auto levelCamera = GameObject::Create(u"camera")->AddComponent<platform::Camera>();
    // Must be set before Init, since the bind reads it there to give the billboard its camera.
    Morvane3D::SimpleLoadMap::cam = levelCamera;
    auto facing = GameObject::Create(u"lamp");
    auto facingTile = facing->AddComponent<TileLight>();
    facingTile->light = facing->AddComponent<Light>();
    facingTile->gradientGO = Glow(facing);
    // The billboard is added before Init for the same reason: the bind looks for it on the glow.
    auto billboard = facingTile->gradientGO->AddComponent<worldfiles::CameraFacingBillboard>();
    facingTile->Init(false);
    EXPECT_EQ(billboard->m_Camera, levelCamera);
    // Reset() does not name this static field, so the test clears it itself.
    Morvane3D::SimpleLoadMap::cam = nullptr;

    auto point = LightTile<TileLight>(false, true);
    // No setter has been called on this tile, so the values below are the record's defaults, put
    // on the light by Init.
    EXPECT_EQ(point->light->range(), 2.0f);
    EXPECT_EQ(point->light->intensity(), 5.0f);
    EXPECT_EQ(point->light->spotAngle(), 2.0f);
    EXPECT_EQ(point->light->color(), (Color { 1, 1, 1, 0.5f }));
    ExpectNear(point->light->transform()->eulerAngles(), Vector3 { 1, 1, 0 });
    // The glow starts hidden, yet its scale is already applied, so switching it on later shows it
    // at the right size.
    EXPECT_FALSE(point->gradientGO->activeSelf());
    EXPECT_EQ(point->gradientGO->transform()->localScale(), (Vector3 { 2, 2, 2 }));
    auto directional = LightTile<TileDirectionalLight>(false, false);
    EXPECT_EQ(directional->light->intensity(), 1.0f);
    EXPECT_EQ(directional->light->shadowStrength(), 1.0f);
}

TEST_F(TileKindRecordsTest, SetterTable)
{
    // The bundle holds no decal, but it must exist: the decal case below cannot initialise its
    // tile without one.
    UseLevelsContent({});
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        { "point colour keeps the alpha of GradientA, the glow takes it",
            [] {
                auto tile = LightTile<TileLight>(false, true);
                auto& r = Record<world::TileLightParameters>(tile);
                // The alpha is set first so that the colour setters after it have something to
                // lose. Red and blue change, green keeps its default 1, and the alpha has to stay
                // at 0.3.
                r.DoSetGradientA(0.3f);
                r.DoSetColorR(0.2f);
                r.DoSetColorB(0.6f);
                EXPECT_EQ(tile->light->color(), (Color { 0.2f, 1, 0.6f, 0.3f }));
                EXPECT_EQ(tile->gradientGO->GetComponent<platform::MeshRenderer>()->material()->color(), tile->light->color());
                EXPECT_EQ(r.ColorR, 0.2f);
                // One setter switches the glow object on, the other scales it evenly: a range of
                // 3.5 gives 3.5 on all three axes.
                r.DoSetGradient(true);
                r.DoSetGradientRange(3.5f);
                EXPECT_TRUE(tile->gradientGO->activeSelf());
                EXPECT_EQ(tile->gradientGO->transform()->localScale(), (Vector3 { 3.5f, 3.5f, 3.5f }));
                r.DoSetDirectionX(30);
                r.DoSetDirectionY(60);
                ExpectNear(tile->light->transform()->eulerAngles(), Vector3 { 30, 60, 0 });
                r.DoSetSpotAngle(45);
                r.DoSetRange(4);
                r.DoSetEnabled(false);
                EXPECT_EQ(tile->light->spotAngle(), 45.0f);
                EXPECT_EQ(tile->light->range(), 4.0f);
                EXPECT_FALSE(tile->light->enabled());
            } },
        { "a point light without glow skips it",
            [] {
                auto tile = LightTile<TileLight>(true, false);
                auto& r = Record<world::TileLightParameters>(tile);
                // gradientGO is null on this tile. The setters must pass over it and still reach
                // the light, whose alpha becomes 0.7.
                r.DoSetGradient(true);
                r.DoSetGradientA(0.7f);
                EXPECT_EQ(tile->light->color().a, 0.7f);
            } },
        { "spot colour keeps its alpha too",
            [] {
                auto tile = LightTile<TileSpotLight>(false, true);
                auto& r = Record<world::TileSpotLightParameters>(tile);
                r.DoSetGradientA(0.25f);
                r.DoSetColorG(0.4f);
                EXPECT_EQ(tile->light->color(), (Color { 1, 0.4f, 1, 0.25f }));
            } },
        { "directional colour is always opaque",
            [] {
                auto tile = LightTile<TileDirectionalLight>(false, false);
                auto& r = Record<world::TileDirectionalLightParameters>(tile);
                // Written to the light directly, past the record, whose colour is still white. The
                // result 0.5, 0.9, 0.5 shows that the setter takes the other channels from the
                // light, and the alpha goes from 0.2 to 1.
                tile->light->SetColor(Color { 0.5f, 0.5f, 0.5f, 0.2f });
                r.DoSetColorG(0.9f);
                EXPECT_EQ(tile->light->color(), (Color { 0.5f, 0.9f, 0.5f, 1 }));
                r.DoSetShadowsStrength(0.4f);
                r.DoSetIntensity(0.8f);
                r.DoSetDirectionY(90);
                EXPECT_FLOAT_EQ(tile->light->shadowStrength(), 0.4f);
                EXPECT_FLOAT_EQ(tile->light->intensity(), 0.8f);
                // The X angle of 1 is the record's default; setting Y alone must not lose it.
                ExpectNear(tile->light->transform()->eulerAngles(), Vector3 { 1, 90, 0 });
            } },
        { "decal vertical and horizontal",
            [] {
                auto tile = DecalTile(false);
                auto& r = Record<world::TileDecalParameters>(tile);
                // A roll set beforehand shows that DoSetVertical clears Z as well as setting X to
                // 90.
                r.DoSetDirectionZ(30);
                r.DoSetVertical();
                EXPECT_EQ((Vector3 { r.DirectionX, r.DirectionY, r.DirectionZ }), (Vector3 { 90, 0, 0 }));
                ExpectNear(tile->decal->transform()->eulerAngles(), Vector3 { 90, 0, 0 });
                // From 90, 45, 30 the horizontal call clears X and Y but keeps the roll, giving 0,
                // 0, 30. The two calls treat Z differently.
                r.DoSetDirectionZ(30);
                r.DoSetDirectionY(45);
                r.DoSetHorizontal();
                EXPECT_EQ((Vector3 { r.DirectionX, r.DirectionY, r.DirectionZ }), (Vector3 { 0, 0, 30 }));
                ExpectNear(tile->decal->transform()->eulerAngles(), Vector3 { 0, 0, 30 });
                // Neither call clears the flag of the other, so after one of each both are true.
                // The flags do not tell which direction is current.
                EXPECT_TRUE(r.Vertical);
                EXPECT_TRUE(r.Horizontal);
                r.DoSetScaleX(2);
                r.DoSetScaleZ(3);
                r.DoSetMaxAngle(40);
                EXPECT_EQ(tile->decal->scaleX, 2.0f);
                EXPECT_EQ(tile->decal->scaleZ, 3.0f);
                EXPECT_EQ(tile->decal->maxAngle, 40.0f);
            } },
        { "camera reset leaves Reset as it was",
            [] {
                // This record works without a tile, as its setters only change its own fields.
                world::TileCameraParameters r;
                r.Reset = false;
                r.DoSetPositionX(9);
                r.DoSetPositionZ(2);
                r.DoSetDirectionY(15);
                r.DoSetDirectionZ(-5);
                r.DoSetReset();
                EXPECT_FALSE(r.Reset);
                EXPECT_EQ((std::vector<float> { r.PositionX, r.PositionY, r.PositionZ, r.DirectionX, r.DirectionY, r.DirectionZ }),
                    (std::vector<float> { 1, 7, 5, 50, -180, 0 }));
            } },
        { "warp cube stands at half its height",
            [] {
                auto go = GameObject::Create(u"warp");
                auto tile = go->AddComponent<TileWarp>();
                tile->cube = Child(go, u"cube");
                // The height of 9 is there to be overwritten, while 3 and -2 must survive.
                tile->cube->transform()->SetLocalPosition(Vector3 { 3, 9, -2 });
                tile->Init(false);
                auto& r = Record<world::TileWarpParameters>(tile);
                EXPECT_TRUE(r.hasDynamicBounds);
                // Half of 4 puts the cube at a local height of 2, so that its base rests on the
                // tile. The scale of 1.1 on Z below is the untouched default.
                r.DoSetScaleY(4);
                r.DoSetScaleX(2);
                EXPECT_EQ(tile->cube->transform()->localPosition(), (Vector3 { 3, 2, -2 }));
                EXPECT_EQ(tile->cube->transform()->localScale(), (Vector3 { 2, 4, 1.1f }));
                // The bind removed the cube at the end of the frame: later setters only store.
                platform::Engine::Step(0.02);
                EXPECT_FALSE(platform::IsAlive(tile->cube));
                // The Ref still reaches the destroyed object and its last values, which is how the
                // test can see that the scale stayed at 4 while the record went to 6.
                r.DoSetScaleY(6);
                EXPECT_EQ(r.ScaleY, 6.0f);
                EXPECT_EQ(tile->cube->transform()->localScale(), (Vector3 { 2, 4, 1.1f }));
            } },
        { "ambient light and background change the render settings",
            [] {
                auto go = GameObject::Create(u"ambient");
                auto tile = go->AddComponent<TileAmbientLight>();
                tile->Init(false);
                // Init alone has already written the defaults into the static render settings,
                // before a setter is called.
                EXPECT_FLOAT_EQ(platform::RenderSettings::ambientIntensity, 0.2f);
                EXPECT_EQ(platform::RenderSettings::ambientLight, Color::White());
                auto& r = Record<world::TileAmbientLightParameters>(tile);
                // An intensity above 1 is passed on as it is.
                r.DoSetIntensity(3);
                r.DoSetColorG(0.5f);
                EXPECT_EQ(platform::RenderSettings::ambientIntensity, 3.0f);
                EXPECT_EQ(platform::RenderSettings::ambientLight, (Color { 1, 0.5f, 1, 1 }));

                world::TileBackGroundParameters sky;
                // A null material is not a failure: the name simply stays without a value.
                sky.SetBackGroundTemplates(nullptr);
                EXPECT_FALSE(sky.BackGroundTemplatesName.has_value());
                auto night = lang::MakeRef<platform::Material>(u"night", u"Skybox/Cubemap");
                sky.SetBackGroundTemplates(night);
                // The name is taken from the material, so the record can be saved by name while
                // the skybox holds the object itself.
                EXPECT_EQ(sky.BackGroundTemplatesName, u"night");
                EXPECT_EQ(platform::RenderSettings::skybox, night);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
    }
}

TEST_F(TileKindRecordsTest, SceneSettersWithoutTheirPartFailWithANullReference)
{
    // These records belong to no tile, so their light, decal and cube are all null.
    world::TileLightParameters point;
    world::TileDirectionalLightParameters sun;
    world::TileDecalParameters decal;
    world::TileWarpParameters warp;
    ExpectThrows<lang::NullReferenceException>([&] { point.DoSetRange(3); }, "point range");
    EXPECT_EQ(point.Range, 3.0f); // stored first
    ExpectThrows<lang::NullReferenceException>([&] { point.Init(false); }, "point init");
    ExpectThrows<lang::NullReferenceException>([&] { sun.DoSetColorR(0.5f); }, "sun colour");
    ExpectThrows<lang::NullReferenceException>([&] { decal.DoSetVertical(); }, "decal vertical");
    ExpectThrows<lang::NullReferenceException>([&] { decal.RecalculateDynamicBounds(); }, "decal bounds");
    // The extent is already 10 although the missing decal stopped the calculation. A decal read in
    // play keeps 0, as the next test shows.
    EXPECT_EQ(decal.dynamicBoundsMaxExtent, 10);
    // In play a warp without its cube only stores; in the editor its bounds need the cube.
    warp.DoSetScaleX(2);
    EXPECT_EQ(warp.ScaleX, 2.0f);
    ExpectThrows<lang::NullReferenceException>([&] { warp.Init(true); }, "warp in the editor");
    EXPECT_TRUE(warp.hasDynamicBounds);
}

TEST_F(TileKindRecordsTest, DecalSpritesOfOneTextureShareAMaterial)
{
    // Three sprites cut from two textures: "a" and "b" share one, "c" has its own.
    UseLevelsContent({ { "a", "sheet" }, { "b", "sheet" }, { "c", "own" } });
    auto tile = DecalTile(false, true);
    ASSERT_TRUE(TileDecal::spritesLoaded);
    ASSERT_NE(TileDecal::sprites, nullptr);
    // The bundle also holds the icon from outside the decal folder, so a count of 4 would mean
    // that the folder was ignored.
    ASSERT_EQ(TileDecal::sprites->Count(), 3);
    // The table is a sequence of sprite and material pairs in the order of the sprite list, so
    // index 0 belongs to "a".
    const auto& table = lang::deref(TileDecal::spriteMaterials);
    ASSERT_EQ(table.size(), 3u);
    auto a = (*TileDecal::sprites)[0], b = (*TileDecal::sprites)[1], c = (*TileDecal::sprites)[2];
    EXPECT_EQ(a->GetName(), u"a");
    EXPECT_EQ(table[0].first, a);
    EXPECT_EQ(table[0].second, table[1].second);
    EXPECT_NE(table[0].second, table[2].second);
    EXPECT_EQ(table[0].second->mainTexture(), Textures()["sheet"]);
    EXPECT_EQ(table[2].second->mainTexture(), Textures()["own"]);
    EXPECT_EQ(table[0].second->shaderName(), worldfiles::TextureToShaders::findShader(u"TRANSP_LIGHT"));

    // The record gets its own copy of the shared list; the editor dummy a see-through material.
    auto& r = Record<world::TileDecalParameters>(tile);
    ASSERT_NE(r.spriteTemplates, nullptr);
    // A different list object with equal contents: a record that changes its list leaves the
    // shared one alone.
    EXPECT_NE(r.spriteTemplates, TileDecal::sprites);
    EXPECT_EQ(r.spriteTemplates->Items(), TileDecal::sprites->Items());
    EXPECT_EQ(r.decal, tile->decal);
    ASSERT_NE(tile->dummyMeshRenderer, nullptr);
    EXPECT_EQ(tile->dummyMeshRenderer->sharedMaterial()->color(), (Color { 1, 1, 1, 0.4f }));

    // The setter stores the name and hands sprite and material to the decal. "b" shares its
    // texture with "a", so the material of the first entry is expected.
    r.SetspriteTemplates(b);
    EXPECT_EQ(r.spriteTemplatesName, u"b");
    EXPECT_EQ(tile->decal->sprite, b);
    EXPECT_EQ(tile->decal->material, table[0].second);
    // Null leaves the shown sprite in place instead of clearing it.
    r.SetspriteTemplates(nullptr);
    EXPECT_EQ(tile->decal->sprite, b);

    // A sprite the table does not know; a second decal tile loads nothing again.
    auto stranger = lang::MakeRef<platform::Sprite>(Textures()["sheet"], platform::Rect {}, u"stranger");
    // The stranger uses a texture that already has a material and still fails, because the lookup
    // goes by the sprite object and not by its texture.
    ExpectThrows<lang::KeyNotFoundException>([&] { r.SetspriteTemplates(stranger); }, "unknown sprite");
    // Keeping the Ref lets the comparison after the second tile tell the same table from one
    // rebuilt with equal contents.
    auto firstTable = TileDecal::spriteMaterials;
    auto second = DecalTile(false);
    EXPECT_EQ(TileDecal::spriteMaterials, firstTable);

    // A record read in play shows its saved sprite by name and its saved projection as it is.
    world::TileDecalParameters saved;
    // Only the name is stored here. The tile has to find the sprite in its list when it reads the
    // record.
    saved.spriteTemplatesName = u"c";
    saved.MaxAngle = 33;
    // A hand-made mesh of three vertices, so the count further down tells the saved projection
    // from one made anew.
    saved.mesh->SetVertices(std::vector<Vector3> { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 0, 1 } });
    saved.mesh->SetTriangles(std::vector<int32_t> { 0, 1, 2 }, 0);
    auto json = worldfiles::JsonNode::Object();
    // The record sits under its class name, the key by which ReadParameters finds it.
    json.Set("TileDecalParameters", SerializeRecord(saved));
    second->ReadParameters(json);
    EXPECT_EQ(second->decal->sprite, c);
    EXPECT_EQ(second->decal->material, table[2].second);
    EXPECT_EQ(second->decal->maxAngle, 33.0f);
    auto shown = second->decal->GetMesh();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->vertexCount(), 3);
    EXPECT_EQ(Record<world::TileDecalParameters>(second).dynamicBoundsMaxExtent, 0) << "bounds are the editor's";

    // In the editor the projection is made again (nothing lies below, far from the other
    // tiles) and the bounds follow the decal's renderer.
    auto editor = DecalTile(true);
    // Moved far away so that the projection finds no surface of the tiles built earlier in this
    // test, which are still in the scene.
    editor->transform()->SetPosition(Vector3 { 500, 0, 500 });
    Record<world::TileDecalParameters>(editor).SetspriteTemplates(a);
    EXPECT_EQ(Record<world::TileDecalParameters>(editor).dynamicBoundsMaxExtent, 10);
    EXPECT_TRUE(Record<world::TileDecalParameters>(editor).hasDynamicBounds);
    // Initialised in the editor, the decal ends showing the record's mesh as in play.
    editor->Init(true);
    // Here the decal's filter must hold the very mesh object of the record, not just one of equal
    // shape.
    EXPECT_EQ(editor->decal->GetComponent<platform::MeshFilter>()->sharedMesh(), Record<world::TileDecalParameters>(editor).mesh);
}

TEST_F(TileKindRecordsTest, DecalBindFailures)
{
    // Without a levels-content bundle the sprites cannot be listed.
    {
        // A tile of its own in a separate scope; the failed Init leaves it half set up, so it is
        // not used again below.
        auto go = GameObject::Create(u"decal");
        auto tile = go->AddComponent<TileDecal>();
        tile->decal = go->AddComponent<worldfiles::Decal>();
        ExpectThrows<lang::NullReferenceException>([&] { tile->Init(false); }, "no bundle");
        // The flag is set only once the listing has succeeded, so a later tile tries to load
        // again.
        EXPECT_FALSE(TileDecal::spritesLoaded);
    }
    // Marked loaded with nothing loaded: copying the absent list is an argument failure, and
    // the tile keeps its new kind and record.
    TileDecal::spritesLoaded = true;
    auto go = GameObject::Create(u"decal");
    auto tile = go->AddComponent<TileDecal>();
    tile->decal = go->AddComponent<worldfiles::Decal>();
    // Written out instead of using ExpectThrows, because two things are checked: the failure is an
    // argument failure, and it is not a null reference.
    try {
        tile->Init(false);
        ADD_FAILURE() << "nothing thrown";
    } catch (const lang::ThrownException& e) {
        EXPECT_TRUE(e.Object()->GetType().IsAssignableTo(lang::ArgumentException::StaticType()));
        EXPECT_FALSE(e.Object()->GetType().IsAssignableTo(lang::NullReferenceException::StaticType()));
    }
    // Kind and record are assigned before the bind runs, and the failure does not undo them.
    EXPECT_EQ(tile->tileType, worldfiles::TileType::TILEDECAL);
    EXPECT_NE(lang::TryCast<world::TileDecalParameters>(tile->tileParameters), nullptr);
    // A record of another class fails the bind as an invalid cast.
    tile->tileParameters = lang::MakeRef<world::TileCameraParameters>();
    // Init would replace the record with one of the right class, so the bind is called directly to
    // meet the foreign one.
    ExpectThrows<lang::InvalidCastException>([&] { tile->BindTileDecalParameters(); }, "other record");
    tile->tileParameters = nullptr;
    ExpectThrows<lang::NullReferenceException>([&] { tile->BindTileDecalParameters(); }, "no record");
}

TEST_F(TileKindRecordsTest, CopyParametersToWithinAndAcrossClasses)
{
    // The decal tiles below need the bundle, and the copy looks up sprite "b" by name in its list.
    UseLevelsContent({ { "a", "sheet" }, { "b", "sheet" } });
    // Within a class.
    {
        world::TileCameraParameters from, to;
        from.PositionX = 4;
        from.DirectionZ = 12;
        // Reset is set to false and Init marks the source as in the editor, to show what the copy
        // leaves out: the target keeps Reset at its default true and stays outside the editor.
        from.Reset = false;
        from.Init(true);
        from.CopyParametersTo(&to);
        EXPECT_EQ(to.PositionX, 4.0f);
        EXPECT_EQ(to.DirectionZ, 12.0f);
        EXPECT_TRUE(to.Reset);
        EXPECT_FALSE(to.InEditor());
    }
    {
        world::TileWarpParameters from, to;
        from.ScaleY = 3;
        from.OutLevel = u"castle";
        from.OutDirection = 2;
        from.CopyParametersTo(&to);
        EXPECT_EQ(to.ScaleY, 3.0f);
        EXPECT_EQ(to.OutLevel, u"castle");
        EXPECT_EQ(to.OutDirection, 2.0f);
        EXPECT_TRUE(to.hasDynamicBounds);
    }
    {
        // Both records sit on live tiles here, so the checks can look at the target's light and
        // not just at the copied numbers.
        auto source = LightTile<TileDirectionalLight>(false, false);
        auto target = LightTile<TileDirectionalLight>(false, false);
        auto& from = Record<world::TileDirectionalLightParameters>(source);
        from.DoSetColorR(0.25f);
        from.DoSetEnabled(false);
        from.DoSetShadowsStrength(0.5f);
        // A plain pointer is passed; the target tile goes on owning its record.
        from.CopyParametersTo(target->tileParameters.get());
        EXPECT_EQ(target->light->color(), (Color { 0.25f, 1, 1, 1 }));
        EXPECT_FALSE(target->light->enabled());
        EXPECT_EQ(target->light->shadowStrength(), 0.5f);
    }
    {
        // Source in the editor, target in play. Unlike the camera's copy, the decal's hands the
        // editor flag over to the target.
        auto source = DecalTile(true);
        auto target = DecalTile(false);
        auto& from = Record<world::TileDecalParameters>(source);
        from.MaxAngle = 35;
        from.ScaleZ = 2;
        // Set as a bare name, without the setter, so the source decal never shows this sprite. The
        // target must resolve it and show it during the copy.
        from.spriteTemplatesName = u"b";
        from.CopyParametersTo(target->tileParameters.get());
        auto& to = Record<world::TileDecalParameters>(target);
        EXPECT_TRUE(to.InEditor());
        EXPECT_EQ(to.MaxAngle, 35.0f);
        EXPECT_EQ(target->decal->maxAngle, 35.0f);
        EXPECT_EQ(target->decal->scaleZ, 2.0f);
        EXPECT_EQ(target->decal->sprite->GetName(), u"b");
        EXPECT_TRUE(to.hasDynamicBounds);
    }
    {
        world::TileBackGroundParameters from, to;
        auto day = lang::MakeRef<platform::Material>(u"day", u"Skybox/Cubemap");
        from.BackGroundTemplates = lang::MakeRef<lang::List<lang::Ref<platform::Material>>>(std::vector { day });
        from.BackGroundTemplatesName = u"day";
        // The target has no list of its own; the material is found by name in the source's list
        // and becomes the skybox.
        from.CopyParametersTo(&to);
        EXPECT_EQ(to.BackGroundTemplatesName, u"day");
        EXPECT_EQ(platform::RenderSettings::skybox, day);
    }

    // Across classes and with null: the failure comes before anything of other changes.
    struct Case {
        const char* name;
        std::function<void(world::TileParameters*)> copy;
        bool castChecked; // another class fails; false: any record takes the copy
    };
    // The lambdas hold these records by reference, so they are declared in the same scope as the
    // table and outlive its use.
    world::TileAmbientLightParameters ambient;
    world::TileCameraParameters camera;
    world::TileWarpParameters warp;
    world::TileDirectionalLightParameters sun;
    world::TileAmbientSoundParameters sound;
    world::TileLightParameters point;
    world::TileDecalParameters decal;
    const Case cases[] = {
        { "ambient light", [&](world::TileParameters* o) { ambient.CopyParametersTo(o); }, true },
        { "camera", [&](world::TileParameters* o) { camera.CopyParametersTo(o); }, true },
        { "warp", [&](world::TileParameters* o) { warp.CopyParametersTo(o); }, true },
        { "directional light", [&](world::TileParameters* o) { sun.CopyParametersTo(o); }, true },
        { "decal", [&](world::TileParameters* o) { decal.CopyParametersTo(o); }, true },
        { "ambient sound", [&](world::TileParameters* o) { sound.CopyParametersTo(o); }, false },
        { "point light (the base)", [&](world::TileParameters* o) { point.CopyParametersTo(o); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectThrows<lang::NullReferenceException>([&] { c.copy(nullptr); }, "null other");
        // A new target for each case, so that nothing one copy wrote can be mistaken for the work
        // of the next.
        world::TileNameParameters other;
        other.Name = u"kept";
        // The ambient record's default is 0.2, so a copy that applied its values before the class
        // check would change this 1.
        platform::RenderSettings::ambientIntensity = 1.0f;
        if (c.castChecked) {
            ExpectThrows<lang::InvalidCastException>([&] { c.copy(&other); }, "other class");
            EXPECT_FALSE(other.hasDynamicBounds);
            EXPECT_EQ(platform::RenderSettings::ambientIntensity, 1.0f);
        } else {
            // For these two kinds a foreign class is accepted without a failure, and the field
            // that belongs to the target's own class must stay as it was.
            c.copy(&other);
        }
        EXPECT_EQ(other.Name, u"kept");
    }
    // Confirms that false is what a new name record starts with, so the checks in the loop compare
    // against an untouched state.
    EXPECT_FALSE(world::TileNameParameters {}.hasDynamicBounds);

    // The background looks at its own list first: an absent list is a null reference even for
    // another class, an empty slot before the match too; then the class is checked.
    world::TileBackGroundParameters sky;
    world::TileNameParameters other;
    ExpectThrows<lang::NullReferenceException>([&] { sky.CopyParametersTo(&other); }, "absent list");
    sky.BackGroundTemplatesName = u"day";
    // The search for "day" passes "dusk" and then meets the empty slot, so it fails before it can
    // find a match or look at the target's class.
    sky.BackGroundTemplates = lang::MakeRef<lang::List<lang::Ref<platform::Material>>>(
        std::vector<lang::Ref<platform::Material>> { lang::MakeRef<platform::Material>(u"dusk", u"s"), nullptr });
    ExpectThrows<lang::NullReferenceException>([&] { sky.CopyParametersTo(&other); }, "empty slot");
    (*sky.BackGroundTemplates)[1] = lang::MakeRef<platform::Material>(u"day", u"s");
    // With "day" in the second slot the search succeeds, and the class of the target is the next
    // thing to stop the copy.
    ExpectThrows<lang::InvalidCastException>([&] { sky.CopyParametersTo(&other); }, "other class");
    ExpectThrows<lang::NullReferenceException>([&] { sky.CopyParametersTo(nullptr); }, "null other");
    // The decal checks the class before it hands its editor flag over: another class keeps its own.
    {
        auto source = DecalTile(true);
        world::TileNameParameters named;
        ExpectThrows<lang::InvalidCastException>([&] { source->tileParameters->CopyParametersTo(&named); }, "decal to another class");
        // A flag handed over before the cast would show as true here, as the source tile is in the
        // editor.
        EXPECT_FALSE(named.InEditor());
    }
}

TEST_F(TileKindRecordsTest, AReinitialisedTileDropsTheInstanceItsPreviousRecordMade)
{
    // Two templates as JSON: "wind" carries an audio source for the sound tile, "sparks" a child
    // object for the layer checks at the end.
    UseLevelsContent({}, { { "wind", R"({"components": [{"type": "Engine.AudioSource", "fields": {"loop": true}}]})" },
                             { "sparks", R"({"children": [{"name": "core"}]})" } });
    auto go = GameObject::Create(u"sound");
    auto tile = go->AddComponent<TileAmbientSound>();
    // The instance is placed under this transform, so the test can count the instances by its
    // children.
    tile->ambientSoundTransform = Child(go, u"place")->transform();
    auto place = tile->ambientSoundTransform;
    const auto record = worldfiles::JsonNode::Parse(
        R"({"TileAmbientSoundParameters": {"AmbientSoundTemplatesName": "wind", "Volume": 0.5, "RollOffMinDistance": 2, "RollOffMaxDistance": 30}})");
    // Counts live children only, because a destroyed instance may still be listed under its
    // parent.
    auto liveChildren = [&] {
        int n = 0;
        for (const auto& child : place->Children())
            n += platform::IsAlive(child) && platform::IsAlive(child->gameObject()) ? 1 : 0;
        return n;
    };

    // Init makes a fresh record and the read fills it and creates the instance, the same order as
    // for a tile taken from the pool.
    tile->Init(true);
    tile->ReadParameters(record);
    ASSERT_EQ(liveChildren(), 1);
    auto& first = Record<world::TileAmbientSoundParameters>(tile);
    ASSERT_NE(first.audioSource, nullptr);
    // The sound record holds the shared list itself, where a decal record gets a copy; changing it
    // through one record would change it for the others.
    EXPECT_EQ(first.AmbientSoundTemplates, TileAmbientSound::ambientSoundTemplates);
    // Both templates are listed, including "sparks", which has no audio source.
    EXPECT_EQ(first.AmbientSoundTemplates->Count(), 2);
    EXPECT_EQ(first.audioSource->rolloffMode(), platform::AudioRolloffMode::Logarithmic);
    EXPECT_EQ(first.audioSource->minDistance(), 2.0f);
    EXPECT_EQ(first.audioSource->maxDistance(), 30.0f);
    EXPECT_EQ(first.audioSource->volume(), 0.5f);
    EXPECT_EQ(first.ambientSoundGO->transform()->parent(), place);
    EXPECT_EQ(first.ambientSoundGO->transform()->localPosition(), Vector3 {});
    // With the sound at the origin and a maximum distance of 30, the box runs from -30 to 30 on
    // each axis.
    EXPECT_TRUE(first.hasDynamicBounds);
    // In the editor the box of the fall-off follows the sound, in world space.
    EXPECT_EQ(first.dynamicBounds, (world::VellBounds(Vector3 { -30, -30, -30 }, Vector3 { 30, 30, 30 })));
    // Taken out of the record now, because the next Init replaces the record that "first" refers
    // to.
    auto firstInstance = first.ambientSoundGO;

    // Re-used from the pool: initialised again and read again.
    tile->Init(false);
    tile->ReadParameters(record);
    // Objects are destroyed at the end of the frame, so one step is needed before the old instance
    // counts as gone.
    platform::Engine::Step(0.02);
    EXPECT_FALSE(platform::IsAlive(firstInstance));
    EXPECT_EQ(liveChildren(), 1);
    // A name not in the list leaves the instance and the name as they are.
    auto& second = Record<world::TileAmbientSoundParameters>(tile);
    auto secondInstance = second.ambientSoundGO;
    // A null template is passed first; it must not remove the instance either.
    second.SetAmbientSoundTemplates(nullptr);
    second.AmbientSoundTemplatesName = u"rain";
    second.Init(false);
    EXPECT_EQ(second.ambientSoundGO, secondInstance);
    EXPECT_EQ(second.AmbientSoundTemplatesName, u"rain");

    // Effects: the same, on the editor layer in the editor and the particles layer in play.
    auto fx = GameObject::Create(u"fx");
    auto particles = fx->AddComponent<TileParticles>();
    particles->particleTransform = Child(fx, u"at")->transform();
    const auto effect = worldfiles::JsonNode::Parse(R"({"TileParticlesParameters": {"ParticlesTemplatesName": "sparks"}})");
    particles->Init(true);
    particles->ReadParameters(effect);
    auto editorInstance = Record<world::TileParticlesParameters>(particles).particleSystemGO;
    ASSERT_NE(editorInstance, nullptr);
    // Root and child are both checked: the layer has to be set on the whole instance, or "core"
    // would be lit and drawn by the wrong rule.
    EXPECT_EQ(editorInstance->layer(), 17);
    EXPECT_EQ(editorInstance->transform()->Find(u"core")->gameObject()->layer(), 17);
    particles->Init(false);
    particles->ReadParameters(effect);
    platform::Engine::Step(0.02);
    EXPECT_FALSE(platform::IsAlive(editorInstance));
    auto playInstance = Record<world::TileParticlesParameters>(particles).particleSystemGO;
    EXPECT_EQ(playInstance->layer(), 19);
    // Counts without the liveness filter used above: after the step the old instance has left the
    // child list too.
    EXPECT_EQ(particles->particleTransform->Children().size(), 1u);
}

TEST_F(TileKindRecordsTest, SharedListsWithoutABundleOrWithoutALoad)
{
    auto go = GameObject::Create(u"sound");
    auto tile = go->AddComponent<TileAmbientSound>();
    ExpectThrows<lang::NullReferenceException>([&] { tile->Init(false); }, "no bundle");
    // The failed load leaves the flag false, so the next tile does not take the missing list as
    // loaded.
    EXPECT_FALSE(TileAmbientSound::ambientSoundTemplatesLoaded);
    // Marked loaded but never loaded: the record's Init finds no list.
    TileAmbientSound::ambientSoundTemplatesLoaded = true;
    // The same state makes a decal tile fail with an argument failure, since that one copies its
    // list; here the missing list is a plain null reference.
    ExpectThrows<lang::NullReferenceException>([&] { tile->Init(false); }, "no list");
    // As with the decal, the kind is already set when the failure comes.
    EXPECT_EQ(tile->tileType, worldfiles::TileType::TILEAMBIENTSOUND);
}

} // namespace
