// The grid against an independent python model of the chunk rules: for a generated map the
// same objects are refused, each step of a walk answers the same chunks and objects, and each
// object's box query the same chunks.
#include "BoundingTestSupport.h"

#include "lang/Exception.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

namespace bounding_tests {
namespace {

// Writes the chunks as "x,z" pairs with one space between, for example "1,0 2,0", and an empty
// list as empty text. The order is kept, so comparing two such texts also compares the order of
// the answer.
std::string CellText(const std::vector<VellBoundsContainerRef>& chunks)
{
    std::string text;
    for (const auto& c : chunks)
        text += (text.empty() ? "" : " ") + std::to_string(c->x) + "," + std::to_string(c->z);
    return text;
}

// The fields of a "A | b | c" line after its tag, split at " | ".
std::vector<std::string> Parts(const std::string& line)
{
    std::vector<std::string> parts;
    // Skips the tag letter and the space after it, so "S 1 2 | 0,0 | 7" gives "1 2", "0,0" and
    // "7".
    size_t start = 2;
    for (;;) {
        const size_t bar = line.find('|', start);
        std::string part = line.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        // Only the spaces around a field go; a field left blank stays in the result as an empty
        // string, so the later ones keep their index.
        while (!part.empty() && part.back() == ' ')
            part.pop_back();
        while (!part.empty() && part.front() == ' ')
            part.erase(part.begin());
        parts.push_back(part);
        if (bar == std::string::npos)
            return parts;
        start = bar + 1;
    }
}

// Replays the script's output line by line: O adds an object, R lists the refused ones, S is a
// step of the walk and B a box query. The grid builds up as lines are read, so their order
// matters.
TEST_F(BoundingTest, TheGridAgreesWithAnIndependentModelOfTheChunkRules)
{
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 missing";
    const std::string script = std::string(std::getenv("MORVANE_TEST_DATA")) + "/world/chunk_model.py";
    for (const char* seed : { "7", "11" }) {
        const auto out = RunTool("python3 '" + script + "' " + seed);
        ASSERT_TRUE(out) << seed;
        PartitionSystem grid;
        std::map<int32_t, VellBounds> boxes;
        std::string refused;
        size_t steps = 0, queries = 0;
        std::istringstream lines(*out);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream in(line.substr(2));
            if (line[0] == 'O') {
                int32_t n = 0, kind = 0;
                float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
                in >> n >> kind >> x0 >> z0 >> x1 >> z1;
                // Stored before the box is entered, so that a B line can also ask about an object
                // the grid refused.
                boxes[n] = Box(x0, z0, x1, z1);
                platform::LogCapture quiet;
                try {
                    grid.AddBounds(boxes[n], Record(n, static_cast<TileType>(kind)));
                } catch (const lang::ThrownException&) {
                    refused += (refused.empty() ? "" : " ") + std::to_string(n);
                }
            } else if (line[0] == 'R') {
                EXPECT_EQ(refused, line.size() > 2 ? line.substr(2) : "") << seed;
            } else if (line[0] == 'S') {
                const auto parts = Parts(line);
                std::istringstream head(parts[0]);
                float px = 0, pz = 0;
                int32_t left = 0, right = 0, up = 0, down = 0;
                head >> px >> pz >> left >> right >> up >> down;
                const auto chunks = grid.GetVellBoundsContainersNear({ px, 0, pz }, left, right, up, down, false);
                // A record is shared by the chunks it covers, so the set counts it once and sorts
                // the numbers for the comparison.
                std::set<int32_t> numbers;
                for (const auto& c : chunks) {
                    for (const auto& r : c->containsForSimpleTiles)
                        numbers.insert(r->tileNumber);
                    for (const auto& r : c->containsForOtherTiles)
                        numbers.insert(r->tileNumber);
                }
                std::string numberText;
                for (int32_t n : numbers)
                    numberText += (numberText.empty() ? "" : " ") + std::to_string(n);
                EXPECT_EQ(CellText(chunks), parts[1]) << seed << ": " << line.substr(0, 60);
                EXPECT_EQ(numberText, parts[2]) << seed << ": " << line.substr(0, 60);
                ++steps;
            } else if (line[0] == 'B') {
                const auto parts = Parts(line);
                const int32_t n = std::stoi(parts[0]);
                EXPECT_EQ(CellText(grid.GetVellBoundsContainingABound(boxes.at(n), false)), parts[1]) << seed << ": object " << n;
                ++queries;
            }
        }
        // Without these counts, output with no S or B lines would pass, since nothing would have
        // been compared.
        EXPECT_EQ(steps, 120U) << seed;
        EXPECT_GT(queries, 300U) << seed;
    }
}

} // namespace
} // namespace bounding_tests
