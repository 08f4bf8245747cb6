// Runs the built morvane-host as a user would and checks its exit status and messages.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#ifdef MORVANE_HOST_EXE

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string output;
};

// Runs a shell command line with stderr joined to stdout.
RunResult RunShell(const std::string& commandLine)
{
    RunResult result;
    FILE* pipe = ::popen((commandLine + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return result;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string Quoted(const fs::path& path) { return std::string("'").append(path.string()).append("'"); }

class AppSmokeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps runs of several builds at once (plain, sanitized) apart.
        m_root = fs::path(::testing::TempDir()) /
                 std::string("morvane-app-").append(::testing::UnitTest::GetInstance()->current_test_info()->name())
                     .append("-").append(std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "data" / "StreamingAssets");
        fs::create_directories(m_root / "emptycore");
        std::ofstream(m_root / "data" / "StreamingAssets" / "readme.txt") << "sample\n";
    }
    void TearDown() override { fs::remove_all(m_root); }

    // The sample core's 2D run: the data folders here hold no 3D level.
    RunResult Host(const std::string& args, const std::string& environment = "env -u MORVANE_CORE_DIR MORVANE_SAMPLE_3D=0")
    {
        return RunShell(environment + " " + Quoted(MORVANE_HOST_EXE) + " " + args);
    }
    std::string Data() const { return "--data " + Quoted(m_root / "data"); }

    fs::path m_root;
};

TEST_F(AppSmokeTest, RunsTheSampleCoreForTheFramesAskedAndQuitsCleanly)
{
    const fs::path persistent = m_root / "data" / "PersistentData";
    const struct {
        std::string args;
        std::string environment;
    } cases[] = {
        { "--core-dir " + Quoted(MORVANE_SAMPLE_CORE_DIR) + " " + Data() + " --frames 5 --fps 0", "env -u MORVANE_CORE_DIR MORVANE_SAMPLE_3D=0" },
        { Data() + " --frames 5 --fps 0", "env MORVANE_SAMPLE_3D=0 MORVANE_CORE_DIR=" + Quoted(MORVANE_SAMPLE_CORE_DIR) },
        { "--core-dir " + Quoted(MORVANE_SAMPLE_CORE_DIR) + " " + Data() + " --frames 5 --fps 200", "env -u MORVANE_CORE_DIR MORVANE_SAMPLE_3D=0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment + " " + c.args);
        fs::remove_all(persistent);
        RunResult run = Host(c.args, c.environment);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find("vivorezovizo sample: started"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("vivorezovizo sample: quit after 5 updates"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("(starts 1, quits 1)"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("ran 5 frames"), std::string::npos) << run.output;
        EXPECT_TRUE(fs::is_directory(persistent));
    }
}

TEST_F(AppSmokeTest, FailuresNameTheLibraryAndTheEntryPointAndExitNonZero)
{
    const struct {
        std::string args;
        int exitCode;
        std::vector<std::string> mentions;
    } cases[] = {
        { "--core-dir " + Quoted(m_root / "emptycore") + " " + Data() + " --frames 3 --fps 0", 1,
          { "native core " + (m_root / "emptycore" / "libvivorezovizo.so").string(), "DllNotFoundException" } },
        { "--core-dir " + Quoted(MORVANE_PARTIAL_CORE_DIR) + " " + Data() + " --frames 3 --fps 0", 1,
          // The start-up hands the table to Init first, which this core lacks: the start step ends there.
          { "native core " + (fs::path(MORVANE_PARTIAL_CORE_DIR) / "libvivorezovizo.so").string(), "entry point named 'Init'",
            "ran 1 frames" } },
        { "--core-dir " + Quoted(MORVANE_SAMPLE_CORE_DIR) + " --data " + Quoted(m_root / "missing"), 1,
          { (m_root / "missing").string() } },
        { "--frames many", 2, { "--frames", "many", "--help" } },
        { "--fps", 2, { "--fps needs a value" } },
        { "--fps 1001", 2, { "from 0 to 1000, not '1001'" } },
        { "--frames -1", 2, { "--frames needs a whole number" } },
        { "--frames 5x", 2, { "not '5x'" } },
        { "--window", 2, { "unknown option '--window'" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult run = Host(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        for (const std::string& mention : c.mentions)
            EXPECT_NE(run.output.find(mention), std::string::npos) << mention << " in:\n" << run.output;
    }
}

TEST_F(AppSmokeTest, AnInterruptEndsTheRunThroughTheQuitCall)
{
    // Waits (at most 20 s) for the core to start before interrupting, then for the host to end.
    const fs::path log = m_root / "run.log";
    const std::string script =
        "env -u MORVANE_CORE_DIR MORVANE_SAMPLE_3D=0 " + Quoted(MORVANE_HOST_EXE) + " --core-dir " + Quoted(MORVANE_SAMPLE_CORE_DIR) + " " +
        Data() + " --frames 1000000 --fps 100 >" + Quoted(log) + " 2>&1 & pid=$!; " +
        "for i in $(seq 200); do grep -q started " + Quoted(log) + " && break; sleep 0.1; done; " +
        "kill -INT $pid; wait $pid; echo exit=$?; cat " + Quoted(log);
    RunResult run = RunShell(script);
    EXPECT_NE(run.output.find("exit=0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("vivorezovizo sample: quit after"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("(starts 1, quits 1)"), std::string::npos) << run.output;
}

TEST_F(AppSmokeTest, HelpExplainsEveryOption)
{
    RunResult run = Host("--help");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : { "--core-dir DIR", "MORVANE_CORE_DIR", "--data DIR", "--frames N", "--fps N", "--help" })
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

} // namespace

#endif
