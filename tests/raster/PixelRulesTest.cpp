// The executor's building blocks and rules, checked pixel by pixel: formats, sampling, the
// alpha channel of the blend modes, clipping, vertex colours, instancing, copies and the
// frame clear of the screen and camera targets.
#include "RasterFixture.h"

#include "platform/raster/Blend.h"
#include "platform/raster/FrameCapture.h"
#include "platform/raster/TextureSampler.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

#include <cmath>

namespace platform::raster::testing {
namespace {

using Rgba = std::array<uint8_t, 4>;

// Turns a float colour into bytes, so that expectations can be written as whole numbers and
// compared exactly.
Rgba Bytes(Color c) { return { ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a) }; }

// Decodes each sample and encodes it again, so a wrong byte order shows in the colour and a lossy
// step in the bytes.
TEST(PixelCodecTest, EachFormatReadsAndWritesItsByteOrder)
{
    struct Case {
        TextureFormat format;
        std::vector<uint8_t> bytes;
        Rgba rgba;
    };
    // The 16-bit formats store the low byte first: { 0x50, 0xA0 } is 0xA050, so alpha is 10, red
    // 0, green 5 and blue 0. A four-bit value widens by 17, which gives 170 for alpha and 85 for
    // green. Alpha8 reads as black, and RGB24 as opaque.
    const Case cases[] = {
        { TextureFormat::Alpha8, { 0x80 }, { 0, 0, 0, 0x80 } },
        { TextureFormat::RGB24, { 10, 20, 30 }, { 10, 20, 30, 255 } },
        { TextureFormat::RGBA32, { 10, 20, 30, 40 }, { 10, 20, 30, 40 } },
        { TextureFormat::ARGB32, { 40, 10, 20, 30 }, { 10, 20, 30, 40 } },
        { TextureFormat::RGB565, { 0x1F, 0xF8 }, { 255, 0, 255, 255 } }, // red in the top five bits, blue in the low five
        { TextureFormat::RGB565, { 0xE0, 0x07 }, { 0, 255, 0, 255 } },
        { TextureFormat::ARGB4444, { 0x00, 0xF0 }, { 0, 0, 0, 255 } }, // alpha in the top four bits
        { TextureFormat::ARGB4444, { 0x0F, 0x0F }, { 255, 0, 255, 0 } },
        { TextureFormat::ARGB4444, { 0x50, 0xA0 }, { 0, 85, 0, 170 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatName(c.format));
        EXPECT_EQ(Bytes(DecodePixel(c.format, c.bytes.data())), c.rgba);
        // EncodePixel gets a bare pointer, so the buffer must already have the pixel's full size.
        std::vector<uint8_t> written(c.bytes.size());
        EncodePixel(c.format, DecodePixel(c.format, c.bytes.data()), written.data());
        EXPECT_EQ(written, c.bytes);
    }
}

// With two texels the centres lie at u 0.25 and 0.75. Repeat takes -0.2 to 0.8, the white texel,
// and 1.2 to 0.2, the black one. Bilinear repeat at 0 lies halfway between the black centre at
// 0.25 and the wrapped white one at -0.25, so it gives 128.
TEST(TextureSamplerTest, PointBilinearClampAndRepeat)
{
    // 2 x 1: black then white (bytes R G B A).
    const uint8_t pixels[] = { 0, 0, 0, 255, 255, 255, 255, 255 };
    struct Case {
        FilterMode filter;
        TextureWrapMode wrap;
        float u;
        uint8_t red;
    };
    const Case cases[] = {
        { FilterMode::Point, TextureWrapMode::Clamp, 0.49f, 0 },
        { FilterMode::Point, TextureWrapMode::Clamp, 0.51f, 255 },
        { FilterMode::Point, TextureWrapMode::Clamp, 1.7f, 255 },
        { FilterMode::Point, TextureWrapMode::Repeat, 1.2f, 0 },
        { FilterMode::Point, TextureWrapMode::Repeat, -0.2f, 255 },
        { FilterMode::Bilinear, TextureWrapMode::Clamp, 0.5f, 128 },  // halfway between the centres
        { FilterMode::Bilinear, TextureWrapMode::Clamp, 0.25f, 0 },   // on the first centre
        { FilterMode::Bilinear, TextureWrapMode::Clamp, 0.0f, 0 },    // the edge holds the edge texel
        { FilterMode::Bilinear, TextureWrapMode::Repeat, 0.0f, 128 }, // wraps to the last texel
        { FilterMode::Trilinear, TextureWrapMode::Clamp, 0.5f, 128 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "filter " << static_cast<int>(c.filter) << " wrap " << static_cast<int>(c.wrap) << " u " << c.u);
        const TextureSampler sampler(pixels, 2, 1, TextureFormat::RGBA32, c.filter, c.wrap);
        EXPECT_EQ(ToByte(sampler.Sample(c.u, 0.5f).r), c.red);
    }
    // No pixels and no size: sampling must give transparent black and not read through the null
    // pointer.
    const TextureSampler empty(nullptr, 0, 0, TextureFormat::RGBA32, FilterMode::Point, TextureWrapMode::Repeat);
    EXPECT_EQ(Bytes(empty.Sample(0.5f, 0.5f)), (Rgba { 0, 0, 0, 0 }));
}

// Computes the expected result of each mode in floats and compares it with BlendPixel after
// rounding to bytes. For SrcAlphaOne, red is 0.8 * 0.5 + 100 / 255, about 0.792, which is byte
// 202.
TEST(BlendTest, EachModeAppliesItsFactorsToAllFourChannels)
{
    const Color source { 0.8f, 0.4f, 0.2f, 0.5f };
    const Rgba dest { 100, 150, 200, 255 };
    // The source alpha comes in separately because it weighs the colour channels too. For channel
    // 3, s is that same alpha, so SrcAlphaOne gives 0.5 * 0.5 + 1 = 1.25 there, a result above the
    // range.
    auto expect = [](float s, float d, BlendPass pass, float sa) {
        switch (pass) {
        case BlendPass::SrcAlphaOne: return s * sa + d;
        case BlendPass::SrcAlphaOneMinusSrcAlpha: return s * sa + d * (1 - sa);
        case BlendPass::ZeroOneMinusSrcColor: return d * (1 - s);
        case BlendPass::OneOneMinusSrcAlpha: return s + d * (1 - sa);
        }
        return 0.0f;
    };
    // The modes are reached through their numbers, so this also holds BlendPass to the values 0 to
    // 3. The checks after the loop take the nearest number on either side.
    for (int32_t mode = 0; mode < 4; ++mode) {
        SCOPED_TRACE(mode);
        const auto pass = static_cast<BlendPass>(mode);
        Rgba pixel = dest;
        BlendPixel(pass, source, pixel.data());
        const float s[4] = { source.r, source.g, source.b, source.a };
        for (int ch = 0; ch < 4; ++ch)
            EXPECT_EQ(pixel[ch], ToByte(expect(s[ch], dest[ch] / 255.0f, pass, source.a))) << "channel " << ch;
    }
    EXPECT_FALSE(IsBlendPass(4));
    EXPECT_FALSE(IsBlendPass(-1));
}

// Paints the frame red without a set clip, then green through a clip rectangle, so a red pixel is
// one the clip kept out.
TEST_F(RasterTest, ClipRectangleKeepsItsInclusiveEdgesAndTheInitialOneClipsNothing)
{
    Frame frame(128, 96);
    // The default clip { 1024, 768, 0, 0 } starts beyond this 128 x 96 frame. Taken as an ordinary
    // rectangle it would hide the whole quad, yet it must clip nothing.
    frame.Draw({ .x = 0, .y = 0, .w = 128, .h = 96, .colour = { 255, 0, 0, 255 } }); // initial clip
    // ConfigOf cuts the far edges to whole numbers and adds 1: 10.5 + 100.7 = 111.2 becomes 112,
    // and 20.25 + 50.9 = 71.15 becomes 72.
    frame.Draw({ .x = 0, .y = 0, .w = 128, .h = 96, .colour = { 0, 255, 0, 255 }, .clip = { 10.5f, 20.25f, 100.7f, 50.9f } });
    frame.Run();
    // Row 2 of "_config" is (10.5, 20.25, 112, 72): pixel centres from 10.5 and 20.25 up to
    // (not including) 112 and 72 pass.
    const Rgba green { 0, 255, 0, 255 }, red { 255, 0, 0, 255 };
    struct Case {
        int32_t x, y;
        Rgba colour;
    };
    // Pairs of neighbours on both sides of an edge: column 10 has its centre at 10.5 and passes,
    // column 9 at 9.5 does not; column 111 passes at 111.5, column 112 does not at 112.5.
    for (const Case& c : { Case { 10, 20, green }, Case { 9, 20, red }, Case { 10, 19, red }, Case { 111, 71, green },
             Case { 112, 71, red }, Case { 111, 72, red }, Case { 0, 0, red }, Case { 127, 95, red } }) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(frame.At(c.x, c.y), c.colour);
    }
}

TEST_F(RasterTest, VertexColoursInterpolateAndTheColourOnlyMaterialIgnoresTexture)
{
    auto texture = TextureOf(1, 1, TextureFormat::RGBA32, { 0, 0, 255, 255 });
    // In QuadMesh's vertex order: top left, top right, bottom right, bottom left.
    const Color corners[4] = { Color::Red(), Color::Red(), Color::Blue(), Color::Blue() }; // top red, bottom blue
    Frame frame(8, 8);
    frame.Draw({ .x = 0, .y = 0, .w = 8, .h = 8, .shader = u"ColArrayTex", .unitQuad = false, .corners = corners });
    // Covers the top left 2 x 2 pixels with the blue texture bound. Plain green there shows that
    // the texture had no part in the result.
    frame.Draw({ .x = 0, .y = 0, .w = 2, .h = 2, .shader = u"Col", .colour = { 0, 255, 0, 255 }, .texture = texture });
    frame.Run();
    EXPECT_EQ(frame.At(1, 1), (Rgba { 0, 255, 0, 255 }));
    // Column 4 lies clear of the green quad, so these pixels show the gradient alone.
    const Rgba top = frame.At(4, 2), bottom = frame.At(4, 7);
    EXPECT_GT(top[0], top[2]);
    EXPECT_GT(bottom[2], bottom[0]);
    EXPECT_EQ(bottom[0], ToByte(1.0f / 16.0f)); // centre 7.5 of 8: 1/16 of the way from blue
}

// Draws one unit quad three times in a single call, with the position and the colour of an
// instance taken from the same index of two arrays.
TEST_F(RasterTest, InstancedDrawPlacesEachInstanceWithItsOwnConfig)
{
    Frame frame(16, 4);
    auto quad = QuadMesh(0, 0, 1, 1);
    std::vector<Matrix4x4> placements, configs;
    const Color32 colours[3] = { { 255, 0, 0, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 } };
    // Scale 4 and offset i * 5 put the quads on columns 0 to 3, 5 to 8 and 10 to 13, which leaves
    // column 4 empty between the first two.
    for (int i = 0; i < 3; ++i) {
        Matrix4x4 m = Matrix4x4::Identity();
        m.m00 = 4;
        m.m11 = 4;
        m.m03 = static_cast<float>(i * 5);
        placements.push_back(m);
        configs.push_back(ConfigOf({ .colour = colours[i] }));
    }
    MaterialPropertyBlock block;
    block.SetMatrixArray(Shader::PropertyToID("_configArray"), configs);
    frame.buffer.DrawMeshInstanced(quad, 0, MaterialNamed(u"ColInstanced"), 1, placements, 3, &block);
    frame.Run();
    EXPECT_EQ(frame.At(0, 0), (Rgba { 255, 0, 0, 255 }));
    EXPECT_EQ(frame.At(5, 3), (Rgba { 0, 255, 0, 255 }));
    EXPECT_EQ(frame.At(13, 2), (Rgba { 0, 0, 255, 255 }));
    EXPECT_EQ(frame.At(4, 0), (Rgba { 0, 0, 0, 0 })); // the gap
}

// Records three draws that cannot be carried out, then a good one. The blue pixel shows that the
// buffer ran on to its end, and the empty corner that none of the bad draws left a mark.
TEST_F(RasterTest, BadDrawsDrawNothingAndDoNotStopTheBuffer)
{
    Frame frame(4, 4);
    auto broken = lang::MakeRef<Mesh>(); // no vertex buffer
    frame.buffer.DrawMesh(broken, Matrix4x4::Identity(), MaterialNamed(u"Col"), 0, 1, nullptr);
    // The blend passes are 0 to 3, so pass 7 does not exist.
    frame.Draw({ .x = 0, .y = 0, .w = 4, .h = 4, .pass = 7, .colour = { 255, 0, 0, 255 } });
    auto stray = QuadMesh(0, 0, 4, 4);
    // Index 9 points past the mesh's four vertices, although the other three are valid.
    const std::array<int32_t, 4> outside { 0, 1, 2, 9 };
    stray->SetIndices(outside, MeshTopology::Quads, 0);
    frame.buffer.DrawMesh(stray, Matrix4x4::Identity(), MaterialNamed(u"Col"), 0, 1, nullptr);
    frame.Draw({ .x = 0, .y = 0, .w = 2, .h = 2, .colour = { 0, 0, 255, 255 } });
    frame.Run();
    EXPECT_EQ(frame.At(0, 0), (Rgba { 0, 0, 255, 255 }));
    // Outside the blue 2 x 2 quad but inside the red and the stray one, so either of them would
    // show here.
    EXPECT_EQ(frame.At(3, 3), (Rgba { 0, 0, 0, 0 }));
}

TEST_F(RasterTest, SharedEdgesCoverEachPixelOnce)
{
    // Two additive halves of a quad over a diagonal: a pixel covered twice would be brighter.
    Frame frame(16, 16);
    // An opaque additive draw adds 100 once, and a pixel taken by both triangles would hold 200.
    // The fractional edges leave some border pixels uncovered: row 0 has its centre at 0.5, above
    // the quad's top at 0.7, and stays 0.
    frame.Draw({ .x = 0.3f, .y = 0.7f, .w = 15.1f, .h = 14.6f, .pass = 0, .colour = { 100, 100, 100, 255 } });
    frame.Run();
    const auto pixels = frame.target->CopyPixels();
    for (size_t i = 0; i < pixels.size(); i += 4)
        EXPECT_TRUE(pixels[i] == 0 || pixels[i] == 100) << "pixel " << i / 4;
}

// Copies the same target once at equal size, where all bytes must match, and once to twice the
// size in a format without alpha.
TEST_F(RasterTest, BlitScalesAndConvertsAndCopiesTheCurrentTarget)
{
    Frame frame(4, 2);
    frame.Draw({ .x = 0, .y = 0, .w = 2, .h = 2, .colour = { 255, 0, 0, 255 } });
    auto copy = lang::MakeRef<RenderTexture>(4, 2, 0);
    auto wide = lang::MakeRef<Texture2D>(8, 4, TextureFormat::RGB24, false, false);
    // The source is named as the current target and not by its texture. Frame::Run makes the
    // frame's target active before it executes the buffer.
    frame.buffer.Blit(RenderTargetIdentifier::Builtin(BuiltinRenderTextureType::CurrentActive), RenderTargetIdentifier::Of(copy));
    frame.buffer.Blit(RenderTargetIdentifier::Builtin(BuiltinRenderTextureType::CurrentActive), RenderTargetIdentifier::Of(wide));
    frame.Run();
    EXPECT_EQ(copy->CopyPixels(), frame.target->CopyPixels());
    const auto rgb = wide->CopyPixels();
    // The red columns 0 and 1 of 4 become 0 to 3 of 8. Column 7 starts at byte 7 * 3 = 21 and
    // comes from the empty half.
    EXPECT_EQ((std::array<uint8_t, 3> { rgb[0], rgb[1], rgb[2] }), (std::array<uint8_t, 3> { 255, 0, 0 }));
    EXPECT_EQ((std::array<uint8_t, 3> { rgb[21], rgb[22], rgb[23] }), (std::array<uint8_t, 3> { 0, 0, 0 })); // x 7 of the first row
}

// Runs the same additive draw three times into two targets. The camera's is cleared for each frame
// and stays at 100, while the frame's own adds up 100, 200 and then 255 at the limit.
TEST_F(RasterTest, ScreenAndCameraTargetsStartEachFrameClearedOtherTargetsKeepTheirPixels)
{
    auto object = GameObject::Create(u"MainCamera");
    auto camera = object->AddComponent<Camera>();
    auto cameraTarget = lang::MakeRef<RenderTexture>(4, 4, 0);
    camera->SetTargetTexture(cameraTarget);
    Frame frame(4, 4);
    frame.Draw({ .x = 0, .y = 0, .w = 4, .h = 4, .pass = 0, .colour = { 100, 0, 0, 255 } });
    // The camera gets its own CommandBuffer constructed from the frame's, so this has to follow
    // the Draw above to include it.
    camera->AddCommandBuffer(CameraEvent::AfterForwardOpaque, lang::MakeRef<CommandBuffer>(frame.buffer));
    for (int i = 0; i < 3; ++i) {
        Engine::Step(1.0 / 60.0);
        frame.Run(); // a plain render texture: additive draws pile up
    }
    EXPECT_EQ(camera->renderCount(), 3);
    EXPECT_EQ(cameraTarget->CopyPixels()[0], 100);
    EXPECT_EQ(cameraTarget->CopyPixels()[3], 255);
    EXPECT_EQ(frame.At(0, 0)[0], 255);
    // A camera with a target texture is captured from that texture; no camera means the screen.
    EXPECT_EQ(FrameCapture::TargetOf(camera.get()), cameraTarget);
    EXPECT_EQ(FrameCapture::TargetOf(nullptr), Graphics::ScreenTarget());
}

// Rows are stored from v 0 upwards and a PNG starts at the top, so the second stored row comes out
// first. The order of pixels within a row stays as it is.
TEST_F(RasterTest, PngWriterPutsTheTopRowFirstAndReportsFailures)
{
    // TextureOf takes RGBA and stores alpha first for ARGB32, so the output also shows that the
    // channels are put back in order.
    auto texture = TextureOf(2, 2, TextureFormat::ARGB32, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 });
    EXPECT_EQ(PngWriter::TopDownRows(*texture, PngChannels::Rgba),
        (std::vector<uint8_t> { 9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7, 8 }));
    EXPECT_EQ(PngWriter::TopDownRows(*texture, PngChannels::Rgb), (std::vector<uint8_t> { 9, 10, 11, 13, 14, 15, 1, 2, 3, 5, 6, 7 }));
    std::string error;
    // The folder does not exist, so the write has to fail, name the path in the error and leave no
    // file.
    EXPECT_FALSE(PngWriter::Write(*texture, "/nonexistent-folder/x.png", PngChannels::Rgb, &error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder/x.png"));
    // A texture without pixels is refused as well.
    auto empty = lang::MakeRef<Texture2D>(0, 0, TextureFormat::RGBA32, false, false);
    EXPECT_FALSE(PngWriter::Write(*empty, "/tmp/never.png", PngChannels::Rgb, &error));
}

} // namespace
} // namespace platform::raster::testing
