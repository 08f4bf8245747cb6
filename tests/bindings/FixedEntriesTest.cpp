// The entry list agrees with the entries that native cores are built against: every index that the
// contract fixes carries its variety and, where the contract names it, its wrapper name, also while
// the slot is not provided yet; and the generator refuses a full list whose variety totals are off.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// An empty column between two tabs is kept, but an empty one after the last tab is not: "a\tb\t"
// gives two columns. Callers that check the column count depend on this.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> cols;
    std::stringstream s(line);
    std::string col;
    while (std::getline(s, col, '\t'))
        cols.push_back(col);
    return cols;
}

struct Fixed {
    std::string variety;
    std::string name; // empty where the contract names no wrapper
    int line;
};

// Reads the hand-written fixture: "<first>[-<last>] <variety>[/<variety>...] [<name>]".
std::map<int, Fixed> ReadFixture(const fs::path& path)
{
    std::map<int, Fixed> fixed;
    std::ifstream in(path);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so that the number in a failure
        // message matches the line in the fixture file.
        ++lineNo;
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cols = SplitTabs(line);
        if (cols.size() < 2) {
            ADD_FAILURE() << path << ":" << lineNo << ": expected a range and a variety";
            continue;
        }
        size_t dash = cols[0].find('-');
        // Without a dash, find returns npos and substr takes the whole column, so a single index
        // is read as a range of one.
        int first = std::stoi(cols[0].substr(0, dash));
        int last = dash == std::string::npos ? first : std::stoi(cols[0].substr(dash + 1));
        std::vector<std::string> varieties;
        std::stringstream vs(cols[1]);
        for (std::string v; std::getline(vs, v, '/');)
            varieties.push_back(v);
        std::string name = cols.size() > 2 ? cols[2] : std::string();
        if (name.size() && first != last)
            ADD_FAILURE() << path << ":" << lineNo << ": a wrapper name belongs to one index";
        for (int i = first; i <= last; ++i) {
            if (fixed.count(i))
                ADD_FAILURE() << path << ":" << lineNo << ": index " << i << " given twice";
            // The varieties repeat over the range: "10-13" with "FieldGet/FieldSet" gives FieldGet
            // to 10 and 12 and FieldSet to 11 and 13. An index given twice is reported, and the
            // later line replaces the earlier one.
            fixed[i] = { varieties[static_cast<size_t>(i - first) % varieties.size()], name, lineNo };
        }
    }
    return fixed;
}

struct ListLine {
    std::string variety;
    std::string name;
};

// Keeps the variety and wrapper name from columns 2 and 3 of each six-column row. Other rows are
// passed over silently and a repeated index overwrites the earlier row, so callers need to check
// the count to notice either.
std::map<int, ListLine> ReadList(const fs::path& path)
{
    std::map<int, ListLine> list;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cols = SplitTabs(line);
        if (cols.size() == 6)
            list[std::stoi(cols[0])] = { cols[2], cols[3] };
    }
    return list;
}

TEST(FixedEntries, EveryFixedIndexCarriesItsVarietyAndName)
{
    std::map<int, Fixed> fixed = ReadFixture(fs::path(BINDINGS_TEST_DATA) / "FixedEntries.txt");
    std::map<int, ListLine> list = ReadList(BINDING_ENTRY_LIST);
    // Stops the test if rows were skipped or indexes repeated. The number equals the sum of the
    // variety totals in the next test.
    ASSERT_EQ(list.size(), 10027u);
    // The fixture covers the host's own classes, the tile classes and the runtime's fixed families.
    EXPECT_GT(fixed.size(), 900u);
    for (const auto& [index, want] : fixed) {
        auto it = list.find(index);
        // This has to be an ASSERT, because the lines below dereference the iterator.
        ASSERT_NE(it, list.end()) << "entry " << index << " is missing from the list";
        EXPECT_EQ(it->second.variety, want.variety) << "entry " << index << " (fixture line " << want.line << ")";
        if (!want.name.empty()) {
            EXPECT_EQ(it->second.name, want.name) << "entry " << index << " (fixture line " << want.line << ")";
        }
    }
}

TEST(FixedEntries, TheListHoldsTheVarietyTotals)
{
    // Totals that native cores are built against; the generator checks them too (test below).
    const std::map<std::string, int> totals = { { "Core", 5 }, { "Method", 4256 }, { "PropertyGet", 2163 },
        { "PropertySet", 1269 }, { "FieldGet", 523 }, { "FieldSet", 473 }, { "Box", 378 }, { "Unbox", 378 },
        { "Constructor", 336 }, { "Release", 96 }, { "Array1Constructor1", 50 }, { "Array1GetItem1", 50 },
        { "Array1SetItem1", 50 } };
    std::map<std::string, int> got;
    for (const auto& [index, line] : ReadList(BINDING_ENTRY_LIST))
        ++got[line.variety];
    // Comparing whole maps also catches a variety that is in the list but not among the totals.
    EXPECT_EQ(got, totals);
}

// Returns the generator's normal and error output together. The status is -1 if no pipe could be
// opened, otherwise what pclose reports, with 0 meaning success.
std::string RunGenerator(const fs::path& list, const fs::path& out, int& status)
{
    std::string command = "python3 " BINDINGS_GENERATOR " --list " + list.string() + " --out " + out.string() + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return output;
    }
    char buffer[512];
    // Output is read to its end before pclose, and lines longer than the buffer arrive in pieces
    // that are joined again here.
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    status = pclose(pipe);
    return output;
}

TEST(FixedEntries, TheGeneratorRefusesWrongVarietyTotals)
{
    if (std::system("python3 -c pass >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not available";
    std::ifstream in(BINDING_ENTRY_LIST, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    // The leading newline ties the match to the start of a row; without it, the row of index 15
    // could match as well.
    const std::string from = "\n5\t0\tMethod\t";
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    // Changing one variety leaves the number of rows as it was, so only the totals are off: Method
    // falls from 4256 to 4255 and Constructor rises from 336 to 337.
    text.replace(at, from.size(), "\n5\t0\tConstructor\t");
    // The process id keeps test processes running at the same time out of each other's directory.
    fs::path dir = fs::path(::testing::TempDir()) / ("bindings_fixed_totals-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "list.tsv", std::ios::binary) << text;
    int status = 0;
    std::string output = RunGenerator(dir / "list.tsv", dir / "out", status);
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("variety Method: 4255 entries, expected 4256; variety Constructor: 337 entries, expected 336"),
        std::string::npos)
        << output;
    fs::remove_all(dir);
}

} // namespace
