// Reads the checked-in entry list (MORVANE_ENTRY_LIST) for tests that compare its lines with a
// list transcribed by hand: one line per index, and the crossing kinds of a signature.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <set>
#include <span>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct EntryLine {
    std::string part, variety, name, signature, operation;
};

inline std::map<int, EntryLine> ReadEntryList()
{
    std::map<int, EntryLine> lines;
    std::ifstream in(MORVANE_ENTRY_LIST);
    std::string text;
    while (std::getline(in, text)) {
        if (text.empty() || text[0] == '#')
            continue;
        std::vector<std::string> cols;
        std::stringstream ss(text);
        std::string col;
        while (std::getline(ss, col, '\t'))
            cols.push_back(col);
        if (cols.size() == 6 && std::isdigit(static_cast<unsigned char>(cols[0][0])))
            lines[std::stoi(cols[0])] = { cols[1], cols[2], cols[3], cols[4], cols[5] };
    }
    return lines;
}

// "obj(obj thisHandle, full:Vector3 value)" -> result "obj", arguments "obj,full:Vector3".
inline std::pair<std::string, std::string> SignatureKinds(const std::string& signature)
{
    const auto open = signature.find('(');
    std::string result = signature.substr(0, open);
    std::string inside = signature.substr(open + 1, signature.size() - open - 2);
    std::string arguments;
    std::stringstream ss(inside);
    std::string one;
    while (std::getline(ss, one, ',')) {
        one = one.substr(one.find_first_not_of(' '));
        if (!arguments.empty())
            arguments += ",";
        arguments += one.substr(0, one.find(' '));
    }
    return { result, arguments };
}

// A line of the list as transcribed by hand.
struct TranscribedEntry {
    int index;
    const char* variety;
    const char* member; // as the wrapper name spells it
    const char* arguments; // crossing kinds, comma-separated
    const char* result;
};

// Each transcribed row appears once and its line has the variety, the operation, a wrapper name
// starting with the member, and the crossing kinds; `more` adds a test's own checks of a line.
inline void ExpectLinesMatchTranscription(std::span<const TranscribedEntry> rows, const std::string& operation,
    const std::function<void(const TranscribedEntry&, const EntryLine&)>& more = {})
{
    const auto lines = ReadEntryList();
    std::set<int> seen;
    for (const auto& e : rows) {
        SCOPED_TRACE(e.index);
        ASSERT_TRUE(seen.insert(e.index).second);
        const auto it = lines.find(e.index);
        ASSERT_NE(it, lines.end());
        const EntryLine& line = it->second;
        if (more)
            more(e, line);
        EXPECT_EQ(line.variety, e.variety);
        EXPECT_EQ(line.operation, operation);
        EXPECT_EQ(line.name.rfind(e.member, 0), 0u) << line.name;
        const auto [result, arguments] = SignatureKinds(line.signature);
        EXPECT_EQ(result, e.result);
        EXPECT_EQ(arguments, e.arguments);
    }
}

} // namespace testsupport
