// Where the benchmarks find the sample native core: $MORVANE_CORE_DIR, else ../samples beside
// the program.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace benchsupport {

inline std::filesystem::path SampleCoreFolder()
{
    std::error_code ec;
    const char* env = std::getenv("MORVANE_CORE_DIR");
    return env != nullptr ? std::filesystem::path(env)
                          : std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "samples";
}

// Whether the folder holds the core under its file name.
inline bool HasSampleCore(const std::filesystem::path& folder)
{
    std::error_code ec;
    return std::filesystem::exists(folder / "libvivorezovizo.so", ec);
}

} // namespace benchsupport
