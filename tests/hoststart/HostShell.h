// Runs shell commands for the tests that drive the built host and the zip tools.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace hoststart::tests {

// The command's standard output; `status`, when given, receives pclose's raw status.
inline std::string Shell(const std::string& command, int* status = nullptr)
{
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), n);
    const int rc = ::pclose(pipe);
    if (status != nullptr)
        *status = rc;
    return output;
}

// Standard output and errors together; `exitCode` is the command's exit code, -1 when it did
// not exit normally.
inline std::string ShellWithErrors(const std::string& command, int* exitCode)
{
    int status = -1;
    std::string output = Shell(command + " 2>&1", &status);
    *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

inline std::string Quoted(const std::filesystem::path& p) { return std::string("'").append(p.string()).append("'"); }

} // namespace hoststart::tests
