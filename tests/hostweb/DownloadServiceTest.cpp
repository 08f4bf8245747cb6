// The download entries 9816-9821 against the loopback server: aliases, the "?t=" cut, the
// status rules, the hand-over through SendFileToHttpRequest and the record's life.
#include "tests/hostweb/HostWebFixture.h"

namespace hostweb::tests {
namespace {

class DownloadServiceTest : public HostWebFixture {
protected:
    void SetUp() override
    {
        HostWebFixture::SetUp();
        if (!StartServer())
            GTEST_SKIP() << "python3 or its HTTP server is missing";
    }
    void Download(const std::string& url) { ENTRY(MorvaneMorvaneDownloadFileHttpMethodDownloadFile_urlSystemSystem_String)(Text(url)); }
    float Status(const std::string& url) { return ENTRY(MorvaneMorvaneDownloadFileHttpMethodGetStatus_urlSystemSystem_String)(Text(url)); }
    void TakeBytes(const std::string& url) { ENTRY(MorvaneMorvaneDownloadFileHttpMethodGetBytesAndDispose_urlSystemSystem_String)(Text(url)); }
    void Abandon(const std::string& url) { ENTRY(MorvaneMorvaneDownloadFileHttpMethodDispose_urlSystemSystem_String)(Text(url)); }
    void Alias(const std::string& from, const std::string& to)
    {
        ENTRY(MorvaneMorvaneDownloadFileHttpMethodAddAlias_from_toSystemSystem_String_SystemSystem_String)(Text(from), Text(to));
    }
    // Polls as the native core does, once per frame, until the status is 1 or -1.
    float PollToEnd(const std::string& url, std::vector<float>* seen = nullptr)
    {
        float status = 0;
        StepUntil([&] {
            status = Status(url);
            if (seen)
                seen->push_back(status);
            return status == 1.0f || status == -1.0f;
        });
        return status;
    }
    // The hand-overs the native core received: its url text, its length and the bytes (none for address 0).
    struct HandOver {
        std::string url;
        int64_t length;
        std::optional<std::vector<uint8_t>> bytes;
        int64_t count;
    };
    std::vector<HandOver> HandOvers() const
    {
        std::vector<HandOver> out;
        for (int32_t i : CallsOf("SendFileToHttpRequest")) {
            const auto text = m_core->CallBytes(i, 0);
            out.push_back({ std::string(text->begin(), text->end()), m_core->CallInt(i, 0), m_core->CallBytes(i, 1), m_core->CallInt(i, 1) });
        }
        return out;
    }
};

TEST(DownloadAliases, TheFirstMatchingPrefixReplacesEveryOccurrence)
{
    host::MorvaneDownloadFileHttp::ResetForTests();
    auto s = [](const char16_t* t) { return lang::String::FromUtf16(t); };
    host::MorvaneDownloadFileHttp::AddAlias(s(u"a"), s(u"x"));
    host::MorvaneDownloadFileHttp::AddAlias(s(u"ab"), s(u"y"));
    const struct {
        const char16_t* url;
        const char16_t* final;
    } cases[] = { { u"abab/a.zip", u"xbxb/x.zip" }, { u"ba", u"ba" }, { u"aaa", u"xxx" }, { u"", u"" } };
    for (const auto& c : cases)
        EXPECT_EQ(host::MorvaneDownloadFileHttp::GetFinalURL(c.url), c.final) << N(c.url);
    // Replacing an alias keeps its place; clearing forgets all.
    host::MorvaneDownloadFileHttp::AddAlias(s(u"a"), s(u"z"));
    EXPECT_EQ(host::MorvaneDownloadFileHttp::GetFinalURL(u"ab"), u"zb");
    EXPECT_THROW(host::MorvaneDownloadFileHttp::AddAlias(s(u""), s(u"q")), lang::ThrownException);
    EXPECT_EQ(host::MorvaneDownloadFileHttp::aliases().size(), 2u);
    platform::LogCapture capture;
    host::MorvaneDownloadFileHttp::ClearAliases();
    EXPECT_EQ(capture.Texts(), std::vector<std::string> { "ClearAliases" });
    EXPECT_EQ(host::MorvaneDownloadFileHttp::GetFinalURL(u"ab"), u"ab");
}

TEST_F(DownloadServiceTest, TheRequestIsCutAtTimestampWhileTheCoreKeepsItsUrl)
{
    WriteFile(m_server->Www() / "file.zip", std::string("zipped"));
    Alias("mv://", Base() + "/");
    Alias("mv://f", Base() + "/wrong/");
    const std::string url = "mv://file.zip?t=5";
    Download(url);
    EXPECT_EQ(PollToEnd(url), 1.0f);
    TakeBytes(url);
    const auto handOvers = HandOvers();
    ASSERT_EQ(handOvers.size(), 1u);
    EXPECT_EQ(handOvers[0].url, url);
    EXPECT_EQ(handOvers[0].length, 17);
    EXPECT_EQ(handOvers[0].bytes, (std::vector<uint8_t> { 'z', 'i', 'p', 'p', 'e', 'd' }));
    EXPECT_EQ(handOvers[0].count, 6);
    EXPECT_EQ(m_server->Requests(), "/file.zip None\n");
    // The entry was disposed by the hand-over: -1 without a line or a failure, and nothing more is handed.
    platform::LogCapture capture;
    EXPECT_EQ(Status(url), -1.0f);
    TakeBytes(url);
    Abandon(url);
    EXPECT_EQ(HandOvers().size(), 1u);
    EXPECT_EQ(capture.Texts(), std::vector<std::string> {});
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});
}

TEST_F(DownloadServiceTest, AFailedDownloadAnswersMinusOnceThenSilently)
{
    const std::string url = Base() + "/missing.bin";
    Download(url);
    EXPECT_EQ(PollToEnd(url), -1.0f);
    EXPECT_EQ(host::MorvaneDownloadFileHttp::downloaded().at(U(url)), nullptr);
    platform::LogCapture capture;
    EXPECT_EQ(Status(url), -1.0f);
    TakeBytes(url);
    EXPECT_EQ(capture.Texts(), std::vector<std::string> {});
    EXPECT_EQ(HandOvers().size(), 0u);
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});
    // A url never started is logged and answers -1; the other entries ignore it.
    EXPECT_EQ(Status("never"), -1.0f);
    TakeBytes("never");
    Abandon("never");
    EXPECT_EQ(capture.Texts(), std::vector<std::string> { "GetStatus=never but file to morvane doesnot exists" });
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});
}

TEST_F(DownloadServiceTest, ProgressStaysWithinZeroAndOneAndTheBytesMatchPython)
{
    const std::string url = Base() + "/slow/262144";
    Download(url);
    // Taken too early: nothing handed, a null reference, and the download goes on.
    TakeBytes(url);
    EXPECT_EQ(Reports(m_first), (std::vector<std::string> { "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException" }));
    std::vector<float> seen;
    EXPECT_EQ(PollToEnd(url, &seen), 1.0f);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_GE(seen[i], 0.0f);
        EXPECT_LE(seen[i], 1.0f);
        if (i > 0) {
            EXPECT_GE(seen[i], seen[i - 1]);
        }
    }
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float s) { return s > 0.0f && s < 1.0f; }));
    TakeBytes(url);
    const auto handOvers = HandOvers();
    ASSERT_EQ(handOvers.size(), 1u);
    const auto python = RunCommand("python3 -c \"import sys, urllib.request; sys.stdout.buffer.write(urllib.request.urlopen('" + url + "').read())\"");
    ASSERT_TRUE(python.has_value());
    EXPECT_EQ(handOvers[0].bytes, std::vector<uint8_t>(python->begin(), python->end()));
    EXPECT_EQ(handOvers[0].bytes, testsupport::LoopbackHttpServer::SlowBody(262144));
}

TEST_F(DownloadServiceTest, AZeroByteBodyIsHandedOverAsAddressZero)
{
    WriteFile(m_server->Www() / "empty.bin", std::string());
    const std::string url = Base() + "/empty.bin";
    Download(url);
    EXPECT_EQ(PollToEnd(url), 1.0f);
    TakeBytes(url);
    const auto handOvers = HandOvers();
    ASSERT_EQ(handOvers.size(), 1u);
    EXPECT_FALSE(handOvers[0].bytes.has_value());
    EXPECT_EQ(handOvers[0].count, 0);
}

TEST_F(DownloadServiceTest, ASecondStartUnderOneUrlLeavesTheFirstRunningToItsEnd)
{
    const std::string url = Base() + "/slow/524288";
    Download(url);
    const lang::Ref<baselib::FileToMorvane> first = host::MorvaneDownloadFileHttp::downloaded().at(U(url));
    Step();
    Download(url);
    const lang::Ref<baselib::FileToMorvane> second = host::MorvaneDownloadFileHttp::downloaded().at(U(url));
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->isDisposed);
    // The first completes with every byte while the second runs under the url.
    ASSERT_TRUE(StepUntil([&] { return first->done; }));
    EXPECT_EQ(first->GetStatus(), 1.0f);
    EXPECT_EQ(first->bytes, testsupport::LoopbackHttpServer::SlowBody(524288));
    EXPECT_EQ(PollToEnd(url), 1.0f);
    TakeBytes(url);
    ASSERT_EQ(HandOvers().size(), 1u);
    EXPECT_EQ(HandOvers()[0].bytes, testsupport::LoopbackHttpServer::SlowBody(524288));
    EXPECT_EQ(m_server->Requests(), "/slow/524288 None\n/slow/524288 None\n");
    // Abandoning a running download stops it: it never completes.
    Download(url);
    const lang::Ref<baselib::FileToMorvane> third = host::MorvaneDownloadFileHttp::downloaded().at(U(url));
    Abandon(url);
    EXPECT_TRUE(third->isDisposed);
    Step(3);
    EXPECT_FALSE(third->bytes.has_value());
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});
}

// The native core may call the download entries of the url it is being handed: the body it
// reads stays whole for the call (under ASan a freed body is a use after free).
TEST_F(DownloadServiceTest, EntriesCalledDuringTheHandOverLeaveTheBodyAlone)
{
    const std::string url = Base() + "/slow/6000";
    const std::vector<uint8_t> body = testsupport::LoopbackHttpServer::SlowBody(6000);
    const struct {
        const char* what;
        std::function<void()> call;
    } cases[] = { { "abandon", [&] { Abandon(url); } }, { "start again", [&] { Download(url); } } };
    for (const auto& c : cases) {
        Download(url);
        ASSERT_EQ(PollToEnd(url), 1.0f) << c.what;
        const lang::Ref<baselib::FileToMorvane> handed = host::MorvaneDownloadFileHttp::downloaded().at(U(url));
        std::optional<std::vector<uint8_t>> readAfter;
        m_onNative = [&](const std::string& entry) {
            if (entry != "SendFileToHttpRequest")
                return;
            c.call();
            const int32_t call = m_core->CallCount() - 1;
            const auto* address = static_cast<const uint8_t*>(m_core->CallAddress(call, 1));
            readAfter.emplace(address, address + m_core->CallInt(call, 1));
        };
        TakeBytes(url);
        m_onNative = nullptr;
        EXPECT_EQ(readAfter, body) << c.what;
        EXPECT_TRUE(handed->isDisposed) << c.what;
        // A download started meanwhile stays in the table; an abandoned one is gone.
        const lang::Ref<baselib::FileToMorvane> now = host::MorvaneDownloadFileHttp::downloaded().at(U(url));
        EXPECT_EQ(now != nullptr, std::string(c.what) == "start again") << c.what;
        EXPECT_NE(now, handed) << c.what;
        if (now)
            Abandon(url);
    }
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});
}

TEST_F(DownloadServiceTest, WithoutTheMainComponentTheRecordIsStoredAndNeverStarts)
{
    host::HostMain::Instance = nullptr;
    const std::string url = Base() + "/empty.bin";
    Download(url);
    EXPECT_EQ(Reports(m_first), (std::vector<std::string> { "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException" }));
    Step(3);
    EXPECT_EQ(Status(url), 0.0f);
    EXPECT_EQ(m_server->Requests(), "");
    // A null url is a null reference.
    ENTRY(MorvaneMorvaneDownloadFileHttpMethodGetStatus_urlSystemSystem_String)(0);
    EXPECT_EQ(Reports(m_first).size(), 2u);
}

} // namespace
} // namespace hostweb::tests
