// Runs python3 for cross-checks: the script's standard output, or nothing when python3
// is missing or fails (the test then skips).
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace baselib_tests {

inline std::optional<std::string> RunPython(const std::string& script, const std::string& input = {})
{
    char inPath[] = "/tmp/baselib_py_in_XXXXXX";
    char codePath[] = "/tmp/baselib_py_code_XXXXXX";
    const int inFd = mkstemp(inPath);
    const int codeFd = mkstemp(codePath);
    if (inFd < 0 || codeFd < 0)
        return std::nullopt;
    // fdopen takes over the descriptor, so fclose flushes the data and closes the file before
    // python3 reads it.
    FILE* in = fdopen(inFd, "w");
    fwrite(input.data(), 1, input.size(), in);
    fclose(in);
    FILE* code = fdopen(codeFd, "w");
    fwrite(script.data(), 1, script.size(), code);
    fclose(code);
    // popen gives a pipe in one direction only, so the input comes from a redirected file; error
    // output is dropped.
    const std::string command = std::string("python3 ") + codePath + " < " + inPath + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::optional<std::string> out;
    if (pipe) {
        std::string text;
        char buf[65536];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
            text.append(buf, n);
        // A missing python3 makes the shell exit with a nonzero status, so partial or empty output
        // is discarded and the caller gets nullopt.
        if (pclose(pipe) == 0)
            out = text;
    }
    remove(inPath);
    remove(codePath);
    return out;
}

} // namespace baselib_tests
