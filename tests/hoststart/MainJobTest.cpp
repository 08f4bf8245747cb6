// The main job as a user runs it: the built host with the sample core over a data folder
// whose archive the zip tool made; the summary says what the native core received.
#include "tests/hoststart/HostShell.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#ifdef MORVANE_HOST_EXE

namespace {

namespace fs = std::filesystem;

using hoststart::tests::Quoted;
using hoststart::tests::ShellWithErrors;

// Packs two sounds with zip, runs the host on that archive, then checks three things: the exit
// code and printed output, the unpacked file on disk, and the screenshot.
TEST(MainJobTest, TheSampleCoreRunsEndToEndAndAsksToQuit)
{
    int rc = -1;
    ShellWithErrors("command -v zip", &rc);
    if (rc != 0)
        GTEST_SKIP() << "zip is not installed";
    // The process id keeps test processes running at the same time out of each other's folders;
    // remove_all then clears anything left under a reused id.
    const fs::path root = fs::path(::testing::TempDir()) / ("hoststart-mainjob-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "assets");
    fs::create_directories(root / "data");
    fs::create_directories(root / "src/sounds");
    // The temporary stream closes at the end of this statement, so the text is on disk before zip
    // reads it.
    std::ofstream(root / "src/sounds/ping.wav") << "RIFF sample";
    fs::copy_file(fs::path(MORVANE_SAMPLE_ASSETS) / "sounds/chime.wav", root / "src/sounds/chime.wav");
    // Zipping from inside src stores entries as sounds/ping.wav, without the temp folder's path;
    // && lets a failed cd reach rc too.
    ShellWithErrors("cd " + Quoted(root / "src") + " && zip -q -r " + Quoted(root / "assets/StreamingAssets.zip") + " sounds", &rc);
    ASSERT_EQ(rc, 0);
    const auto archiveSize = fs::file_size(root / "assets/StreamingAssets.zip");

    // The 2D run: this assets folder holds no 3D level.
    const std::string output = ShellWithErrors("env MORVANE_SAMPLE_3D=0 MORVANE_SAMPLE_QUIT_AFTER=12 " + Quoted(MORVANE_HOST_EXE) + " --core " + Quoted(MORVANE_SAMPLE_CORE) +
                                         " --data " + Quoted(root / "data") + " --assets " + Quoted(root / "assets") +
                                         " --frames 500 --fps 0 --screenshot " + Quoted(root / "shot.png"),
                                     &rc);
    EXPECT_EQ(rc, 0) << output;
    // Each line is searched from the start of the output, so their order isn't checked. Twelve
    // frames against --frames 500 shows that the core's quit request ended the run.
    for (const std::string& line : {
             std::string("vivorezovizo sample: quit after 12 updates"),
             "received Assets.zip of " + std::to_string(archiveSize) + " bytes",
             std::string("morvane-host: ran 12 frames"),
             std::string("morvane-host: the native core received 12 frame calls"),
             std::string("morvane-host: handshake bridge created, initialised"),
             std::string("morvane-host: file-read protocol: sample-core.txt read, 65 bytes"),
             std::string("drew 12 frames, 12 render events"),
             std::string("screen 1024x768 (12 notices), 0 touch reports in 12 frames, 0 keyboard text(s)"),
             std::string("morvane-host: screenshot of the last frame written to"),
         })
        EXPECT_NE(output.find(line), std::string::npos) << line << " in:\n" << output;
    // The archive entry sounds/ping.wav is expected under levels/wav once unpacked.
    EXPECT_TRUE(fs::exists(root / "data/PersistentData/StreamingAssets/levels/wav/ping.wav"));
    EXPECT_NE(output.find("sound played"), std::string::npos) << output;
    std::ifstream shot(root / "shot.png", std::ios::binary);
    // If the screenshot is missing, the eight zero bytes stay and the comparison fails.
    std::string magic(8, '\0');
    shot.read(magic.data(), 8);
    EXPECT_EQ(magic, std::string("\x89PNG\r\n\x1a\n", 8));
    fs::remove_all(root);
}

} // namespace

#endif
