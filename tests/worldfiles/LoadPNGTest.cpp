/*
 * Checks LoadPNG by comparing its textures with ImageMagick's decoding of the same files. Make
 * writes a picture through raw bytes, LoadPNG reads it, and TopFirst and Pixels bring both results
 * to the same row order before they are compared. Input that cannot be loaded must yield a 2 x 2
 * texture, so the failure tests look at the size. The image limits are shared by the whole
 * process, so a test that changes them must not leave them changed for the next.
 */
#include "platform/render/ImageDecoding.h"
#include "platform/render/Texture2D.h"
#include "tests/worldfiles/WorldFilesTestSupport.h"

using namespace worldfiles_tests;

namespace {

// ImageMagick's own program, called by its full path.
const char* kConvert = "/usr/bin/convert";

class LoadPNGTest : public WorldFilesTest {
protected:
    // The base part runs first because Make needs its root folder. A skip here keeps the test body
    // from running, while TearDown still runs.
    void SetUp() override
    {
        WorldFilesTest::SetUp();
        if (!fs::exists(kConvert) || !HasTool("python3"))
            GTEST_SKIP() << "ImageMagick or python3 missing";
    }
    // Puts the default limits back even when a test stopped early between two SetImageLimits
    // calls.
    void TearDown() override
    {
        platform::SetImageLimits({});
        WorldFilesTest::TearDown();
    }
    // A w x h picture with varied colours and alphas, written by ImageMagick from raw RGBA.
    fs::path Make(const std::string& file, int w, int h, const std::string& options = {})
    {
        // Four bytes a pixel, top row first. Larger pictures run past a byte and the cast wraps
        // them: at x = 39 the red value 1563 is stored as 27.
        std::vector<uint8_t> raw;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c : { x * 40 + 3, y * 60 + 7, (x * 13 + y * 29) % 256, 255 - x * 10 - y * 20 })
                    raw.push_back(static_cast<uint8_t>(c));
        WriteBytes(Root() / "raw.rgba", raw);
        const fs::path out = Root() / file;
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
        // failed run the path is still returned.
        EXPECT_TRUE(RunTool(std::string(kConvert) + " -size " + std::to_string(w) + "x" + std::to_string(h) + " -depth 8 rgba:" + Quoted(Root() / "raw.rgba")
                            + " " + options + " " + Quoted(out)));
        return out;
    }
    // ImageMagick's decode of a file as RGBA rows, top first.
    std::vector<uint8_t> Pixels(const fs::path& file)
    {
        // A failed run gives an empty vector, which cannot equal the pixels of a loaded texture,
        // so the comparison fails instead of passing by accident.
        const auto out = RunTool(std::string(kConvert) + " " + Quoted(file) + " -depth 8 rgba:-");
        return out ? std::vector<uint8_t>(out->begin(), out->end()) : std::vector<uint8_t> {};
    }
    // The texture's store (rows from the bottom) turned to top-first rows.
    static std::vector<uint8_t> TopFirst(const platform::Texture2D& texture)
    {
        const std::vector<uint8_t> store = texture.GetPixels32();
        const size_t stride = static_cast<size_t>(texture.width()) * 4;
        std::vector<uint8_t> rows;
        // Copies whole rows from the last stored one down. With width 5 and height 3 the stride is
        // 20, so bytes 40 to 59 come first. The counter is signed so that it can reach -1 and end
        // the loop.
        for (int32_t y = texture.height() - 1; y >= 0; --y)
            rows.insert(rows.end(), store.begin() + static_cast<std::ptrdiff_t>(stride * y), store.begin() + static_cast<std::ptrdiff_t>(stride * (y + 1)));
        return rows;
    }
};

} // namespace

TEST_F(LoadPNGTest, PngPixelsEqualImageMagicksAndJpgStaysClose)
{
    const fs::path png = Make("t.png", 5, 3);
    auto texture = VellFileUtilities::LoadPNG(U(png.string()));
    ASSERT_EQ(texture->width(), 5);
    ASSERT_EQ(texture->height(), 3);
    EXPECT_EQ(texture->format(), platform::TextureFormat::RGBA32);
    EXPECT_EQ(TopFirst(*texture), Pixels(png));

    // A grey PNG with a palette of its own kind still comes out as RGBA.
    const fs::path grey = Make("g.png", 4, 4, "-colorspace Gray -type Grayscale");
    EXPECT_EQ(TopFirst(*VellFileUtilities::LoadPNG(U(grey.string()))), Pixels(grey));

    // JPEG decoders may round differently, so the largest difference in a single channel is
    // measured instead of asking for equal bytes.
    const fs::path jpg = Make("t.jpg", 16, 8, "-quality 95");
    auto fromJpg = VellFileUtilities::LoadPNG(U(jpg.string()));
    ASSERT_EQ(fromJpg->width(), 16);
    ASSERT_EQ(fromJpg->height(), 8);
    const auto ours = TopFirst(*fromJpg);
    const auto theirs = Pixels(jpg);
    // Must stop the test on a mismatch, since the loop below indexes both vectors by the size of
    // the first.
    ASSERT_EQ(ours.size(), theirs.size());
    int worst = 0;
    for (size_t i = 0; i < ours.size(); ++i)
        worst = std::max(worst, std::abs(int(ours[i]) - int(theirs[i])));
    EXPECT_LE(worst, 3);
}

TEST_F(LoadPNGTest, MissingTruncatedAndOversizedImagesLeaveTheSmallTexture)
{
    auto missing = VellFileUtilities::LoadPNG(U((Root() / "none.png").string()));
    EXPECT_EQ(missing->width(), 2);
    EXPECT_EQ(missing->height(), 2);

    const fs::path png = Make("big.png", 40, 30);
    const fs::path jpg = Make("big.jpg", 40, 30);
    for (const fs::path& image : { png, jpg }) {
        SCOPED_TRACE(image.string());
        auto bytes = ReadBytes(image);
        // Half the file keeps the start of the image but loses the rest, so the failure comes from
        // missing data. It must log exactly one error.
        bytes.resize(bytes.size() / 2);
        WriteBytes(Root() / "cut", bytes);
        platform::LogCapture capture;
        auto cut = VellFileUtilities::LoadPNG(U((Root() / "cut").string()));
        EXPECT_EQ(cut->width(), 2);
        EXPECT_EQ(capture.Texts(platform::LogType::Error).size(), 1U);

        // Each limit is tried alone: 40 is wider than the 32 allowed here, and next the 1200
        // pixels exceed 1000 while both sides stay far below 16384.
        platform::SetImageLimits({ 32, int64_t(1) << 20 });
        EXPECT_EQ(VellFileUtilities::LoadPNG(U(image.string()))->width(), 2);
        platform::SetImageLimits({ 16384, 1000 });
        EXPECT_EQ(VellFileUtilities::LoadPNG(U(image.string()))->width(), 2);
        // With the defaults back the same file loads at its full width, which shows that the
        // limits caused the two refusals and not the file.
        platform::SetImageLimits({});
        EXPECT_EQ(VellFileUtilities::LoadPNG(U(image.string()))->width(), 40);
    }
    WriteText(Root() / "text.png", "not an image at all");
    EXPECT_EQ(VellFileUtilities::LoadPNG(U((Root() / "text.png").string()))->width(), 2);
}
