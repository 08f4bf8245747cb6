// The sprite-sheet step against pixels: ImageMagick draws a 4 x 2 sheet of distinct colours,
// LoadPNG loads it, and sampling at the centre of the frame the step chose (offset + scale / 2)
// gives the colour ImageMagick crops at that frame, counted from the top-left.
#include "platform/loop/Engine.h"
#include "platform/raster/TextureSampler.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "tests/worldfiles/WorldFilesTestSupport.h"
#include "worldfiles/graphics/AnimatedTexture.h"

#include <cmath>

using namespace worldfiles_tests;

namespace {

// The tool is called by this fixed path, and SetUp checks the same path, so a copy installed
// elsewhere does not count.
const char* kConvert = "/usr/bin/convert";

class SpriteSheetPixelsTest : public WorldFilesTest {
protected:
    // Skipping in SetUp keeps the test body from running, but TearDown still runs, so it must cope
    // with a scene that was never built.
    void SetUp() override
    {
        WorldFilesTest::SetUp();
        platform::Engine::ResetForTests();
        if (!fs::exists(kConvert))
            GTEST_SKIP() << "ImageMagick missing";
    }
    void TearDown() override
    {
        platform::Engine::ResetForTests();
        WorldFilesTest::TearDown();
    }
};

TEST_F(SpriteSheetPixelsTest, SampledFrameCentreIsTheCroppedFrame)
{
    // No two colours are equal, so landing on a wrong cell cannot pass unnoticed. The cell at a
    // row and column uses index row * 4 + column.
    const char* colours[8] = { "#ff0000", "#00ff00", "#0000ff", "#ffff00", "#ff00ff", "#00ffff", "#804000", "#ffffff" };
    std::string command = std::string(kConvert) + " -size 8x8";
    for (int row = 0; row < 2; ++row) {
        // The parentheses are escaped for the shell. Each group joins four 8 x 8 tiles side by
        // side with +append, and the final -append stacks the two rows into 32 x 16.
        command += " \\(";
        for (int column = 0; column < 4; ++column)
            command += std::string(" xc:") + colours[row * 4 + column];
        command += " +append \\)";
    }
    const fs::path sheet = Root() / "sheet.png";
    ASSERT_TRUE(RunTool(command + " -append -depth 8 PNG32:" + Quoted(sheet)).has_value());
    auto texture = worldfiles::VellFileUtilities::LoadPNG(U(sheet.string()));
    ASSERT_TRUE(texture);
    ASSERT_EQ(texture->width(), 32);
    ASSERT_EQ(texture->height(), 16);
    const std::vector<uint8_t> pixels = texture->GetPixels32();
    // Point filtering returns one texel unblended, so the sample can be compared exactly with the
    // cropped pixel.
    const platform::raster::TextureSampler sampler(pixels.data(), 32, 16, platform::TextureFormat::RGBA32, platform::FilterMode::Point, platform::TextureWrapMode::Clamp);

    // The object's name is where this test states the sheet's layout, so it has to agree with the
    // 4 x 2 sheet drawn above.
    auto object = platform::GameObject::Create(u"SHEET_ANIMATED-X4-Y2-B0-E7-S100");
    auto material = lang::MakeRef<platform::Material>(u"sheet", std::u16string(platform::Shader::UnlitTexture));
    material->SetMainTexture(texture);
    object->AddComponent<platform::MeshRenderer>()->SetSharedMaterial(material);
    auto animated = object->AddComponent<worldfiles::AnimatedTexture>();
    // This step is half as long as the later ones, so the checks fall at 0.05, 0.15 and so on up
    // to 0.75 seconds, away from multiples of 0.1 where rounding could pick the neighbouring
    // frame.
    platform::Engine::Step(0.05);
    for (int frame = 0; frame < 8; ++frame) {
        if (frame > 0)
            platform::Engine::Step(0.1);
        ASSERT_TRUE(animated->parametersOk);
        auto instance = object->GetComponent<platform::MeshRenderer>()->material();
        ASSERT_EQ(instance->mainTexture(), texture);
        const platform::Vector2 offset = instance->GetTextureOffset(u"_MainTex");
        const platform::Vector2 scale = instance->GetTextureScale(u"_MainTex");
        const platform::Color sampled = sampler.Sample(offset.x + scale.x / 2, offset.y + scale.y / 2);
        const int column = frame % 4, row = frame / 4;
        // The crop takes the pixel in the middle of the 8 x 8 cell as three raw bytes. Frame 5 is
        // column 1, row 1, so it reads pixel (12, 12) and gets #00ffff.
        const auto crop = RunTool(std::string(kConvert) + " " + Quoted(sheet) + " -crop 1x1+" + std::to_string(column * 8 + 4) + "+"
            + std::to_string(row * 8 + 4) + " -depth 8 rgb:-");
        ASSERT_TRUE(crop && crop->size() == 3) << frame;
        // The cast matters where char is signed: a byte of 255 would otherwise compare as -1.
        EXPECT_EQ(std::lround(sampled.r * 255), static_cast<uint8_t>((*crop)[0])) << "frame " << frame;
        EXPECT_EQ(std::lround(sampled.g * 255), static_cast<uint8_t>((*crop)[1])) << "frame " << frame;
        EXPECT_EQ(std::lround(sampled.b * 255), static_cast<uint8_t>((*crop)[2])) << "frame " << frame;
    }
}

} // namespace
