// The web build's download of its base assets: the packed asset archive "Assets.zip" from
// baseURL (a scene setting: an address holding "Assets.zip"), and the base static bundle
// "base3dassets-webgl-.staticbundle.txt" beside it, both with the Basic authorization that
// SecureIds gives for the address (reached by name). A complete archive is kept as
// <persistent data>/StreamingAssets/Assets.zip, its sounds are extracted and it is handed to
// the native core; the first base bundle in starts the 3D world by name
// (UMorvane3DBridge.Load3DAssets). Nothing in the system starts these downloads; the scene or
// the hosting page does.
// What is never taken as the archive: a failed, partial or non-200 download, bytes that do not
// open as a ZIP archive, or bytes whose SHA-256 differs from the expected digest when the
// deployment sets one (expectedAssetsSha256, expectedBase3dAssetsSha256: 64 hex digits, any
// case). Then an error line is logged, nothing is written or handed over and the kept archive
// stays as it was; the wait still ends as a success would (loading screen hidden, the archive
// download disposed). A rejected base bundle is not counted and starts nothing.
// Instance is the last one woken. Main thread only.
#pragma once

#include "baselib/http/FileToMorvane.h"
#include "lang/Array.h"
#include "lang/String.h"
#include "platform/routines/Routine.h"
#include "platform/scene/ScriptComponent.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace host {

class WEBGLDownloadBaseAssets : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(WEBGLDownloadBaseAssets)
    MORVANE_DECLARED_FIELDS(WEBGLDownloadBaseAssets, baseURL, expectedAssetsSha256, expectedBase3dAssetsSha256, Assets)
public:
    static inline lang::Ref<WEBGLDownloadBaseAssets> Instance;
    static inline lang::Ref<baselib::FileToMorvane> base3dassetsFileToMorvane;
    static inline int32_t numberOf3DAssetDownloaded = 0;
    static inline bool all3DAssetDownloaded = false;

    // Scene and deployment settings.
    std::u16string baseURL;
    std::u16string expectedAssetsSha256;
    std::u16string expectedBase3dAssetsSha256;
    // The archive download while it runs.
    lang::Ref<baselib::FileToMorvane> Assets;

    void Awake() override;

    void DoDownloadStreamingAssets();
    platform::Routine DownloadStreamingAssets();
    void OnStreamingAssetsDownloaded(const std::u16string& filename, const std::vector<uint8_t>& filebytes);
    void DoDownload3DAssets();
    void On3DAssetsAssetsDownloaded(const std::u16string& filename, const std::vector<uint8_t>& bytes);

    // SecureIds.GetWebGLDownloadBaseAssetsAutorizations, by name.
    static std::u16string GetWebGLDownloadBaseAssetsAutorizations();
    // Both hand the bytes to the native SendFileToCpp in place, valid during the call only; the
    // second passes address 0 for an empty array.
    static void SendToCpp(const lang::Ref<lang::String>& filename, const lang::Ref<lang::ValueArray<uint8_t>>& bytes);
    static void SendToCppNoCopy(const lang::Ref<lang::String>& filename, const lang::Ref<lang::ValueArray<uint8_t>>& bytes);

    // True when `expectedHex` is empty or is the SHA-256 of the bytes.
    static bool DigestMatches(std::u16string_view expectedHex, std::span<const uint8_t> bytes);

    static void ResetForTests();

private:
    // True when the body was taken as the archive.
    bool OnArchiveFetched(const std::u16string& filename, const std::vector<uint8_t>& filebytes);
    void OnBaseBundleFetched(const std::u16string& filename, const std::vector<uint8_t>& bytes);
    void EndArchiveWait(const lang::Ref<baselib::FileToMorvane>& download);
    platform::Routine Download3DAssets(lang::Ref<baselib::FileToMorvane> download);
};

} // namespace host
