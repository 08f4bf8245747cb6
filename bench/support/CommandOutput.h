// The first number a shell command prints, for baselines timed by an outside tool (python).
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace benchsupport {

inline std::optional<double> FirstNumberPrinted(const std::string& command)
{
    std::optional<double> result;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        double value = 0;
        if (std::fscanf(pipe, "%lf", &value) == 1)
            result = value;
        pclose(pipe);
    }
    return result;
}

} // namespace benchsupport
