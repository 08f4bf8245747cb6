// The command line of morvane-host: where the native core and the sample data are, how many
// frames to run and at what pace. Parsing is pure: it gives the options or a message for the
// user, and never exits or prints. Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct HostOptions {
    // Folder of libvivorezovizo.so; empty: MORVANE_CORE_DIR, else the executable's folder.
    std::string coreDir;
    // Data folder with StreamingAssets/ and PersistentData/; empty: "data" beside the executable.
    std::string dataDir;
    // Streaming-assets folder in place of <data>/StreamingAssets; empty: that one.
    std::string assetsDir;
    // Where to write a screenshot of the last frame; empty: none.
    std::string screenshot;
    int32_t frames = 300;
    // Frames per second in real time; 0 runs as fast as possible.
    int32_t fps = 60;
    bool help = false;
};

struct HostOptionsResult {
    std::optional<HostOptions> options;
    // Why parsing failed, for the user; empty on success.
    std::string error;
};

HostOptionsResult ParseHostOptions(const std::vector<std::string>& args);

// The --help text, naming the program as given.
std::string HostOptionsHelp(const std::string& program);

} // namespace app
