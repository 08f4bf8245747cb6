// The web build's components: the base-asset downloads with their authorization, what is kept
// and handed over, the 3D start by name, and the cookie and analytics entries.
#include "tests/hostweb/HostWebFixture.h"

#include "platform/loop/Time.h"

namespace hostweb::tests {
namespace {

class WebBuildTest : public HostWebFixture {
protected:
    void SetUp() override
    {
        HostWebFixture::SetUp();
        if (m_skipped = !StartServer(); m_skipped)
            GTEST_SKIP() << "python3 or its HTTP server is missing";
        m_web = platform::GameObject::Create(u"Web")->AddComponent<host::WEBGLDownloadBaseAssets>();
        m_web->baseURL = U(Base() + "/Assets.zip");
        // The recording 3D bridge, added to the binding runtime's one assembly of that name.
        s_loads = 0;
        bindings::AddAssemblyTypes("test-3d-bridge", [](lang::Assembly& assembly) {
            assembly.AddType("Morvane3D", "UMorvane3DBridge")
                .AddMethod(lang::MethodInfo("Load3DAssets", {}, [](const lang::ObjectArgs&) -> lang::Ref<lang::Object> {
                    ++s_loads;
                    return nullptr;
                }));
        });
    }
    void TearDown() override
    {
        if (!m_skipped)
            bindings::RemoveAssemblyTypes("test-3d-bridge");
        m_web = nullptr;
        HostWebFixture::TearDown();
    }

    // A ZIP archive made by python's zipfile: a text and a sound.
    std::vector<uint8_t> Archive(const std::string& text)
    {
        const fs::path out = m_root / "made.zip";
        const auto made = RunCommand("python3 -c \"import zipfile; z = zipfile.ZipFile('" + out.string() + "', 'w'); z.writestr('a.txt', '" + text
                                     + "'); z.writestr('sounds/boom.wav', 'RIFF'); z.close()\"");
        EXPECT_TRUE(made.has_value());
        return ReadFile(out);
    }
    fs::path KeptArchive() const { return m_root / "PersistentData" / "StreamingAssets" / "Assets.zip"; }
    void RunArchiveDownload()
    {
        m_web->DoDownloadStreamingAssets();
        ASSERT_TRUE(StepUntil([&] { return m_web->Assets && m_web->Assets->isDisposed; }));
    }
    std::string Sha256(const std::vector<uint8_t>& bytes)
    {
        const fs::path file = m_root / "digest.bin";
        WriteFile(file, bytes);
        auto hex = RunCommand("python3 -c \"import hashlib; print(hashlib.sha256(open('" + file.string() + "', 'rb').read()).hexdigest(), end='')\"");
        return hex.value_or("");
    }

    static inline int s_loads = 0;
    bool m_skipped = false;
    lang::Ref<host::WEBGLDownloadBaseAssets> m_web;
};

TEST_F(WebBuildTest, TheArchiveIsKeptExtractedAndHandedOver)
{
    host::InternalExtensions::useLoadingScreen = true;
    const auto archive = Archive("first");
    WriteFile(m_server->Www() / "Assets.zip", archive);
    platform::LogCapture capture;
    m_web->DoDownloadStreamingAssets();
    EXPECT_EQ(LoadingScreen(), (std::vector<bool> { true, true }));
    ASSERT_TRUE(StepUntil([&] { return m_web->Assets && m_web->Assets->isDisposed; }));
    EXPECT_EQ(ReadFile(KeptArchive()), archive);
    EXPECT_TRUE(fs::exists(m_root / "PersistentData" / "StreamingAssets" / "levels" / "wav" / "boom.wav"));
    const auto sends = CallsOf("SendFileToCpp");
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(m_core->CallText(sends[0]).rfind("SendFileToCpp(\"Assets.zip\",10,", 0), 0u);
    EXPECT_EQ(m_core->CallBytes(sends[0], 1), archive);
    EXPECT_EQ(LoadingScreen(), (std::vector<bool> { false, false }));
    const auto lines = capture.Texts();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "OnStreamingAssetsDownloaded filename=Assets.zip bytes.length=" + std::to_string(archive.size())),
              lines.end());
    EXPECT_EQ(m_server->Requests(), "/Assets.zip None\n");
    // Nothing was written outside the data folder's StreamingAssets.
    for (const auto& entry : fs::recursive_directory_iterator(m_root / "PersistentData"))
        if (entry.is_regular_file()) {
            EXPECT_EQ(entry.path().string().rfind((m_root / "PersistentData" / "StreamingAssets").string(), 0), 0u) << entry.path();
        }
}

TEST_F(WebBuildTest, AFailedOrForeignDownloadLeavesTheKeptArchiveByteForByte)
{
    host::InternalExtensions::useLoadingScreen = true;
    const auto earlier = Archive("earlier");
    WriteFile(KeptArchive(), earlier);
    const struct {
        const char* what;
        std::optional<std::string> served; // none: 404
        std::string expectedDigest;
    } cases[] = {
        { "404", std::nullopt, "" },
        { "not a ZIP", "<html>error page</html>", "" },
        { "digest mismatch", "", std::string(64, '0') },
    };
    for (const auto& c : cases) {
        std::error_code ec;
        fs::remove(m_server->Www() / "Assets.zip", ec);
        if (c.served)
            WriteFile(m_server->Www() / "Assets.zip", c.served->empty() ? Archive("other") : std::vector<uint8_t>(c.served->begin(), c.served->end()));
        m_web->expectedAssetsSha256 = U(c.expectedDigest);
        platform::LogCapture capture;
        RunArchiveDownload();
        EXPECT_EQ(ReadFile(KeptArchive()), earlier) << c.what;
        EXPECT_EQ(CallsOf("SendFileToCpp").size(), 0u) << c.what;
        EXPECT_EQ(LoadingScreen(), (std::vector<bool> { false, false })) << c.what;
        EXPECT_FALSE(capture.Texts(platform::LogType::Error).empty()) << c.what;
        EXPECT_FALSE(fs::exists(m_root / "PersistentData" / "StreamingAssets" / "levels")) << c.what;
    }
    // The right digest, in upper case, is taken.
    const auto good = Archive("good");
    WriteFile(m_server->Www() / "Assets.zip", good);
    std::string digest = Sha256(good);
    std::transform(digest.begin(), digest.end(), digest.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    m_web->expectedAssetsSha256 = U(digest);
    RunArchiveDownload();
    EXPECT_EQ(ReadFile(KeptArchive()), good);
}

TEST_F(WebBuildTest, TheBasicHeaderFollowsTheMarkerAndTheLatin1Bytes)
{
    WriteFile(m_server->Www() / "Assets.zip", Archive("x"));
    host::SecureIds::SetCredentials({ { u"nomatch", u"a", u"b" }, { u"127.0.0.1", u"us\u00E9r", u"p\u00E4ss:w" } });
    RunArchiveDownload();
    const auto expected = RunCommand("python3 -c \"import base64; print('Basic ' + base64.b64encode('us\\u00e9r:p\\u00e4ss:w'.encode('latin-1')).decode(), end='')\"");
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(m_server->Requests(), "/Assets.zip " + *expected + "\n");

    m_server->ClearRequests();
    host::SecureIds::SetCredentials({ { u"elsewhere", u"a", u"b" } });
    RunArchiveDownload();
    EXPECT_EQ(m_server->Requests(), "/Assets.zip None\n");
    // The marker is looked for in the lower-cased address.
    host::SecureIds::SetCredentials({ { u"assets.zip", u"u", u"p" } });
    EXPECT_EQ(host::SecureIds::GetWebGLDownloadBaseAssetsAutorizations(), host::SecureIds::authenticate(u"u", u"p"));
}

TEST_F(WebBuildTest, CredentialsNeverGoInClearToAnotherHostAndTheWaitStillEnds)
{
    host::InternalExtensions::useLoadingScreen = true;
    host::SecureIds::SetCredentials({ { u"example", u"user", u"secret-password" } });
    m_web->baseURL = u"http://example.invalid/Assets.zip";
    platform::LogCapture capture;
    RunArchiveDownload();
    EXPECT_EQ(LoadingScreen(), (std::vector<bool> { false, false }));
    for (const std::string& line : capture.Texts()) {
        EXPECT_EQ(line.find("secret-password"), std::string::npos) << line;
        EXPECT_EQ(line.find(N(host::SecureIds::authenticate(u"user", u"secret-password"))), std::string::npos) << line;
    }
    EXPECT_EQ(CallsOf("SendFileToCpp").size(), 0u);
}

TEST_F(WebBuildTest, TheThreeDWorldStartsOnceAndOnlyAfterAGoodBaseBundle)
{
    const std::vector<uint8_t> bundle(300, 9);
    m_web->DoDownload3DAssets();
    StepUntil([&] { return host::WEBGLDownloadBaseAssets::base3dassetsFileToMorvane->done; });
    EXPECT_EQ(s_loads, 0); // 404
    EXPECT_EQ(host::WEBGLDownloadBaseAssets::numberOf3DAssetDownloaded, 0);

    WriteFile(m_server->Www() / "base3dassets-webgl-.staticbundle.txt", bundle);
    m_web->expectedBase3dAssetsSha256 = U(std::string(64, 'a'));
    m_web->DoDownload3DAssets();
    StepUntil([&] { return host::WEBGLDownloadBaseAssets::base3dassetsFileToMorvane->done; });
    EXPECT_EQ(s_loads, 0); // digest mismatch
    EXPECT_FALSE(host::WEBGLDownloadBaseAssets::all3DAssetDownloaded);

    m_web->expectedBase3dAssetsSha256 = U(Sha256(bundle));
    platform::LogCapture capture;
    for (int i = 0; i < 2; ++i) {
        m_web->DoDownload3DAssets();
        StepUntil([&] { return host::WEBGLDownloadBaseAssets::base3dassetsFileToMorvane->done; });
    }
    EXPECT_EQ(s_loads, 1);
    EXPECT_EQ(host::WEBGLDownloadBaseAssets::numberOf3DAssetDownloaded, 2);
    EXPECT_TRUE(host::WEBGLDownloadBaseAssets::all3DAssetDownloaded);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string> {
                                   "On3DAssetsAssetsDownloaded filename=base3dassets-webgl-.staticbundle.txt bytes.length=300",
                                   "On3DAssetsAssetsDownloaded all downloaded !!",
                                   "On3DAssetsAssetsDownloaded filename=base3dassets-webgl-.staticbundle.txt bytes.length=300",
                               }));
    EXPECT_EQ(m_server->Requests().find("Assets.zip"), std::string::npos);
}

TEST_F(WebBuildTest, HandOversInPlaceAndThePageComponents)
{
    auto name = lang::String::FromUtf16(u"f\u00E9.bin");
    host::WEBGLDownloadBaseAssets::SendToCpp(name, lang::ValueArray<uint8_t>::Make(0));
    host::WEBGLDownloadBaseAssets::SendToCppNoCopy(name, lang::ValueArray<uint8_t>::Make(0));
    const uint8_t three[] = { 1, 2, 3 };
    host::WEBGLDownloadBaseAssets::SendToCppNoCopy(name, lang::ValueArray<uint8_t>::From(three));
    const auto sends = CallsOf("SendFileToCpp");
    ASSERT_EQ(sends.size(), 3u);
    EXPECT_EQ(m_core->CallText(sends[0]), "SendFileToCpp(\"f\\xC3\\xA9.bin\",6,bytes[0],0)");
    EXPECT_EQ(m_core->CallText(sends[1]), "SendFileToCpp(\"f\\xC3\\xA9.bin\",6,null,0)");
    EXPECT_EQ(m_core->CallBytes(sends[2], 1), (std::vector<uint8_t> { 1, 2, 3 }));

    auto page = platform::GameObject::Create(u"Page")->AddComponent<host::WEBGLParamsFromOutside>();
    EXPECT_EQ(host::WEBGLParamsFromOutside::Instance, page);
    page->JavascriptParam(u"lang=fr");
    EXPECT_EQ(page->prm, u"lang=fr");
    EXPECT_FALSE(host::WEBGLParamsFromOutside::audioContextStarted());
    page->StartCoroutine(host::WEBGLParamsFromOutside::AudioContextStartedAfterOneSecond());
    Step(10);
    EXPECT_FALSE(host::WEBGLParamsFromOutside::audioContextStarted());
    Step(60);
    EXPECT_TRUE(host::WEBGLParamsFromOutside::audioContextStarted());
    auto stats = platform::GameObject::Create(u"Stats")->AddComponent<host::WebGLMemoryStats>();
    EXPECT_EQ(host::WebGLMemoryStats::Instance, stats);
}

TEST_F(WebBuildTest, CookiesAnswerEmptyAndAnalyticsCrossAsStringArrays)
{
    EXPECT_EQ(TextOf(ENTRY(MorvaneWEBGLHttpCookieMethodGetCookie_nameSystemSystem_String)(Text("session"))), u"");
    ENTRY(MorvaneWEBGLHttpCookieMethodSetCookie_name_valueSystemSystem_String_SystemSystem_String)(Text("session"), Text("v"));
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});
    ENTRY(MorvaneWEBGLHttpCookieMethodSetCookie_name_valueSystemSystem_String_SystemSystem_String)(StringArray({ "x" }), 0);
    EXPECT_EQ(Reports(m_first), std::vector<std::string> { "_SetManagedException:System.InvalidCastException" });

    auto keyValue = ENTRY(MorvaneHostAnalyticsMethodAnalyticsEventKeyValue_eventName_keys_valuesSystemSystem_String_SystemSystem_StringArray1_SystemSystem_StringArray1);
    EXPECT_EQ(keyValue(Text("level"), StringArray({ "a", "", "c" }), StringArray({ "1", "2" })), 1);
    EXPECT_EQ(keyValue(Text("start"), 0, StringArray({ "1" })), 1);
    EXPECT_EQ(ENTRY(MorvaneHostAnalyticsMethodAnalyticsEvent_eventNameSystemSystem_String)(Text("plain")), 1);
    const auto& sent = platform::Analytics::Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].name, u"level");
    EXPECT_EQ(sent[0].data, (std::map<std::u16string, std::u16string> { { u"a", u"1" }, { u"c", u"" } }));
    EXPECT_EQ(sent[1].data, std::nullopt);
    EXPECT_EQ(sent[2].name, u"plain");
    // A repeated key and an array of another element type are refused; nothing is sent.
    const int32_t from = m_core->CallCount();
    EXPECT_EQ(keyValue(Text("dup"), StringArray({ "k", "k" }), 0), 0);
    const int32_t ints = ENTRY(EngineEngineGameObjectArray1Constructor1)(2);
    EXPECT_EQ(keyValue(Text("ints"), ints, 0), 0);
    EXPECT_EQ(Reports(from), (std::vector<std::string> { "_SetManagedException:System.ArgumentException", "_SetManagedException:System.InvalidCastException" }));
    EXPECT_EQ(sent.size(), 3u);
    platform::Analytics::SetAccepting(false);
    EXPECT_EQ(ENTRY(MorvaneHostAnalyticsMethodAnalyticsEvent_eventNameSystemSystem_String)(Text("refused")), 0);
}

} // namespace
} // namespace hostweb::tests
