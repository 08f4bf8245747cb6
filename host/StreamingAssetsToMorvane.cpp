#include "host/StreamingAssetsToMorvane.h"

#include "baselib/TStream.h"
#include "baselib/TextRules.h"
#include "baselib/files/StreamingAssetsReader.h"
#include "baselib/files/TFiles.h"
#include "host/NativeTypedDelegates.h"
#include "lang/Exception.h"
#include "lang/TypeInfo.h"
#include "platform/Log.h"
#include "platform/app/Application.h"

#include <filesystem>

namespace host {

namespace {

using baselib::TFiles;

const std::u16string& PersistentFolder() { return platform::Application::persistentDataPath(); }

std::u16string Joined(std::u16string folder, std::u16string_view name)
{
    if (!folder.empty() && !TFiles::IsSeparator(folder.back()))
        folder.push_back(u'/');
    folder += name;
    return folder;
}

} // namespace

const lang::TypeInfo& StreamingAssetsToMorvane::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane",
        .name = "StreamingAssetsToMorvane", .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void StreamingAssetsToMorvane::Start() { Instance = SelfRef<StreamingAssetsToMorvane>(); }

std::u16string StreamingAssetsToMorvane::ArchivePath() { return Joined(platform::Application::streamingAssetsPath(), u"StreamingAssets.zip"); }
std::u16string StreamingAssetsToMorvane::WavFolder() { return PersistentFolder() + u"/StreamingAssets/levels/wav/"; }
std::u16string StreamingAssetsToMorvane::Mp3Folder() { return PersistentFolder() + u"/StreamingAssets/levels/mp3/"; }
std::u16string StreamingAssetsToMorvane::CopyPath() { return PersistentFolder() + u"/StreamingAssets/Assets.zip"; }

void StreamingAssetsToMorvane::SendStreamingAssetsToMorvane()
{
    DeleteOldOanisUncryptedDirectory();
    ExtractAllMp3AndWavFromStreamingAssets();
    try {
        std::vector<uint8_t> bytes = baselib::StreamingAssetsReader::ReadAllBytes(ArchivePath());
        const std::u16string copy = CopyPath();
        TFiles::ForceDirectories(copy);
        baselib::TStream stream(bytes);
        // Saving writes beside the old copy and renames over it.
        if (!stream.SaveToFile(copy, baselib::TStream::SAVEMODE_OVERWRITE))
            lang::Throw<lang::IOException>(u"Could not write " + copy);
        if (!bytes.empty())
            SendToMorvane(bytes);
    } catch (...) {
        platform::Debug::LogError(lang::CurrentExceptionObject()->ToString());
    }
}

void StreamingAssetsToMorvane::DeleteOldOanisUncryptedDirectory()
{
    const std::filesystem::path folder = TFiles::ToPath(PersistentFolder() + u"/levels/oanis");
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return;
    std::filesystem::remove_all(folder, ec);
    if (ec)
        lang::Throw<lang::IOException>(u"Could not delete " + TFiles::FromPath(folder));
}

void StreamingAssetsToMorvane::ExtractAllMp3AndWavFromStreamingAssets()
{
    std::vector<uint8_t> bytes = baselib::StreamingAssetsReader::ReadAllBytes(ArchivePath());
    std::unique_ptr<baselib::ZipArchive> archive = baselib::ZipArchive::OpenFromMemory(std::move(bytes), ArchivePath());
    if (!archive)
        lang::Throw<lang::IOException>(u"The archive is not a readable ZIP archive: " + ArchivePath());
    for (const baselib::ZipArchive::Entry& entry : archive->Entries())
        parseZipEntry(entry, *archive);
}

void StreamingAssetsToMorvane::parseZipEntry(const baselib::ZipArchive::Entry& entry, baselib::ZipArchive& archive)
{
    if (entry.isFolder)
        return;
    const std::u16string fileName = TFiles::ExtractFilename(entry.name);
    const std::u16string extension = baselib::FoldAscii(TFiles::ExtractFileExt(fileName));
    const std::u16string wav = WavFolder();
    const std::u16string mp3 = Mp3Folder();
    TFiles::ForceDirectories(wav);
    TFiles::ForceDirectories(mp3);
    if (!TFiles::FileIsFolder(wav) || !TFiles::FileIsFolder(mp3))
        lang::Throw<lang::IOException>(u"Could not create the sound folders under " + PersistentFolder());
    if (extension != u".wav" && extension != u".mp3")
        return;
    if (fileName.empty())
        return;
    const std::u16string target = (extension == u".wav" ? wav : mp3) + fileName;
    if (TFiles::FileExists(target))
        return;
    std::optional<std::vector<uint8_t>> data = archive.Read(entry.index);
    if (!data)
        lang::Throw<lang::IOException>(u"Could not read the archive entry " + entry.name);
    baselib::TStream stream(std::move(*data));
    // A failed write is tried again at the next hand-over; the save never leaves a partial file.
    if (stream.SaveToFile(target, baselib::TStream::SAVEMODE_OVERWRITE))
        TFiles::SetUTCFileModTime(target, entry.modtime);
}

void StreamingAssetsToMorvane::SendToMorvane(std::span<const uint8_t> bytes)
{
    NativeTypedDelegates::SendFileToCpp(lang::String::FromUtf16(u"Assets.zip"), 10, const_cast<uint8_t*>(bytes.data()),
                                        static_cast<int32_t>(bytes.size()));
    lastHandedOverBytes = static_cast<int64_t>(bytes.size());
}

} // namespace host
