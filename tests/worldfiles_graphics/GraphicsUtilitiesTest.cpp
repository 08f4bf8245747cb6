// The naming convention of shaders, the sprite-sheet name parser and step, the billboard, the
// frame-rate display and the material folders.
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/widgets/Text.h"
#include "worldfiles/graphics/AnimatedTexture.h"
#include "worldfiles/graphics/CameraFacingBillboard.h"
#include "worldfiles/graphics/FPSDisplay.h"
#include "worldfiles/graphics/GraphicUtils.h"
#include "worldfiles/graphics/TextureToShaders.h"
#include "worldfiles/graphics/VellMaterialManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace worldfiles;
using platform::Shader;
using platform::Vector2;
using platform::Vector3;

// Checks how object and texture names steer shaders, materials and sprite-sheet animation, and how
// the billboard and frame-rate components behave over frames. The name lookups that need no scene
// are called directly. The other tests build objects, add components and drive them with
// Engine::Step, which starts and updates the components and advances the clock, then read the
// results back. Engine, clock and stored resources are shared by the whole process, so this
// fixture resets them around its tests.
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Engine::ResetForTests(); }
    void TearDown() override
    {
        // Clears materials a test stored, so that a later test's lookup starts with nothing under
        // the same path.
        platform::Resources::ResetForTests();
        platform::Engine::ResetForTests();
    }
};

TEST(TextureToShadersTest, FindShaderFollowsTableOrder)
{
    // Several names fit more than one convention, which is why the order counts:
    // TRANSP_LIGHT_WATER_01 also begins with TRANSP_LIGHT and TRANSP, yet has to get the water
    // shader. Names that fit none, the empty one included, get the plain unlit texture shader.
    const struct {
        const char16_t* name;
        std::u16string_view shader;
    } cases[] = {
        { u"TRANSP_LIGHT_WINDOW", Shader::TransparentDiffuse },
        { u"OPA_LIGHT_WALL", u"Vell/MobileDiffuse" },
        { u"WALL_01", Shader::UnlitTexture },
        { u"TRANSP_LIGHT_WATER_01", u"Vell/WaterTransp" },
        { u"OPA_ROOF", Shader::UnlitLightmap },
        { u"TRANSP_FENCE", Shader::UnlitTransparent },
        { u"COLOR_RED", Shader::UnlitColor },
        { u"DEFAULT", Shader::UnlitTexture },
        { u"opa_light_wall", Shader::UnlitTexture }, // case-sensitive
        { u"", Shader::UnlitTexture },
    };
    for (const auto& c : cases) {
        const std::u16string shader = TextureToShaders::findShader(c.name);
        EXPECT_EQ(shader, c.shader) << lang::text::EncodeUtf8(c.name);
        EXPECT_TRUE(Shader::Find(shader)) << "every shader the convention names is registered";
    }
    EXPECT_EQ(TextureToShaders::GetShaderNameForMaterialWithoutTexture(), Shader::UnlitColor);
    // No case above yields these shaders by name, so their registration is checked separately.
    for (auto name : { TextureToShaders::shaderForTransparencyHouses, TextureToShaders::shaderForTransparencyHousesZWrite, TextureToShaders::shaderForDecals })
        EXPECT_TRUE(Shader::Find(name));
    // Asserted, not expected, because the next line indexes the table.
    ASSERT_EQ(TextureToShaders::nomenclatureToShaders().size(), 7u);
    EXPECT_EQ(TextureToShaders::nomenclatureToShaders()[1].first, u"OPA_LIGHT");
    // Shows that Find does fail for an unregistered name, which gives the successful lookups above
    // their meaning.
    EXPECT_FALSE(Shader::Find(u"Vell/Unknown"));
}

TEST(TextureToShadersTest, AnimatedNamesAndReferenceMaterialPaths)
{
    EXPECT_TRUE(TextureToShaders::IsAnimatedTextureMesh(u"ROOF_ANIMATED-X4"));
    // The token needs a hyphen straight after ANIMATED; with an underscore the name counts as a
    // still texture.
    EXPECT_FALSE(TextureToShaders::IsAnimatedTextureMesh(u"ROOF_ANIMATED_X4"));
    // The fallback to an empty string turns a missing path into a plain mismatch instead of an
    // exception.
    EXPECT_EQ(TextureToShaders::FindReferenceMaterial(u"TRANSP_LIGHT_WATER_01").value_or(u""), u"Assets/Resources/FXs/Water/TRANSP_LIGHT_WATER_WATER01.mat");
    EXPECT_FALSE(TextureToShaders::FindReferenceMaterial(u"WALL").has_value());
}

TEST_F(GraphicsTest, ReferenceMaterialLoadsFromBuiltInResources)
{
    // The same call succeeds after the material is stored, so a failed lookup must not be
    // remembered.
    EXPECT_EQ(TextureToShaders::GetReferenceMaterial(u"LAKE_WATER"), nullptr) << "nothing stored yet";
    auto water = lang::MakeRef<platform::Material>(u"TRANSP_LIGHT_WATER_WATER01", u"Vell/WaterTransp");
    // The key is the reference path without its leading Assets/Resources/ and without the .mat
    // ending; the lookup has to strip both to find it.
    platform::Resources::Add(u"FXs/Water/TRANSP_LIGHT_WATER_WATER01", water);
    EXPECT_EQ(TextureToShaders::GetReferenceMaterial(u"LAKE_WATER"), water);
    EXPECT_EQ(TextureToShaders::GetReferenceMaterial(u"WALL"), nullptr);
    platform::Resources::ResetForTests();
    // Stores another type of object under the same key: the lookup has to check the type and
    // return null. The reset before it also shows that the earlier material is not kept.
    platform::Resources::Add(u"FXs/Water/TRANSP_LIGHT_WATER_WATER01", lang::MakeRef<platform::Camera>());
    EXPECT_EQ(TextureToShaders::GetReferenceMaterial(u"LAKE_WATER"), nullptr) << "not a material";
}

TEST(VellMaterialManagerTest, Folders)
{
    // The folder names end in a slash, so a file name can be appended directly.
    EXPECT_EQ(VellMaterialManager::TexturesDirectory, u"Assets/Levels/ResourcesAssetBundle/Export/Textures/");
    EXPECT_EQ(VellMaterialManager::MaterialsDirectory, u"Assets/Levels/ResourcesAssetBundle/Export/Materials/");
    EXPECT_EQ(VellMaterialManager::MaterialsInstancesDirectory, u"Assets/Levels/ResourcesAssetBundle/Export/Materials/Instances/");
    EXPECT_EQ(VellMaterialManager::TexturesImportDirectory, u"Assets/Levels/ResourcesImport/Import/Textures/");
}

// The expected values for the letters X, Y, B, E and S: columns, rows, first tile, last tile and
// milliseconds per tile. Letters not given stay at 1, 1, -1, -1 and -1.
struct Parsed {
    int32_t x, y, b, e, s;
};

TEST_F(GraphicsTest, NameParserTable)
{
    // Parts may come in any order, and the token ends at an underscore. Parsing stops at the first
    // bad part but keeps what was already read: X4-Y2-B0-E7-S1.5 leaves 4, 2, 0 and 7 set and only
    // the time at -1.
    const struct {
        const char16_t* name;
        bool ok;
        Parsed expected;
    } cases[] = {
        { u"ROOF_ANIMATED-X4-Y2-B0-E7-S100", true, { 4, 2, 0, 7, 100 } },
        { u"ANIMATED-S250-X3_WALL", true, { 3, 1, -1, -1, 250 } },
        { u"A_B_ANIMATED-Q9-X2", true, { 2, 1, -1, -1, -1 } }, // unknown letters are ignored
        { u"ROOF_WALL", false, { 1, 1, -1, -1, -1 } }, // no token
        { u"ROOF_ANIMATED-X4--Y2", false, { 4, 1, -1, -1, -1 } }, // an empty part; X stays set
        { u"ROOF_ANIMATED-X4-Yz-B1", false, { 4, 1, -1, -1, -1 } }, // not an integer
        { u"ROOF_ANIMATED-X4-Y2-B0-E7-S1.5", false, { 4, 2, 0, 7, -1 } },
        { u"ROOF_ANIMATED-X", false, { 1, 1, -1, -1, -1 } }, // nothing after the letter
        { u"ROOF_ANIMATED-X99999999999", false, { 1, 1, -1, -1, -1 } }, // beyond 32 bits
        { u"ROOF_ANIMATED-X+3-B7", true, { 3, 1, 7, -1, -1 } },
        { u"ROOF_ANIMATED-X3-B-2", false, { 3, 1, -1, -1, -1 } }, // '-' splits: "B" has no integer
    };
    for (const auto& c : cases) {
        platform::LogCapture log;
        // A new component for each case, since the parser leaves absent letters untouched and
        // values from the previous name would otherwise remain.
        auto object = platform::GameObject::Create();
        auto& a = *object->AddComponent<AnimatedTexture>();
        EXPECT_EQ(GraphicUtils::RetrieveAnimatedTextureParamsFromTextureName(c.name, a), c.ok) << lang::text::EncodeUtf8(c.name);
        EXPECT_EQ(a.numberOfHorizontalTilesInTexture, c.expected.x) << lang::text::EncodeUtf8(c.name);
        EXPECT_EQ(a.numberOfVerticalTilesInTexture, c.expected.y) << lang::text::EncodeUtf8(c.name);
        EXPECT_EQ(a.firstTileOffset, c.expected.b) << lang::text::EncodeUtf8(c.name);
        EXPECT_EQ(a.lastTileOffset, c.expected.e) << lang::text::EncodeUtf8(c.name);
        EXPECT_EQ(a.timeForTileSwitchInMs, c.expected.s) << lang::text::EncodeUtf8(c.name);
        // A failed parse logs exactly one message and a successful one logs none.
        EXPECT_EQ(log.Texts().size(), c.ok ? 0u : 1u) << lang::text::EncodeUtf8(c.name);
    }
}

TEST_F(GraphicsTest, UnplayableSheetsLeaveParametersFalse)
{
    // The first three names parse but cannot play: no columns, a last tile before the first, and a
    // period of zero. The fourth has no token at all.
    for (const char16_t* name : { u"R_ANIMATED-X0-Y2-B0-E7-S100", u"R_ANIMATED-X4-Y2-B5-E4-S100", u"R_ANIMATED-X4-Y2-B0-E7-S0", u"R_WALL" }) {
        platform::LogCapture log;
        auto object = platform::GameObject::Create(name);
        object->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(lang::MakeRef<platform::Material>(u"m", std::u16string(Shader::UnlitTexture)));
        auto a = object->AddComponent<AnimatedTexture>();
        // The first step initialises the component from the object's name; the second, further
        // down, shows that later updates leave the renderer alone.
        platform::Engine::Step(0.25);
        EXPECT_TRUE(a->alreadyInitialized);
        EXPECT_FALSE(a->parametersOk) << lang::text::EncodeUtf8(name);
        EXPECT_EQ(log.Texts().size(), 1u) << lang::text::EncodeUtf8(name);
        platform::Engine::Step(0.25);
        // A taken copy would be called "m (Instance)", as in the playable case below.
        EXPECT_EQ(object->GetComponent<platform::MeshRenderer>()->sharedMaterial()->GetName(), u"m") << "no instance was taken";
    }
}

TEST_F(GraphicsTest, SpriteSheetFrameFiveOfFourByTwo)
{
    auto object = platform::GameObject::Create(u"ROOF_ANIMATED-X4-Y2-B0-E7-S100");
    object->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(lang::MakeRef<platform::Material>(u"roof", std::u16string(Shader::UnlitTexture)));
    auto a = object->AddComponent<AnimatedTexture>();
    // Frame 5 is due from 0.5 s to 0.6 s after the load.
    for (int i = 0; i < 11; ++i)
        platform::Engine::Step(0.05);
    ASSERT_TRUE(a->parametersOk);
    // One tile is 1/4 of the texture wide and 1/2 high.
    EXPECT_FLOAT_EQ(a->_size.x, 0.25f);
    EXPECT_FLOAT_EQ(a->_size.y, 0.5f);
    EXPECT_EQ(a->FrameAt(platform::Time::timeSinceLevelLoad()), 5);
    auto material = object->GetComponent<platform::MeshRenderer>()->material();
    EXPECT_EQ(material->GetName(), u"roof (Instance)");
    // Frame 5 in rows of four is column 1, row 1, so x is 1 * 0.25. Rows count from the top while
    // texture offsets count from the bottom, so the second of two rows has y = 0.
    EXPECT_FLOAT_EQ(material->GetTextureOffset(u"_MainTex").x, 0.25f);
    EXPECT_FLOAT_EQ(material->GetTextureOffset(u"_MainTex").y, 0.0f);
    EXPECT_FLOAT_EQ(material->mainTextureScale().x, 0.25f);
    EXPECT_FLOAT_EQ(material->mainTextureScale().y, 0.5f);
}

TEST_F(GraphicsTest, SpriteSheetAlternatesEveryHalfSecond)
{
    auto object = platform::GameObject::Create(u"SIGN_ANIMATED-X2-Y2-B2-E3-S500");
    object->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(lang::MakeRef<platform::Material>(u"sign", std::u16string(Shader::UnlitTexture)));
    auto a = object->AddComponent<AnimatedTexture>();
    std::vector<int64_t> frames;
    std::vector<float> offsetsY;
    for (int i = 0; i < 12; ++i) {
        // Quarter seconds are exact in binary, so the clock lands exactly on each 0.5 s switch and
        // the new frame is due at that very step.
        platform::Engine::Step(0.25);
        frames.push_back(a->FrameAt(platform::Time::timeSinceLevelLoad()));
        offsetsY.push_back(object->GetComponent<platform::MeshRenderer>()->material()->mainTextureOffset().y);
    }
    // t = 0.25, 0.5, ..., 3.0
    EXPECT_EQ(frames, (std::vector<int64_t> { 2, 3, 3, 2, 2, 3, 3, 2, 2, 3, 3, 2 }));
    EXPECT_FLOAT_EQ(offsetsY[0], 0.0f) << "frames 2 and 3 are on the lower row";
    EXPECT_FLOAT_EQ(object->GetComponent<platform::MeshRenderer>()->material()->mainTextureOffset().x, 0.0f);
}

TEST_F(GraphicsTest, SpriteSheetCountsBeyondThirtyTwoBits)
{
    auto object = platform::GameObject::Create();
    auto& a = *object->AddComponent<AnimatedTexture>();
    // The last tile is the largest 32-bit integer, so last - first + 1 overflows unless it is
    // computed in 64 bits.
    a.Init(u"X_ANIMATED-X2147483647-B0-E2147483647-S1");
    ASSERT_TRUE(a.parametersOk);
    // count = 2^31; 3.5 s at 1 ms is 3500 periods.
    EXPECT_EQ(a.FrameAt(3.5), 3500);
    // 4.0e6 s at 1 ms is 4000000000 periods, and less one full round of 2147483648 that leaves
    // frame 1852516352.
    EXPECT_EQ(a.FrameAt(4.0e6), 4000000000LL % 2147483648LL) << "periods beyond 32 bits";
    // The period count is capped at 9.2e18 before the conversion to a 64-bit integer, which would
    // be undefined for 1e33.
    EXPECT_EQ(a.FrameAt(1e30), 9200000000000000000LL % 2147483648LL) << "a clock beyond 64 bits saturates";
    // With first 0 and last -1 the count is 0. FrameAt has to return 0 then, as taking a remainder
    // by zero is undefined.
    a.lastTileOffset = -1; // changed after the check: no frame count
    EXPECT_EQ(a.FrameAt(3.5), 0);
    // There is no expectation here: Update only has to return, with the zero count and no renderer
    // on the object.
    a.Update();
}

TEST_F(GraphicsTest, InitBeforeStartKeepsGivenParameters)
{
    auto object = platform::GameObject::Create(u"PLAIN");
    object->AddComponent<platform::MeshRenderer>();
    auto a = object->AddComponent<AnimatedTexture>();
    // The object's own name has no token, so parametersOk would turn false if the first step
    // parsed that name over the parameters given here.
    a->Init(u"ANIMATED-X2-Y1-B0-E1-S100");
    platform::Engine::Step(0.1);
    EXPECT_TRUE(a->parametersOk);
    EXPECT_EQ(a->textureparams, u"ANIMATED-X2-Y1-B0-E1-S100");
    EXPECT_FLOAT_EQ(a->_size.x, 0.5f);
}

TEST_F(GraphicsTest, BillboardFacesTheCameraWay)
{
    auto cameraObject = platform::GameObject::Create(u"cam");
    auto camera = cameraObject->AddComponent<platform::Camera>();
    // The roll of 10 degrees makes the up direction matter; matching only the forward direction
    // would not be enough.
    cameraObject->transform()->SetEulerAngles({ 20.0f, 135.0f, 10.0f });
    auto board = platform::GameObject::Create(u"board");
    board->transform()->SetPosition({ 3.0f, 1.0f, -2.0f });
    auto billboard = board->AddComponent<CameraFacingBillboard>();
    platform::Engine::Step(0.02);
    EXPECT_LT(Vector3::Distance(board->transform()->forward(), Vector3::Forward()), 1e-5f) << "no camera, no turn";
    billboard->m_Camera = camera;
    platform::Engine::Step(0.02);
    // The board takes the camera's own direction instead of turning towards the camera's position,
    // so where the board stands makes no difference.
    EXPECT_LT(Vector3::Distance(board->transform()->forward(), cameraObject->transform()->forward()), 1e-4f);
    EXPECT_LT(Vector3::Distance(board->transform()->up(), cameraObject->transform()->up()), 1e-4f);
    // Only the rotation may change.
    EXPECT_LT(Vector3::Distance(board->transform()->position(), { 3.0f, 1.0f, -2.0f }), 1e-6f);
}

TEST_F(GraphicsTest, FrameRateTextChangesTwiceASecond)
{
    auto object = platform::GameObject::Create(u"fps");
    auto text = object->AddComponent<platform::Text>();
    auto fps = object->AddComponent<FPSDisplay>();
    platform::Engine::Step(0.0); // a zero frame is skipped, not an infinite rate
    // 32 steps of 0.0625 s, exact in binary, make 2 s: one text change per 8 frames, and 1 /
    // 0.0625 = 16 frames a second.
    for (int i = 0; i < 32; ++i)
        platform::Engine::Step(0.0625);
    EXPECT_EQ(text->color().r, 1.0f);
    EXPECT_EQ(text->color().g, 0.0f);
    EXPECT_EQ(text->TextChanges(), 4) << "2 s at 0.5 s per update";
    EXPECT_EQ(text->text(), u"16.00");
    platform::Time::SetTimeScale(0.5f);
    // At half speed 8 steps of 0.125 s are 1 s of real time but 0.5 s of scaled time. One more
    // change instead of two shows that the update interval follows scaled time.
    for (int i = 0; i < 8; ++i)
        platform::Engine::Step(0.125);
    EXPECT_EQ(text->TextChanges(), 5);
    // The scaled frame time is 0.0625 s, and 0.5 / 0.0625 = 8, the same as 1 / 0.125 in real time.
    EXPECT_EQ(text->text(), u"8.00") << "the time scale over the scaled frame time is the real rate";
    (void)fps;
}

} // namespace
