// The folders of a run: the data folder given on the command line (else "data" beside the
// executable), its read-only StreamingAssets/ (or the folder given for the assets) and its PersistentData/, which is created when
// missing. The data folder itself is the app's data folder; a "Resources.bundle" in it (the
// stand-in's bundle container) fills the built-in resource store. Main thread, at start-up.
#pragma once

#include <optional>
#include <string>

namespace app {

struct DataFolders {
    std::string streamingAssets;
    std::string persistentData;
    std::string appData;
    std::string resourcesBundle; // empty when the data folder has none
};

struct DataFoldersResult {
    std::optional<DataFolders> folders;
    // Why the folders cannot be used, for the user; empty on success.
    std::string error;
};

// `dataDir` empty: "data" beside the running executable. `assetsDir` empty: the data
// folder's StreamingAssets.
DataFoldersResult PrepareDataFolders(const std::string& dataDir, const std::string& assetsDir = {});

// The folder of the running executable.
std::string ExecutableFolder();

} // namespace app
