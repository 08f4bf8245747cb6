// Runs a python3 script over an input text for the geometry cross-checks: its standard
// output, "" when the script failed, nullopt when python3 is not there (the test skips).
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace geometrytest {

inline std::optional<std::string> RunPython(const std::string& script, const std::string& input)
{
    if (std::system("python3 -c pass >/dev/null 2>&1") != 0)
        return std::nullopt;
    const auto dir = std::filesystem::temp_directory_path()
        / ("geometry-py-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "check.py") << script;
    std::ofstream(dir / "input.txt") << input;
    const std::string command = "python3 " + (dir / "check.py").string() + " < " + (dir / "input.txt").string();
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        if (::pclose(pipe) != 0)
            output.clear();
    }
    std::filesystem::remove_all(dir);
    return output;
}

} // namespace geometrytest
