// Frames of axis-aligned, pixel-aligned rectangles against reference images that
// ImageMagick composes with the operators of each blend mode; compared by `compare -metric AE`
// (a 1% fuzz absorbs the one-step rounding differences of the two pipelines).
#include "RasterFixture.h"

#include <sstream>

namespace platform::raster::testing {
namespace {

// The reference command spells this size as the text 64x48 and the frame's first rectangle repeats
// it in numbers, so a new size has to reach all of them.
constexpr int32_t kWidth = 64;
constexpr int32_t kHeight = 48;

// A 4x4 texture, rows in store order (row 0 is v 0, shown at the top).
std::vector<uint8_t> TexturePixels()
{
    // Red tells the column (40, 100, 160, 220) and green the row (220, 170, 120, 70), so a shifted
    // or flipped lookup shows up as wrong bytes. The last column is half transparent to bring
    // blending in: texel (3, 0) is 220, 220, 255, 128.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            rgba.push_back(static_cast<uint8_t>(40 + 60 * x));
            rgba.push_back(static_cast<uint8_t>(220 - 50 * y));
            rgba.push_back(static_cast<uint8_t>((x + y) % 2 ? 255 : 0));
            rgba.push_back(static_cast<uint8_t>(x == 3 ? 128 : 255));
        }
    return rgba;
}

std::vector<uint8_t> AlphaPixels(Color32 colour)
{
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 16; ++i) {
        rgba.insert(rgba.end(), { colour.r, colour.g, colour.b });
        // Steps of 17 span the whole range: 0 for the first texel, 15 * 17 = 255 for the last.
        rgba.push_back(static_cast<uint8_t>(i * 17));
    }
    return rgba;
}

// Answers the count of differing pixels, or -1 when the output does not begin with a number; -1
// fails both the check for 0 and the one for at least 320. The exit status is not consulted, since
// compare also ends non-zero for images that merely differ.
int64_t Difference(const std::string& compare, const std::string& a, const std::string& b)
{
    const std::string out = RunShell(compare + " -metric AE -fuzz 1% " + a + " " + b + " null:");
    std::istringstream in(out);
    double count = -1;
    in >> count;
    return in ? static_cast<int64_t>(count) : -1;
}

class ReferenceImageTest : public RasterTest {
protected:
    void SetUp() override
    {
        RasterTest::SetUp();
        m_convert = ImageMagick("convert");
        m_compare = ImageMagick("compare");
        if (m_convert.empty() || m_compare.empty())
            GTEST_SKIP() << "ImageMagick is not installed";
        m_folder = ScratchFolder("reference");
    }
    void TearDown() override
    {
        // A skip leaves SetUp before the folder is set, yet TearDown still runs.
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder);
        RasterTest::TearDown();
    }
    std::string File(const char* name) const { return (m_folder / name).string(); }

    std::string m_convert, m_compare;
    std::filesystem::path m_folder;
};

TEST_F(ReferenceImageTest, BlendModesTexturesAndTextureRectanglesMatchImageMagick)
{
    const Color32 alphaColour { 255, 128, 0, 255 };
    WritePam(File("tex.pam"), 4, 4, TexturePixels());
    WritePam(File("alpha.pam"), 4, 4, AlphaPixels(alphaColour));
    auto texture = TextureOf(4, 4, TextureFormat::RGBA32, TexturePixels());
    // The texels are black, so the orange in the result has to come from the draw's colour;
    // alpha.pam has it baked in instead.
    std::vector<uint8_t> alphaOnly;
    for (int i = 0; i < 16; ++i)
        alphaOnly.insert(alphaOnly.end(), { 0, 0, 0, static_cast<uint8_t>(i * 17) });
    auto alphaTexture = TextureOf(4, 4, TextureFormat::Alpha8, alphaOnly);

    Frame frame(kWidth, kHeight);
    frame.Draw({ .x = 0, .y = 0, .w = 64, .h = 48, .colour = { 40, 60, 80, 255 } });
    // Pass 0 adds colour times alpha: background red 40 becomes 40 + 200 * 128 / 255, about 140.
    frame.Draw({ .x = 4, .y = 4, .w = 20, .h = 12, .pass = 0, .colour = { 200, 30, 10, 128 } });
    frame.Draw({ .x = 14, .y = 8, .w = 20, .h = 14, .pass = 1, .colour = { 10, 200, 90, 100 } });
    // Pass 2 multiplies by the inverted colour, hence -negate in the reference: red 40 * (255 -
    // 64) / 255 is about 30.
    frame.Draw({ .x = 36, .y = 4, .w = 16, .h = 16, .pass = 2, .colour = { 64, 128, 192, 255 } });
    // Pass 3 adds the colour unscaled to the background times one minus alpha: 127 / 255 =
    // 0.498039, so red is 60 + 40 * 0.498, about 80.
    frame.Draw({ .x = 40, .y = 24, .w = 20, .h = 16, .pass = 3, .colour = { 60, 20, 100, 128 } });
    frame.Draw({ .x = 4, .y = 24, .w = 16, .h = 16, .shader = u"Tex", .texture = texture });
    // The rectangle from 0.5 to 1 is texels 2 and 3 each way, the crop 2x2+2+2.
    frame.Draw({ .x = 22, .y = 26, .w = 8, .h = 8, .shader = u"ColTex", .texture = texture, .texRect = { 0.5f, 0.5f, 1.0f, 1.0f } });
    frame.Draw({ .x = 22, .y = 36, .w = 16, .h = 8, .shader = u"ColTex", .colour = alphaColour, .texture = alphaTexture,
        .texRect = { 0.0f, 0.0f, 1.0f, 0.5f }, .alphaOnly = true });
    frame.Run();
    std::string error;
    ASSERT_TRUE(PngWriter::Write(*frame.target, File("out.png"), PngChannels::Rgb, &error)) << error;

    const std::string reference = m_convert + " -size 64x48 xc:'rgb(40,60,80)'"
        + " \\( -size 20x12 xc:'rgba(200,30,10,0.501961)' \\) -geometry +4+4 -compose Plus -composite"
        + " \\( -size 20x14 xc:'rgba(10,200,90,0.392157)' \\) -geometry +14+8 -compose Over -composite"
        + " \\( -size 16x16 xc:'rgb(64,128,192)' -negate \\) -geometry +36+4 -compose Multiply -composite"
        + " \\( +clone -crop 20x16+40+24 +repage -evaluate Multiply 0.498039 \\( -size 20x16 xc:'rgb(60,20,100)' \\)"
        + " -compose Plus -composite \\) -geometry +40+24 -compose Copy -composite"
        + " \\( " + File("tex.pam") + " -scale 400% \\) -geometry +4+24 -compose Over -composite"
        + " \\( " + File("tex.pam") + " -crop 2x2+2+2 +repage -scale 400% \\) -geometry +22+26 -compose Over -composite"
        + " \\( " + File("alpha.pam") + " -crop 4x2+0+0 +repage -scale 400% \\) -geometry +22+36 -compose Over -composite"
        + " -alpha off -depth 8 " + File("ref.png");
    int status = 0;
    const std::string output = RunShell(reference, &status);
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(Difference(m_compare, File("out.png"), File("ref.png")), 0);
    // The comparison is not blind: a frame that misses one rectangle differs.
    frame.Draw({ .x = 40, .y = 24, .w = 20, .h = 16, .colour = { 0, 0, 0, 255 } });
    frame.Run();
    ASSERT_TRUE(PngWriter::Write(*frame.target, File("wrong.png"), PngChannels::Rgb));
    // The black rectangle covers the whole 20x16 place of the pass 3 draw, so at least those 320
    // pixels must differ.
    EXPECT_GE(Difference(m_compare, File("wrong.png"), File("ref.png")), 20 * 16);
}

} // namespace
} // namespace platform::raster::testing
