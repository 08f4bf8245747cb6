/*
 * Walks the arguments from left to right and fills a set of options that starts from the defaults,
 * stopping at the first one it cannot accept. Folder and file options are stored as text without
 * touching the disk, and the two numeric ones go through a strict whole-number check. A result
 * holds either options or a message, never both. The help text takes its frame-rate limit from the
 * same constant as the check.
 */
#include "app/HostOptions.h"

#include <charconv>

namespace app {

namespace {

constexpr int32_t kMaxFps = 1000;

// Accepts a plain decimal number from 0 to max that fills the whole text, and gives nullopt for
// anything else.
std::optional<int32_t> ParseCount(const std::string& text, int32_t max)
{
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    // Conversion stops at the first character that is not a digit, so "12x" leaves last short of
    // end and is refused. A number too large for 32 bits sets the error, and "-5" converts but
    // falls to the sign check. Leading spaces and a plus sign are not skipped by from_chars, so
    // they fail too.
    if (text.empty() || error != std::errc() || last != end || value < 0 || value > max)
        return std::nullopt;
    return value;
}

} // namespace

HostOptionsResult ParseHostOptions(const std::vector<std::string>& args)
{
    HostOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after the help flag, so a bad option later on the line still gives
            // an error instead of the options.
            options.help = true;
            continue;
        }
        const bool takesValue = arg == "--core-dir" || arg == "--core" || arg == "--data" || arg == "--assets" ||
                                arg == "--screenshot" || arg == "--frames" || arg == "--fps";
        if (!takesValue)
            return { std::nullopt, "unknown option '" + arg + "'" };
        if (i + 1 >= args.size())
            return { std::nullopt, "option " + arg + " needs a value" };
        // Moves the index past the value, which is taken as it stands even if it starts with
        // dashes: "--data --fps" names a folder called "--fps".
        const std::string& value = args[++i];
        // Repeated options overwrite each other, so the last one given counts.
        if (arg == "--core-dir" || arg == "--data" || arg == "--assets") {
            if (value.empty())
                return { std::nullopt, "option " + arg + " needs a folder" };
            (arg == "--core-dir" ? options.coreDir : arg == "--data" ? options.dataDir : options.assetsDir) = value;
            continue;
        }
        if (arg == "--core" || arg == "--screenshot") {
            if (value.empty())
                return { std::nullopt, "option " + arg + " needs a file" };
            if (arg == "--screenshot") {
                options.screenshot = value;
                continue;
            }
            // The library itself: its folder is the core folder, its name must be the core's.
            const size_t slash = value.rfind('/');
            const std::string file = slash == std::string::npos ? value : value.substr(slash + 1);
            if (file != "libvivorezovizo.so")
                return { std::nullopt, "option --core needs the path of libvivorezovizo.so, not '" + value + "'" };
            // "/opt/core/libvivorezovizo.so" gives "/opt/core", a bare file name gives ".", and a
            // library directly under the root gives "/" because cutting at position 0 would leave
            // an empty folder, which means the default. This shares its field with --core-dir, so
            // the later of the two wins.
            options.coreDir = slash == std::string::npos ? "." : slash == 0 ? "/" : value.substr(0, slash);
            continue;
        }
        const bool isFrames = arg == "--frames";
        // Only --frames and --fps get this far. Frames may go up to the largest 32-bit value,
        // while the rate stops at kMaxFps.
        auto count = ParseCount(value, isFrames ? INT32_MAX : kMaxFps);
        if (!count)
            return { std::nullopt, "option " + arg + " needs a whole number from 0 to " +
                                       std::to_string(isFrames ? INT32_MAX : kMaxFps) + ", not '" + value + "'" };
        (isFrames ? options.frames : options.fps) = *count;
    }
    return { options, {} };
}

std::string HostOptionsHelp(const std::string& program)
{
    return "Usage: " + program + " [options]\n"
           "Runs the Morvane host: builds the start scene, opens the binding runtime, hands the native\n"
           "core libvivorezovizo.so its binding table, runs the frame loop in real time until the\n"
           "frame count or the core asks to quit, then quits and prints how the run went.\n"
           "\n"
           "Options:\n"
           "  --core-dir DIR  folder of libvivorezovizo.so (default: $MORVANE_CORE_DIR, else the\n"
           "                  folder of this program)\n"
           "  --core FILE     the library itself (a path ending in libvivorezovizo.so)\n"
           "  --data DIR      data folder: DIR/StreamingAssets is the read-only streaming-assets\n"
           "                  folder, DIR/PersistentData the user's data folder, created if missing\n"
           "                  (default: the folder \"data\" beside this program)\n"
           "  --assets DIR    streaming-assets folder in place of DIR/StreamingAssets of --data; it\n"
           "                  holds StreamingAssets.zip, the archive handed to the native core\n"
           "  --screenshot FILE  write the last frame to FILE (a PNG image) when the run ends\n"
           "  --frames N      run N frames, then quit (default: 300); the run ends earlier when\n"
           "                  the native core asks to quit\n"
           "  --fps N         frames per second in real time, 0 to " + std::to_string(kMaxFps) +
           "; 0 runs as fast as\n"
           "                  possible (default: 60)\n"
           "  --help          print this text and exit\n"
           "\n"
           "Exit status: 0 after a clean run, 1 when the run failed (the message names the\n"
           "library and the entry point, or the \"3D:\" line the 3D level and why it did not\n"
           "load), 2 for a bad command line.\n";
}

} // namespace app
