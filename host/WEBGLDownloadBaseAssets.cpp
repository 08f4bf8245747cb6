#include "host/WEBGLDownloadBaseAssets.h"

#include "baselib/TStream.h"
#include "baselib/bundles/BundleAssetDictionary.h"
#include "baselib/files/TFiles.h"
#include "baselib/resources/ZipArchive.h"
#include "host/InternalExtensions.h"
#include "host/LoadFromAssembly.h"
#include "host/NativeTypedDelegates.h"
#include "host/StreamingAssetsToMorvane.h"
#include "lang/Cast.h"
#include "lang/Exception.h"
#include "lang/TypeInfo.h"
#include "platform/Log.h"
#include "platform/app/Application.h"
#include "platform/routines/Waits.h"

#include <memory>

namespace host {

namespace {

std::u16string Count(size_t n)
{
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + n % 10));
        n /= 10;
    } while (n != 0);
    return digits;
}

std::u16string FailureText()
{
    try {
        return lang::CurrentExceptionObject()->ToString();
    } catch (...) {
        return u"unknown failure";
    }
}

} // namespace

const lang::TypeInfo& WEBGLDownloadBaseAssets::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "WEBGLDownloadBaseAssets",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void WEBGLDownloadBaseAssets::Awake() { Instance = SelfRef<WEBGLDownloadBaseAssets>(); }

void WEBGLDownloadBaseAssets::ResetForTests()
{
    Instance = nullptr;
    base3dassetsFileToMorvane = nullptr;
    numberOf3DAssetDownloaded = 0;
    all3DAssetDownloaded = false;
}

std::u16string WEBGLDownloadBaseAssets::GetWebGLDownloadBaseAssetsAutorizations()
{
    lang::Ref<lang::String> text = lang::cast<lang::String>(
        LoadFromAssembly::InvokeStaticMethod("Assembly-Managed", "Morvane.SecureIds", "GetWebGLDownloadBaseAssetsAutorizations", std::nullopt));
    return text ? text->Units() : std::u16string();
}

bool WEBGLDownloadBaseAssets::DigestMatches(std::u16string_view expectedHex, std::span<const uint8_t> bytes)
{
    if (expectedHex.empty())
        return true;
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    const baselib::BundleAssetDictionary::Digest digest = baselib::BundleAssetDictionary::DigestOf(bytes);
    if (expectedHex.size() != digest.size() * 2)
        return false;
    for (size_t i = 0; i < digest.size(); ++i) {
        for (int half = 0; half < 2; ++half) {
            char16_t c = expectedHex[2 * i + static_cast<size_t>(half)];
            if (c >= u'A' && c <= u'F')
                c = static_cast<char16_t>(c - u'A' + u'a');
            if (c != kHex[half == 0 ? digest[i] >> 4 : digest[i] & 15])
                return false;
        }
    }
    return true;
}

void WEBGLDownloadBaseAssets::DoDownloadStreamingAssets() { StartCoroutine(DownloadStreamingAssets()); }

platform::Routine WEBGLDownloadBaseAssets::DownloadStreamingAssets()
{
    // The component outlives none of its routines (they stop with it), so `this` stays valid.
    // Each run keeps its own download and outcome: a later run never ends this one's wait.
    InternalExtensions::ShowLoadingScreen(true);
    auto taken = std::make_shared<bool>(false);
    lang::Ref<baselib::FileToMorvane> download;
    try {
        download = lang::MakeRef<baselib::FileToMorvane>(u"Assets.zip", baseURL, GetWebGLDownloadBaseAssetsAutorizations(),
            [this, taken](const std::u16string& filename, const std::vector<uint8_t>& bytes) { *taken = OnArchiveFetched(filename, bytes); });
    } catch (...) {
        platform::Debug::LogError(u"DownloadStreamingAssets: the download could not be started: " + FailureText());
        InternalExtensions::ShowLoadingScreen(false);
        co_return;
    }
    Assets = download;
    StartCoroutine(download->RetrieveFile(u"Assets.zip"));
    while (!download->done && !download->isDisposed)
        co_await platform::NextFrame();
    if (!*taken) {
        if (!download->bytes) // a rejected body has said why already
            platform::Debug::LogError(u"DownloadStreamingAssets: Assets.zip could not be downloaded; the kept archive stays as it was");
        EndArchiveWait(download);
    }
}

bool WEBGLDownloadBaseAssets::OnArchiveFetched(const std::u16string& filename, const std::vector<uint8_t>& filebytes)
{
    if (!DigestMatches(expectedAssetsSha256, filebytes)) {
        platform::Debug::LogError(u"OnStreamingAssetsDownloaded: the downloaded " + filename + u" does not have the expected SHA-256; it is not used");
        return false;
    }
    if (!baselib::ZipArchive::OpenFromMemory(filebytes, filename)) {
        platform::Debug::LogError(u"OnStreamingAssetsDownloaded: the downloaded " + filename + u" is not a ZIP archive; it is not used");
        return false;
    }
    try {
        OnStreamingAssetsDownloaded(filename, filebytes);
    } catch (...) {
        platform::Debug::LogError(u"OnStreamingAssetsDownloaded: " + FailureText());
        EndArchiveWait(Assets);
    }
    return true;
}

void WEBGLDownloadBaseAssets::OnStreamingAssetsDownloaded(const std::u16string& filename, const std::vector<uint8_t>& filebytes)
{
    platform::Debug::Log(u"OnStreamingAssetsDownloaded filename=" + filename + u" bytes.length=" + Count(filebytes.size()));
    const std::u16string target = StreamingAssetsToMorvane::CopyPath();
    baselib::TFiles::ForceDirectories(platform::Application::persistentDataPath() + u"/StreamingAssets/");
    // Written beside the kept archive and renamed over it: an interrupted write keeps the old one.
    baselib::TStream stream(filebytes);
    if (!stream.SaveToFile(target, baselib::TStream::SAVEMODE_OVERWRITE))
        lang::Throw<lang::IOException>(u"Could not write " + target);
    std::unique_ptr<baselib::ZipArchive> archive = baselib::ZipArchive::OpenFromMemory(filebytes, filename);
    if (!archive)
        lang::Throw<lang::IOException>(u"The archive is not a readable ZIP archive: " + filename);
    for (const baselib::ZipArchive::Entry& entry : archive->Entries())
        StreamingAssetsToMorvane::parseZipEntry(entry, *archive);
    if (!filebytes.empty())
        StreamingAssetsToMorvane::SendToMorvane(filebytes);
    EndArchiveWait(Assets);
}

void WEBGLDownloadBaseAssets::EndArchiveWait(const lang::Ref<baselib::FileToMorvane>& download)
{
    InternalExtensions::ShowLoadingScreen(false);
    if (download)
        download->Dispose();
}

void WEBGLDownloadBaseAssets::DoDownload3DAssets()
{
    const WEBGLDownloadBaseAssets& instance = lang::deref(Instance);
    auto download = lang::MakeRef<baselib::FileToMorvane>(u"base3dassets-webgl-.staticbundle.txt", instance.baseURL,
        GetWebGLDownloadBaseAssetsAutorizations(),
        [this](const std::u16string& filename, const std::vector<uint8_t>& bytes) { OnBaseBundleFetched(filename, bytes); });
    base3dassetsFileToMorvane = download;
    StartCoroutine(Download3DAssets(download));
}

platform::Routine WEBGLDownloadBaseAssets::Download3DAssets(lang::Ref<baselib::FileToMorvane> download)
{
    co_await download->RetrieveFile(download->filename);
    if (!download->bytes && !download->isDisposed)
        platform::Debug::LogError(u"Download3DAssets: " + download->filename + u" was not downloaded");
}

void WEBGLDownloadBaseAssets::OnBaseBundleFetched(const std::u16string& filename, const std::vector<uint8_t>& bytes)
{
    if (!DigestMatches(expectedBase3dAssetsSha256, bytes)) {
        platform::Debug::LogError(u"On3DAssetsAssetsDownloaded: the downloaded " + filename + u" does not have the expected SHA-256; it is not used");
        return;
    }
    On3DAssetsAssetsDownloaded(filename, bytes);
}

void WEBGLDownloadBaseAssets::On3DAssetsAssetsDownloaded(const std::u16string& filename, const std::vector<uint8_t>& bytes)
{
    ++numberOf3DAssetDownloaded;
    platform::Debug::Log(u"On3DAssetsAssetsDownloaded filename=" + filename + u" bytes.length=" + Count(bytes.size()));
    if (numberOf3DAssetDownloaded != 1)
        return;
    platform::Debug::Log(u"On3DAssetsAssetsDownloaded all downloaded !!");
    all3DAssetDownloaded = true;
    LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane3D", "Morvane3D.UMorvane3DBridge", "Load3DAssets", std::nullopt);
}

void WEBGLDownloadBaseAssets::SendToCpp(const lang::Ref<lang::String>& filename, const lang::Ref<lang::ValueArray<uint8_t>>& bytes)
{
    const lang::String& name = lang::deref(filename);
    std::span<uint8_t> items = lang::deref(bytes).Items();
    NativeTypedDelegates::SendFileToCpp(filename, name.LengthInUnits(), items.data(), static_cast<int32_t>(items.size()));
}

void WEBGLDownloadBaseAssets::SendToCppNoCopy(const lang::Ref<lang::String>& filename, const lang::Ref<lang::ValueArray<uint8_t>>& bytes)
{
    const lang::String& name = lang::deref(filename);
    std::span<uint8_t> items = lang::deref(bytes).Items();
    NativeTypedDelegates::SendFileToCpp(filename, name.LengthInUnits(), items.empty() ? nullptr : items.data(),
                                        static_cast<int32_t>(items.size()));
}

} // namespace host
