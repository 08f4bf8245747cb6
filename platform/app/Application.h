// Facts about the running app: its folders (streaming assets, persistent data, the app's own
// data folder, temporary cache), the platform kind, version, product name, target frame rate, whether it is
// playing, and the quit request. The streaming-assets folder is a plain folder; when
// streamingAssetsPacked is set its files count as packed inside the app, to be read through
// the web loader. Every value can be set by the app at start and by tests; ResetForTests
// restores the defaults. Main thread only.
#pragma once

#include "platform/app/RuntimePlatform.h"

#include <cstdint>
#include <string>

namespace platform {

class Application {
public:
    static const std::u16string& streamingAssetsPath() { return s_streamingAssetsPath; }
    static void SetStreamingAssetsPath(std::u16string path) { s_streamingAssetsPath = std::move(path); }
    static bool streamingAssetsPacked() { return s_streamingAssetsPacked; }
    static void SetStreamingAssetsPacked(bool packed) { s_streamingAssetsPacked = packed; }
    static const std::u16string& persistentDataPath() { return s_persistentDataPath; }
    static void SetPersistentDataPath(std::u16string path) { s_persistentDataPath = std::move(path); }
    // The app's own data folder (read-only in a shipped app; the editor tools write there).
    static const std::u16string& dataPath() { return s_dataPath; }
    static void SetDataPath(std::u16string path) { s_dataPath = std::move(path); }
    static const std::u16string& temporaryCachePath() { return s_temporaryCachePath; }
    static void SetTemporaryCachePath(std::u16string path) { s_temporaryCachePath = std::move(path); }

    static RuntimePlatform platform() { return s_platform; }
    static void SetPlatform(RuntimePlatform kind) { s_platform = kind; }
    static bool isMobilePlatform();
    static const std::u16string& version() { return s_version; }
    static void SetVersion(std::u16string version) { s_version = std::move(version); }
    static const std::u16string& productName() { return s_productName; }
    static void SetProductName(std::u16string name) { s_productName = std::move(name); }
    static bool isPlaying() { return s_isPlaying; }
    static void SetIsPlaying(bool playing) { s_isPlaying = playing; }

    // -1 (the default) lets the platform choose; the app's run loop paces frames by it.
    static int32_t targetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int32_t rate) { s_targetFrameRate = rate; }
    // The rate the platform chooses while the target is 0 or below (0 or below: unpaced).
    static int32_t platformFrameRate() { return s_platformFrameRate; }
    static void SetPlatformFrameRate(int32_t rate) { s_platformFrameRate = rate; }

    // Asks the app to quit (see Engine::RequestQuit).
    static void Quit();
    static bool isQuitRequested();

    static void ResetForTests();

private:
    static inline std::u16string s_streamingAssetsPath = u"StreamingAssets";
    static inline bool s_streamingAssetsPacked = false;
    static inline std::u16string s_persistentDataPath = u"PersistentData";
    static inline std::u16string s_dataPath = u"Data";
    static inline std::u16string s_temporaryCachePath = u"TemporaryCache";
    static inline RuntimePlatform s_platform = RuntimePlatform::LinuxPlayer;
    static inline std::u16string s_version = u"1.0";
    static inline std::u16string s_productName = u"Morvane";
    static inline bool s_isPlaying = true;
    static inline int32_t s_targetFrameRate = -1;
    static inline int32_t s_platformFrameRate = -1;
};

} // namespace platform
