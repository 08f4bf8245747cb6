// The main job's picture: the built host runs the sample core on the shipped sample data, as
// the README's first command does, and the screenshot shows the orange quad and the smiley
// sprite from the sample's asset archive. Pixels are read back with ImageMagick.
#include "tests/hoststart/HostShell.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#if defined(MORVANE_HOST_EXE) && defined(MORVANE_SAMPLE_ASSETS)

namespace {

namespace fs = std::filesystem;

using hoststart::tests::Quoted;
using hoststart::tests::ShellWithErrors;

TEST(MainJobPictureTest, TheScreenshotShowsTheColouredQuadAndTheSprite)
{
    int rc = -1;
    ShellWithErrors("command -v convert", &rc);
    if (rc != 0)
        GTEST_SKIP() << "ImageMagick is not installed";
    const fs::path shipped = fs::path(MORVANE_SAMPLE_ASSETS).parent_path() / "data";
    ASSERT_TRUE(fs::exists(shipped / "StreamingAssets" / "StreamingAssets.zip")) << "the build packs the sample archive";
    const fs::path root = fs::path(::testing::TempDir()) / ("hoststart-picture-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(shipped, root / "data", fs::copy_options::recursive);

    const fs::path shot = root / "shot.png";
    const std::string output = ShellWithErrors("env MORVANE_SAMPLE_QUIT_AFTER=8 " + Quoted(MORVANE_HOST_EXE) + " --core " + Quoted(MORVANE_SAMPLE_CORE) +
                                         " --data " + Quoted(root / "data") + " --fps 0 --screenshot " + Quoted(shot),
                                     &rc);
    ASSERT_EQ(rc, 0) << output;
    EXPECT_NE(output.find("drew 8 frames"), std::string::npos) << output;
    EXPECT_NE(output.find("sprite 16x16 filled 1 time(s)"), std::string::npos) << output;
    EXPECT_EQ(ShellWithErrors("identify -format '%w %h' " + Quoted(shot), &rc), "1024 768");

    // The quad at (96, 192), 320 x 384; the 16 x 16 sprite at (544, 192), 24 screen pixels a
    // texel, point-filtered; black everywhere else.
    const struct {
        const char* what;
        int x, y;
        const char* colour;
    } probes[] = {
        { "quad centre", 256, 384, "srgb(255,128,0)" },
        { "quad top left", 100, 196, "srgb(255,128,0)" },
        { "quad bottom right", 412, 572, "srgb(255,128,0)" },
        { "left of the quad", 90, 384, "srgb(0,0,0)" },
        { "face", 736, 384, "srgb(255,204,0)" },
        { "left eye", 544 + 5 * 24 + 12, 192 + 5 * 24 + 12, "srgb(64,32,0)" },
        { "mouth", 544 + 7 * 24 + 12, 192 + 12 * 24 + 12, "srgb(64,32,0)" },
        { "transparent sprite corner", 544 + 12, 192 + 12, "srgb(0,0,0)" },
        { "between the two", 480, 384, "srgb(0,0,0)" },
        { "screen corner", 5, 5, "srgb(0,0,0)" },
    };
    for (const auto& p : probes) {
        const std::string at = std::to_string(p.x) + "," + std::to_string(p.y);
        EXPECT_EQ(ShellWithErrors("convert " + Quoted(shot) + " -format '%[pixel:p{" + at + "}]' info:", &rc), p.colour) << p.what << " at " << at;
    }
    fs::remove_all(root);
}

} // namespace

#endif
