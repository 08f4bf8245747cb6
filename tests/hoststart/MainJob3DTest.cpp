// The main job in 3D: the built host runs the sample core into the sample level on a copy of
// the shipped sample data, from an empty working folder. What the level shows at the end is
// recomputed from the level archive by an independent python3 script
// (data/streaming_window.py); the archive's entries are checked against the build's outputs by
// the world-files tests. Damaged copies of the data must fail the run, name the reason, and
// leave everything outside the data folder as it was.
#include "tests/hoststart/HostShell.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#if defined(MORVANE_HOST_EXE) && defined(MORVANE_SAMPLE_LEVEL_BUILT)

namespace {

namespace fs = std::filesystem;

using hoststart::tests::Quoted;
using hoststart::tests::ShellWithErrors;

const fs::path kShipped = fs::path(MORVANE_SAMPLE_ASSETS).parent_path() / "data";
const fs::path kArchive = kShipped / "StreamingAssets" / "sampletown-omap.levelbundle.txt";
const char* const kMap = "sampletown-omap";
// The end-to-end run: 120 frames, the walk going out 60 steps of 0.5 units on each axis and
// coming back 54, so that it crosses chunks both ways and shows tiles again from the pools.
constexpr int kFrames = 120;
constexpr const char* kWalk = "MORVANE_SAMPLE_WALK_STEPS=60";
// The sample core makes the base 3D objects (9836) in its fifth frame.
constexpr int kFramesBefore3D = 4;

bool HasTool(const char* tool)
{
    int rc = -1;
    ShellWithErrors(std::string("command -v ") + tool, &rc);
    return rc == 0;
}

// Every file and folder below `root` but outside `skip`, with the size of each file.
std::map<std::string, uintmax_t> Listing(const fs::path& root, const fs::path& skip = {})
{
    std::map<std::string, uintmax_t> out;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (!skip.empty() && it->path() == skip) {
            it.disable_recursion_pending();
            continue;
        }
        out[fs::relative(it->path(), root).string()] = it->is_regular_file() ? it->file_size() : 0;
    }
    return out;
}

// A copy of the shipped data, an empty working folder and an empty home folder for one run.
class HostRun3D {
public:
    explicit HostRun3D(const std::string& name)
        : m_root(fs::path(::testing::TempDir()) / ("hoststart-3d-" + name + "-" + std::to_string(::getpid())))
    {
        fs::remove_all(m_root);
        fs::create_directories(m_root / "work");
        fs::create_directories(m_root / "home");
        fs::copy(kShipped, m_root / "data", fs::copy_options::recursive);
    }
    ~HostRun3D() { fs::remove_all(m_root); }

    const fs::path& Root() const { return m_root; }
    fs::path Streaming() const { return m_root / "data" / "StreamingAssets"; }

    // Runs the host from the working folder; a run that hangs is killed and exits 124.
    std::string Run(const std::string& environment, const std::string& arguments, int* rc) const
    {
        return ShellWithErrors("cd " + Quoted(m_root / "work") + " && env HOME=" + Quoted(m_root / "home") + " " + environment +
                                   " timeout -k 5 240 " + Quoted(MORVANE_HOST_EXE) + " --core " + Quoted(MORVANE_SAMPLE_CORE) +
                                   " --data ../data --fps 0 " + arguments,
                               rc);
    }

private:
    fs::path m_root;
};

std::vector<std::string> LinesStartingWith(const std::string& output, const std::string& prefix)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < output.size()) {
        size_t end = output.find('\n', at);
        if (end == std::string::npos)
            end = output.size();
        if (output.compare(at, prefix.size(), prefix) == 0)
            lines.push_back(output.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The numbers of a line matched by `pattern`, in order; empty when no line matches.
std::vector<std::string> Fields(const std::string& output, const std::string& pattern)
{
    std::smatch m;
    if (!std::regex_search(output, m, std::regex(pattern)))
        return {};
    std::vector<std::string> fields;
    for (size_t i = 1; i < m.size(); ++i)
        fields.push_back(m[i].str());
    return fields;
}

int64_t Int(const std::string& text) { return std::stoll(text); }

// One member of the script's flat JSON answer.
std::string Member(const std::string& json, const std::string& name)
{
    const auto fields = Fields(json, "\"" + name + "\": (\\[[^\\]]*\\]|-?[0-9]+)");
    return fields.empty() ? std::string() : fields[0];
}

std::string WindowScript(const std::string& arguments)
{
    int rc = -1;
    std::string output = ShellWithErrors("python3 " + Quoted(MORVANE_WINDOW_SCRIPT) + " " + arguments, &rc);
    EXPECT_EQ(rc, 0) << output;
    return output;
}

// The script's rule on made-up grids and on the archive at known positions, before it judges a run.
TEST(MainJob3DTest, TheWindowScriptChecksItselfOnTheArchive)
{
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 is not installed";
    EXPECT_EQ(WindowScript("selfcheck " + Quoted(kArchive) + " " + kMap), "ok\n");
}

TEST(MainJob3DTest, TheSampleCoreEntersTheLevelAndStreamsItWhileItWalks)
{
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 is not installed";
    HostRun3D run("walk");
    const fs::path shot = run.Root() / "shot.png";
    const auto before = Listing(run.Root(), run.Root() / "data");
    int rc = -1;
    const std::string output = run.Run(std::string(kWalk) + " MORVANE_SAMPLE_QUIT_AFTER=" + std::to_string(kFrames), "--screenshot " + Quoted(shot), &rc);
    ASSERT_EQ(rc, 0) << output;

    ASSERT_EQ(LinesStartingWith(output, "3D:").size(), 1U) << output;
    const auto s = Fields(output, "\n3D: level \"sampletown-omap\" loaded ([0-9]+), entered ([0-9]+); records ([0-9]+), chunks ([0-9]+); "
                                  "placed at load ([0-9]+); full steps ([0-9]+), loads ([0-9]+) \\(from pools ([0-9]+)\\), unloads ([0-9]+); "
                                  "shown ([0-9]+); last full step at \\((-?[0-9]+\\.[0-9]{3}), (-?[0-9]+\\.[0-9]{3}), (-?[0-9]+\\.[0-9]{3})\\); "
                                  "player reports ([0-9]+); Update3D calls ([0-9]+)\n");
    ASSERT_EQ(s.size(), 15U) << output;
    const int64_t loaded = Int(s[0]), entered = Int(s[1]), records = Int(s[2]), chunks = Int(s[3]), placedAtLoad = Int(s[4]);
    const int64_t fullSteps = Int(s[5]), loads = Int(s[6]), fromPools = Int(s[7]), unloads = Int(s[8]), shown = Int(s[9]);
    const int64_t reports = Int(s[13]), update3D = Int(s[14]);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(entered, 1);
    EXPECT_GT(fullSteps, 1);
    EXPECT_GT(loads, 0);
    EXPECT_GT(unloads, 0);
    EXPECT_GT(fromPools, 0) << "walking on reuses the tiles hidden behind";
    EXPECT_EQ(shown, loads - unloads) << "every tile the walk loaded is either shown or unloaded";

    // Update3D once a frame from the frame after 9836 on, as both sides count it.
    const auto ran = Fields(output, "morvane-host: ran ([0-9]+) frames");
    ASSERT_EQ(ran.size(), 1U) << output;
    EXPECT_EQ(Int(ran[0]), kFrames);
    const auto core = Fields(output, "vivorezovizo sample: 3D level sampletown\\.omap loaded ([0-9]+), entered ([0-9]+) \\(as sampletown-omap\\); "
                                     "2 level file\\(s\\) served; .*; ([0-9]+) position\\(s\\), ([0-9]+) report\\(s\\), ([0-9]+) text\\(s\\) read, "
                                     "([0-9]+) parse failure\\(s\\); Update3D ([0-9]+) times in ([0-9]+) of ([0-9]+) frames; NPC made 1, destroyed 1");
    ASSERT_EQ(core.size(), 9U) << output;
    EXPECT_EQ(Int(core[0]), 1);
    EXPECT_EQ(Int(core[1]), 1);
    EXPECT_EQ(Int(core[8]), kFrames - kFramesBefore3D) << "frames from the one that made the 3D objects";
    EXPECT_EQ(Int(core[7]), Int(core[8]) - 1);
    EXPECT_EQ(Int(core[6]), Int(core[7])) << "never twice in a frame";
    EXPECT_EQ(update3D, Int(core[6]));
    // Every transform report reached the core, was read back and parsed.
    EXPECT_GT(reports, 0);
    EXPECT_EQ(Int(core[3]), reports);
    EXPECT_EQ(Int(core[4]), reports);
    EXPECT_EQ(Int(core[5]), 0);

    // The tiles shown around the last full step's centre, and those of the load-time step around
    // the player's start at the origin, as the archive alone tells them.
    const std::string expected = WindowScript("expect " + Quoted(kArchive) + " " + kMap + " " + s[10] + " " + s[11] + " " + s[12]);
    const int64_t streamed = Int(Member(expected, "streamedSimple")) + Int(Member(expected, "streamedOther"));
    // "shown" counts the streamed tiles; the build's own placements (the spawns) stay apart.
    EXPECT_EQ(shown, streamed) << expected;
    EXPECT_EQ(records, Int(Member(expected, "records"))) << expected;
    EXPECT_EQ(chunks, Int(Member(expected, "chunks"))) << expected;
    const std::string atStart = WindowScript("expect " + Quoted(kArchive) + " " + kMap + " 0 0 0");
    EXPECT_EQ(placedAtLoad, Int(Member(atStart, "streamedSimple")) + Int(Member(atStart, "streamedOther"))) << atStart;

    // Nothing but the screenshot appeared outside the data folder; the working folder stays empty.
    auto after = Listing(run.Root(), run.Root() / "data");
    EXPECT_TRUE(after.erase("shot.png"));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(fs::is_empty(run.Root() / "work"));

    // The player camera's frame: the core's 2D overlay (the orange quad) on black.
    if (!HasTool("convert")) {
        std::printf("ImageMagick is not installed: the screenshot's pixels are not checked\n");
        return;
    }
    EXPECT_EQ(ShellWithErrors("identify -format '%w %h' " + Quoted(shot), &rc), "1024 768");
    for (const auto& [x, y, colour] : std::vector<std::tuple<int, int, std::string>> {
             { 256, 384, "srgb(255,128,0)" }, { 412, 572, "srgb(255,128,0)" }, { 90, 384, "srgb(0,0,0)" }, { 5, 5, "srgb(0,0,0)" } }) {
        const std::string at = std::to_string(x) + "," + std::to_string(y);
        EXPECT_EQ(ShellWithErrors("convert " + Quoted(shot) + " -format '%[pixel:p{" + at + "}]' info:", &rc), colour) << at;
    }
}

// Damaged copies of the data: the switch fails inside the core's call, the summary names the
// level and the reason, the run ends at once with 1, and nothing outside the data folder changes.
TEST(MainJob3DTest, DamagedDataFailsTheRunAndNamesTheReason)
{
    const struct {
        const char* name;
        std::function<void(const fs::path& streaming)> damage;
        const char* environment;
        const char* level;
        std::vector<std::string> reason; // all in the failure line
        const char* log;                 // a line the run logs on the way, or ""
    } cases[] = {
        { "bundle-removed", [](const fs::path& s) { fs::remove(s / "sampletown-omap-android-.assetbundle.txt"); }, "", "sampletown-omap",
          { "FileNotFoundException: ", "\"sampletown-omap-android-.assetbundle.txt\"" }, "" },
        { "archive-truncated",
          [](const fs::path& s) { fs::resize_file(s / "sampletown-omap.levelbundle.txt", fs::file_size(s / "sampletown-omap.levelbundle.txt") / 2); },
          "", "sampletown-omap", { "IOException: ", "\"sampletown-omap.levelbundle.txt\"", "damaged or cut short" },
          "error reading map levelbundle for map=sampletown-omap" },
        { "level-unknown", [](const fs::path&) {}, "MORVANE_SAMPLE_LEVEL=nowhere.omap", "nowhere-omap",
          { "FileNotFoundException: ", "\"nowhere-omap.levelbundle.txt\"" }, "" },
        { "level-name-reduces-to-nothing", [](const fs::path&) {}, "MORVANE_SAMPLE_LEVEL=_3_4-nw", "_3_4-nw",
          { "ArgumentException: ", "\"_3_4-nw\"" }, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostRun3D run(c.name);
        c.damage(run.Streaming());
        const auto before = Listing(run.Root(), run.Root() / "data");
        const auto streamingBefore = Listing(run.Streaming());
        int rc = -1;
        const std::string output = run.Run(c.environment, "", &rc);
        EXPECT_EQ(rc, 1) << output; // 124: the run hung and was killed
        const auto lines = LinesStartingWith(output, "3D:");
        ASSERT_EQ(lines.size(), 1U) << output;
        const std::string prefix = std::string("3D: level \"") + c.level + "\" failed: ";
        EXPECT_EQ(lines[0].rfind(prefix, 0), 0U) << lines[0];
        for (const std::string& part : c.reason)
            EXPECT_NE(lines[0].find(part, prefix.size()), std::string::npos) << part << " in " << lines[0];
        if (*c.log != '\0') {
            EXPECT_NE(output.find(c.log), std::string::npos) << output;
        }
        EXPECT_NE(output.find(" failed at SetLevelActive"), std::string::npos) << "the core was told: " << output;
        EXPECT_EQ(output.find("entered 1"), std::string::npos) << output;
        EXPECT_EQ(Listing(run.Root(), run.Root() / "data"), before);
        EXPECT_EQ(Listing(run.Streaming()), streamingBefore) << "the streaming-assets folder is only read";
        EXPECT_TRUE(fs::is_empty(run.Root() / "work"));
    }
}

} // namespace

#endif
