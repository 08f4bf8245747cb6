// The main job in 3D: the built host runs the sample core into the sample level on a copy of
// the shipped sample data. What the level shows at the end is recomputed from the level
// archive by an independent python3 script (data/streaming_window.py).
#include "tests/hoststart/HostShell.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#if defined(MORVANE_HOST_EXE) && defined(MORVANE_SAMPLE_LEVEL_BUILT)

namespace {

namespace fs = std::filesystem;

using hoststart::tests::Quoted;
using hoststart::tests::ShellWithErrors;

const fs::path kShipped = fs::path(MORVANE_SAMPLE_ASSETS).parent_path() / "data";
const fs::path kArchive = kShipped / "StreamingAssets" / "sampletown-omap.levelbundle.txt";

bool HasPython()
{
    int rc = -1;
    ShellWithErrors("command -v python3", &rc);
    return rc == 0;
}

// The script's rule on made-up grids and on the archive at known positions, before it judges a run.
TEST(MainJob3DTest, TheWindowScriptChecksItselfOnTheArchive)
{
    if (!HasPython())
        GTEST_SKIP() << "python3 is not installed";
    int rc = -1;
    const std::string output = ShellWithErrors("python3 " + Quoted(MORVANE_WINDOW_SCRIPT) + " selfcheck " + Quoted(kArchive) + " sampletown-omap", &rc);
    EXPECT_EQ(rc, 0) << output;
    EXPECT_EQ(output, "ok\n");
}

} // namespace

#endif
