// The hand-over of the packed asset archive to the native core, run when the native core says
// it is initialised: removes the old "levels/oanis" folder of the user data folder, extracts
// every .wav and .mp3 entry of StreamingAssets/StreamingAssets.zip flat into
// <data>/StreamingAssets/levels/wav/ or .../mp3/ (never rewriting a sound that is there, and
// giving it the entry's date), writes a copy of the archive to
// <data>/StreamingAssets/Assets.zip, and hands the bytes to the native SendFileToCpp as
// "Assets.zip" (valid during that call only). Sounds and the copy are written beside their
// target and renamed into place, so an interrupted write never leaves a truncated file.
// Main thread only, inside the native core's call.
#pragma once

#include "baselib/resources/ZipArchive.h"
#include "platform/scene/ScriptComponent.h"

#include <cstdint>
#include <span>
#include <string>

namespace host {

class StreamingAssetsToMorvane : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(StreamingAssetsToMorvane)
public:
    static inline lang::Ref<StreamingAssetsToMorvane> Instance;
    // Bytes of the last archive handed to the native core, -1 before the first.
    static inline int64_t lastHandedOverBytes = -1;

    void Start() override;

    void SendStreamingAssetsToMorvane();
    void DeleteOldOanisUncryptedDirectory();
    void ExtractAllMp3AndWavFromStreamingAssets();
    static void parseZipEntry(const baselib::ZipArchive::Entry& entry, baselib::ZipArchive& archive);
    static void SendToMorvane(std::span<const uint8_t> bytes);

    // The folders of the hand-over (with their trailing separator where the layout has one).
    static std::u16string ArchivePath();
    static std::u16string WavFolder();
    static std::u16string Mp3Folder();
    static std::u16string CopyPath();

    static void ResetForTests()
    {
        Instance = nullptr;
        lastHandedOverBytes = -1;
    }
};

} // namespace host
