/*
 * Turns the two command-line folder choices into absolute, normalised paths, checking in order:
 * the data folder must exist, then the streaming-assets folder, and only then is PersistentData
 * created. The first check that fails returns a message and no folders, so a mistyped data path
 * leaves nothing new on disk.
 */
#include "app/DataFolders.h"

#include <filesystem>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

std::string ExecutableFolder()
{
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the current folder stands in and the default data folder becomes
    // "./data".
    return error ? std::string(".") : exe.parent_path().string();
}

DataFoldersResult PrepareDataFolders(const std::string& dataDir, const std::string& assetsDir)
{
    const fs::path data = dataDir.empty() ? fs::path(ExecutableFolder()) / "data" : fs::path(dataDir);
    std::error_code error;
    if (!fs::is_directory(data, error))
        return { std::nullopt, "the data folder " + data.string() + " does not exist (see --data)" };
    const fs::path streaming = assetsDir.empty() ? data / "StreamingAssets" : fs::path(assetsDir);
    if (!fs::is_directory(streaming, error))
        return { std::nullopt, assetsDir.empty() ? "the data folder " + data.string() + " has no StreamingAssets folder"
                                                 : "the assets folder " + streaming.string() + " does not exist (see --assets)" };
    const fs::path persistent = data / "PersistentData";
    // A folder that already exists is not an error here, so later runs pass through unchanged.
    fs::create_directories(persistent, error);
    if (error || !fs::is_directory(persistent))
        return { std::nullopt, "cannot create the persistent data folder " + persistent.string() + ": " +
                                   (error ? error.message() : std::string("not a folder")) };
    // The bundle is optional: without the file its path stays empty and the result still counts as
    // a success.
    const fs::path bundle = data / "Resources.bundle";
    return { DataFolders{ fs::absolute(streaming).lexically_normal().string(),
                          fs::absolute(persistent).lexically_normal().string(),
                          fs::absolute(data).lexically_normal().string(),
                          fs::is_regular_file(bundle, error) ? fs::absolute(bundle).lexically_normal().string() : std::string() },
             {} };
}

} // namespace app
