#include "baselib/http/ExecuteRoutines.h"
#include "baselib/http/FileToMorvane.h"
#include "platform/Log.h"
#include "platform/loop/Engine.h"
#include "platform/scene/GameObject.h"
#include "tests/baselib_files/FilesTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"

#include <chrono>
#include <optional>
#include <thread>

using baselib::FileToMorvane;
using namespace files_tests;

namespace {

// The loopback server of the shared test support, serving the test's folder and recording
// every request's path and AUTHORIZATION header.
class HttpFetchTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        platform::Engine::ResetForTests();
        if (!HasTool("python3"))
            GTEST_SKIP() << "python3 missing";
        m_server.emplace(Root() / "server");
        ASSERT_TRUE(m_server->Started()) << "the server did not start";
        WriteText(m_server->Www() / "data.zip", std::string(20000, 'd'));
        m_base = U(m_server->BaseUrl());
        auto object = platform::GameObject::Create(u"runner");
        m_runner = object->AddComponent<baselib::ExecuteRoutines>();
    }
    void TearDown() override
    {
        m_server.reset();
        platform::Engine::ResetForTests();
        TempFolderTest::TearDown();
    }
    // Steps frames until the download is done or failed, at most about five seconds.
    void RunToEnd(FileToMorvane& download)
    {
        for (int i = 0; i < 500 && !download.done && download.GetStatus() != -1.0f; ++i) {
            platform::Engine::Step(0.01);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        platform::Engine::Step(0.01);
        // A failed request reads -1 before the routine has seen it end: let the routine finish.
        for (int i = 0; i < 100 && !download.done && download.GetStatus() == -1.0f; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            platform::Engine::Step(0.01);
        }
    }
    std::string Requests() const { return m_server->Requests(); }

    std::optional<testsupport::LoopbackHttpServer> m_server;
    std::u16string m_base;
    lang::Ref<baselib::ExecuteRoutines> m_runner;
};

} // namespace

TEST(FileToMorvaneAddress, RewritesAndCuts)
{
    FileToMorvane named(u"data.zip", u"http://h/x/Assets.zip?t=123", std::nullopt, nullptr);
    EXPECT_EQ(named.URL, u"http://h/x/data.zip");
    EXPECT_EQ(named.filename, u"data.zip");
    FileToMorvane unnamed(u"http://h/x/Assets.zip?a=1?t=5&t=6", std::nullopt, nullptr);
    EXPECT_EQ(unnamed.URL, u"http://h/x/Assets.zip?a=1");
    EXPECT_EQ(unnamed.filename, u"http://h/x/Assets.zip?a=1?t=5&t=6");
    EXPECT_EQ(FileToMorvane(u"http://h/x?a=1&t=2", std::nullopt, nullptr).URL, u"http://h/x?a=1&t=2");
    // A file name cannot change the path or the query.
    EXPECT_EQ(FileToMorvane(u"../../etc/x?y#z", u"http://h/d/Assets.zip", std::nullopt, nullptr).URL, u"http://h/d/..%2F..%2Fetc%2Fx%3Fy%23z");
    EXPECT_EQ(FileToMorvane(u"..", u"http://h/d/Assets.zip", std::nullopt, nullptr).URL, u"http://h/d/%2E%2E");
    EXPECT_EQ(FileToMorvane::authenticate(u"user", u"p\u00E4ss"), u"Basic dXNlcjpw5HNz");
}

TEST(FileToMorvaneAddress, CredentialsOnlyOverHttpsOrLoopback)
{
    for (const char16_t* ok : { u"https://example.org/a", u"http://127.0.0.1:8000/a", u"http://localhost/a", u"http://[::1]:80/a" })
        EXPECT_TRUE(FileToMorvane::MaySendCredentials(ok)) << N(ok);
    for (const char16_t* no : { u"http://example.org/a", u"http://127.0.0.1.evil.org/a", u"http://127.0.0.1@evil.org/", u"ftp://127.0.0.1/" })
        EXPECT_FALSE(FileToMorvane::MaySendCredentials(no)) << N(no);
}

TEST_F(HttpFetchTest, DeliversA200BodyWithTheHeader)
{
    std::vector<std::string> received;
    FileToMorvane download(u"data.zip", m_base + u"/Assets.zip?t=9", u"Basic abc",
        [&](const std::u16string& name, const std::vector<uint8_t>& bytes) { received.push_back(N(name) + " " + std::to_string(bytes.size())); });
    EXPECT_EQ(download.GetStatus(), 0.0f);
    m_runner->ExecuteRoutine(download.RetrieveFile(u"t"));
    RunToEnd(download);
    EXPECT_TRUE(download.done);
    EXPECT_EQ(download.GetStatus(), 1.0f);
    EXPECT_EQ(received, (std::vector<std::string> { "data.zip 20000" }));
    EXPECT_EQ(Requests(), "/data.zip Basic abc\n");
}

TEST_F(HttpFetchTest, AnErrorResponseIsNeverTheFileAndNoHeaderWhenEmpty)
{
    int calls = 0;
    FileToMorvane download(m_base + u"/missing.bin", u"", [&](const std::u16string&, const std::vector<uint8_t>&) { ++calls; });
    m_runner->ExecuteRoutine(download.RetrieveFile());
    RunToEnd(download);
    EXPECT_EQ(download.GetStatus(), -1.0f);
    EXPECT_TRUE(download.done); // the download has ended, so nobody waits for it any longer
    EXPECT_FALSE(download.bytes.has_value());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Requests(), "/missing.bin None\n");
}

TEST_F(HttpFetchTest, DisposeBeforeTheResponseMeansNoCallback)
{
    int calls = 0;
    FileToMorvane download(m_base + u"/data.zip", std::nullopt, [&](const std::u16string&, const std::vector<uint8_t>&) { ++calls; });
    m_runner->ExecuteRoutine(download.RetrieveFile());
    download.Dispose();
    for (int i = 0; i < 5; ++i)
        platform::Engine::Step(0.01);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(download.done);
}

TEST_F(HttpFetchTest, ARedirectIsFollowedToTheFile)
{
    std::vector<size_t> sizes;
    FileToMorvane download(m_base + u"/redirect/data.zip", std::nullopt,
        [&](const std::u16string&, const std::vector<uint8_t>& bytes) { sizes.push_back(bytes.size()); });
    m_runner->ExecuteRoutine(download.RetrieveFile());
    RunToEnd(download);
    EXPECT_EQ(download.GetStatus(), 1.0f);
    EXPECT_EQ(sizes, std::vector<size_t> { 20000 });
    EXPECT_EQ(Requests(), "/redirect/data.zip None\n/data.zip None\n");
}
