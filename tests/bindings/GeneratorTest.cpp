// The entry-list generator: its output for a tiny list matches the checked-in golden files,
// and a faulty list is refused with a message naming the index and the part.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct GeneratorRun {
    int status;
    std::string output;
};

GeneratorRun RunGenerator(const std::string& list, const std::string& out)
{
    std::string command = "python3 " BINDINGS_GENERATOR " --list " + list + " --list-name tiny.tsv --layout 5:3,8:2 --chunks 2 --out " + out + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return { -1, {} };
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    return { pclose(pipe), output };
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool HavePython() { return std::system("python3 -c pass >/dev/null 2>&1") == 0; }

const std::string kData = BINDINGS_TEST_DATA;

TEST(Generator, TinyListGivesTheGoldenFiles)
{
    if (!HavePython())
        GTEST_SKIP() << "python3 is not available";
    fs::path out = fs::path(::testing::TempDir()) / ("bindings_gen_golden-" + std::to_string(::getpid()));
    fs::remove_all(out);
    GeneratorRun run = RunGenerator(kData + "/tiny.tsv", out.string());
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* name : { "MorvaneBindingTable.gen.h", "BindingsPart0.gen.cpp", "BindingsPart1.gen.cpp", "BindingsChunk0.gen.cpp",
                              "BindingsChunk1.gen.cpp" }) {
        SCOPED_TRACE(name);
        std::string text = ReadFile(out / name);
        EXPECT_EQ(text, ReadFile(fs::path(kData) / "golden" / name));
        EXPECT_EQ(text.rfind("Generated from tiny.tsv by GenerateBindings.py: edits are lost.", 3), 3u);
    }
    // An unchanged output is not written again.
    auto before = fs::last_write_time(out / "BindingsPart0.gen.cpp");
    fs::last_write_time(out / "BindingsPart0.gen.cpp", before - std::chrono::hours(1));
    ASSERT_EQ(RunGenerator(kData + "/tiny.tsv", out.string()).status, 0);
    EXPECT_EQ(fs::last_write_time(out / "BindingsPart0.gen.cpp"), before - std::chrono::hours(1));
}

TEST(Generator, FaultyListsAreRefusedWithIndexAndPart)
{
    if (!HavePython())
        GTEST_SKIP() << "python3 is not available";
    std::string tiny = ReadFile(fs::path(kData) / "tiny.tsv");
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string s = tiny;
        size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    };
    const struct {
        const char* what;
        std::string list;
        const char* message;
    } cases[] = {
        { "unknown crossing kind", replace("i32(obj thisHandle)", "i32(handle thisHandle)"),
          "entry 5 (part 0): unknown crossing kind 'handle'" },
        { "duplicate index", replace("9\t1\tBox", "8\t1\tBox"), "entry 8 (part 1): duplicate index" },
        { "missing index", replace("9\t1\tBox\tBoxSystem_Char\tobj(char val)\tnew &ops::Box<char16_t>\n", ""),
          "entry 9 (part 1): missing" },
        { "entry in the wrong part", replace("8\t1\tConstructor", "8\t0\tConstructor"), "entry 8 (part 0): entry belongs to part 1" },
        { "no host operation", replace("\tnew &ops::NewException", "\t "), "entry 8 (part 1): no host operation" },
        { "unknown operation", replace("\tnew &ops::NewException", "\tcall &ops::NewException"), "entry 8 (part 1): unknown operation" },
        { "duplicate name", replace("BoxSystem_Char", "ReservedMethod7"), "entry 9 (part 1): wrapper name 'ReservedMethod7' already used by entry 7" },
        { "unknown variety", replace("1\tBox", "1\tBoxing"), "entry 9 (part 1): unknown variety 'Boxing'" },
    };
    fs::path dir = fs::path(::testing::TempDir()) / ("bindings_gen_faulty-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path list = dir / "list.tsv";
        std::ofstream(list, std::ios::binary) << c.list;
        GeneratorRun run = RunGenerator(list.string(), (dir / "out").string());
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST(Generator, PerPartCountsAreChecked)
{
    if (!HavePython())
        GTEST_SKIP() << "python3 is not available";
    std::string command = "python3 " BINDINGS_GENERATOR " --list " + kData + "/tiny.tsv --layout 5:2,7:3 --out "
        + ::testing::TempDir() + "bindings_gen_counts 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[512] = {};
    std::string output;
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    EXPECT_NE(pclose(pipe), 0);
    EXPECT_NE(output.find("entry 7 (part 0): entry belongs to part 1"), std::string::npos) << output;
}

} // namespace

namespace {

TEST(Generator, ASlotProvidedByAnotherModuleIsAStubUntilThen)
{
    if (!HavePython())
        GTEST_SKIP() << "python3 is not available";
    std::string tiny = ReadFile(fs::path(kData) / "tiny.tsv");
    std::string line = "f32(bool flag, out:struct result)\tnotprovided";
    tiny.replace(tiny.find(line), line.size(), "f32(bool flag, out:struct result)\tprovided bindings_host");
    fs::path dir = fs::path(::testing::TempDir()) / ("bindings_gen_provided-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "list.tsv", std::ios::binary) << tiny;
    GeneratorRun run = RunGenerator((dir / "list.tsv").string(), (dir / "out").string());
    ASSERT_EQ(run.status, 0) << run.output;
    std::string header = ReadFile(dir / "out" / "MorvaneBindingTable.gen.h");
    EXPECT_NE(header.find("   provided by the module bindings_host; until it provides it, every call fails as 'not provided'"), std::string::npos);
    EXPECT_NE(ReadFile(dir / "out" / "BindingsPart0.gen.cpp").find("float NotProvided7(int32_t, int32_t*) noexcept"), std::string::npos);
}

} // namespace
