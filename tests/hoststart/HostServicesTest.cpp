// The exception handler, profiler, cursors, analytics and the scene-object extensions.
#include "tests/hoststart/HostStartFixture.h"

#include "host/HostAnalytics.h"
#include "host/HostCursors.h"
#include "host/HostExtensionMethods.h"
#include "host/HostProfile.h"
#include "host/NativeScriptBindingsObjectStore.h"
#include "host/TWindowFromHost.h"
#include "host/TransformExtensions.h"
#include "platform/analytics/Analytics.h"
#include "platform/cursors/Cursor.h"
#include "platform/mail/MailSender.h"

#include <thread>

namespace hoststart::tests {
namespace {

// Stands for a cursor texture: any engine object with a name.
struct CursorImage final : platform::EngineObject {
    explicit CursorImage(std::u16string name) : EngineObject(std::move(name)) {}
};

class HostServicesTest : public HostStartFixture {
protected:
    void TearDown() override
    {
        platform::MailSender::ResetForTests();
        platform::Cursor::ResetForTests();
        platform::Analytics::ResetForTests();
        host::TWindowFromHost::ResetForTests();
        host::HostCursors::ResetForTests();
        host::HostProfile::profile = false;
        host::HostProfile::dic.clear();
        HostStartFixture::TearDown();
    }

    lang::Ref<host::HostExceptionHandler> AddHandler()
    {
        auto handler = platform::GameObject::Create(u"Handler")->AddComponent<host::HostExceptionHandler>();
        Step();
        return handler;
    }
};

TEST_F(HostServicesTest, FormatExceptionPutsTheInnerFailureFirst)
{
    auto inner = lang::MakeRef<lang::Exception>(u"inner text");
    EXPECT_EQ(host::HostExceptionHandler::FormatException(lang::MakeRef<lang::Exception>(u"outer text")), u"outer text--\n--\n--\n\n\n\n");
    EXPECT_EQ(host::HostExceptionHandler::FormatException(lang::MakeRef<lang::Exception>(u"outer text", inner)),
              u"inner text--\n--\nat --\nouter text--\n--\n--\n\n\n\n");
}

TEST_F(HostServicesTest, AReportIsOneErrorLineThatTheNativeCoreNeverGets)
{
    BuildScene();
    Step();
    AddHandler();
    const int32_t before = m_core->CallCount();
    platform::LogCapture capture;
    host::HostExceptionHandler::Application_OtherException(lang::MakeRef<lang::Exception>(u"boom"));
    host::HostExceptionHandler::SendMail();
    EXPECT_EQ(capture.Texts(platform::LogType::Error), (std::vector<std::string> { "boom--\n--\n--\n\n\n\n", "debug to send" }));
    EXPECT_EQ(m_core->FindCall("LogFromHost", before), -1);
    EXPECT_TRUE(platform::MailSender::SentMessages().empty());

    host::HostMain::leavingApplication = true; // a report while quitting is dropped
    capture.Clear();
    host::HostExceptionHandler::SendMail();
    EXPECT_TRUE(capture.Texts().empty());
}

TEST_F(HostServicesTest, WithTheMailOnOneMailGoesPerRunAndCarriesNoSecretInTheLog)
{
    auto handler = AddHandler();
    handler->sendByMail = true;
    host::HostExceptionHandler::mailServer = u"smtp.example.test";
    host::HostExceptionHandler::mailAddress = u"reports@example.test";
    host::HostExceptionHandler::mailDisplayName = u"Reports";
    host::HostExceptionHandler::mailPassword = u"secret-from-settings";
    platform::LogCapture capture;
    host::HostExceptionHandler::SendMail();
    host::HostExceptionHandler::SendMail();
    ASSERT_EQ(platform::MailSender::SentMessages().size(), 1u);
    const auto& sent = platform::MailSender::SentMessages()[0];
    EXPECT_EQ(sent.message.subject, u"Morvane mcode exception report");
    EXPECT_EQ(sent.message.toAddress, u"reports@example.test");
    EXPECT_EQ(sent.message.body, u"debug to send\n" + std::u16string(96, u'=') + u"\n");
    EXPECT_EQ(sent.port, 587);
    EXPECT_TRUE(sent.enableSsl);
    EXPECT_TRUE(sent.hadPassword);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string> { "should have sent an excpetion mail !!" }));
    for (const std::string& line : capture.Texts())
        EXPECT_EQ(line.find("secret"), std::string::npos);
}

TEST_F(HostServicesTest, TheCaptureTakesLinesFromEveryThreadAndStaysBounded)
{
    auto handler = lang::MakeRef<host::HostExceptionHandler>();
    lang::Ref<platform::GameObject> object = platform::GameObject::Create(u"Handler");
    handler = object->AddComponent<host::HostExceptionHandler>();
    handler->toLogFile = true;
    Step();
    handler->toLogFile = true;
    handler->Init();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i)
                platform::Debug::Log(u"threaded line");
        });
    for (auto& t : threads)
        t.join();
    const std::u16string output = host::HostExceptionHandler::Output();
    size_t lines = 0;
    for (size_t at = output.find(u"threaded line\n"); at != std::u16string::npos; at = output.find(u"threaded line\n", at + 1))
        ++lines;
    EXPECT_EQ(lines, 800u);
    const std::u16string big(host::HostExceptionHandler::kCaptureLimit, u'x');
    platform::Debug::Log(big);
    platform::Debug::Log(u"newest");
    EXPECT_LE(host::HostExceptionHandler::Output().size(), host::HostExceptionHandler::kCaptureLimit);
    EXPECT_TRUE(host::HostExceptionHandler::Output().ends_with(u"newest\n"));
    host::HostExceptionHandler::OnQuit();
}

TEST_F(HostServicesTest, ProfilerLogsOnlyWhenOnAndOncePerStart)
{
    platform::LogCapture capture;
    host::HostProfile::StartPart(u"WaitForMeshes");
    host::HostProfile::StopPart(u"WaitForMeshes");
    EXPECT_TRUE(capture.Texts().empty());
    host::HostProfile::profile = true;
    host::HostProfile::StartPart(u"WaitForMeshes");
    host::HostProfile::StopPart(u"WaitForMeshes");
    host::HostProfile::StopPart(u"WaitForMeshes");
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_EQ(capture.Texts()[0].rfind("PROFILE part=WaitForMeshes duration=", 0), 0u);
    EXPECT_TRUE(capture.Texts()[0].ends_with(" ms"));
}

TEST_F(HostServicesTest, CursorTypesPickTheirImageAndHotSpot)
{
    EXPECT_THROW(host::TWindowFromHost::SetCursorType(1), lang::ThrownException);
    EXPECT_EQ(host::TWindowFromHost::currentCursorType, 0);
    auto cursors = platform::GameObject::Create(u"Cursors")->AddComponent<host::HostCursors>();
    for (const char16_t* name : { u"IDC_ARROW", u"IDC_BEAM", u"IDC_HAND" }) {
        cursors->cursors.push_back(lang::MakeRef<CursorImage>(name));
    }
    const struct {
        int32_t type;
        const char* image; // nullptr: no change
        float x, y;
    } steps[] = {
        { 0, nullptr, 0, 0 },          // already the stored type
        { 1, "IDC_BEAM", 16, 39 },
        { 2, "IDC_HAND", 0, 0 },
        { 9, "IDC_HAND", 0, 0 },       // the same hand again
        { 9, nullptr, 0, 0 },          // repeated type
        { 7, nullptr, 0, 0 },          // IDC_WAIT is missing: no change, but the type is kept
        { 7, nullptr, 0, 0 },
        { 0, "IDC_ARROW", 0, 0 },
        { -5, "IDC_ARROW", 0, 0 },
    };
    size_t changes = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.type);
        host::TWindowFromHost::SetCursorType(s.type);
        EXPECT_EQ(host::TWindowFromHost::currentCursorType, s.type);
        if (s.image != nullptr)
            ++changes;
        ASSERT_EQ(platform::Cursor::Changes().size(), changes);
        if (s.image != nullptr) {
            const auto& c = platform::Cursor::Changes().back();
            EXPECT_EQ(lang::text::EncodeUtf8(c.texture->GetName()), s.image);
            EXPECT_EQ(c.hotspot.x, s.x);
            EXPECT_EQ(c.hotspot.y, s.y);
            EXPECT_EQ(c.mode, platform::CursorMode::Auto);
        }
    }
}

TEST_F(HostServicesTest, AnalyticsEventsBuildTheirDataInKeyOrder)
{
    using Texts = lang::List<lang::Ref<lang::String>>;
    auto list = [](std::initializer_list<const char16_t*> items) {
        auto l = lang::MakeRef<Texts>();
        for (const char16_t* item : items)
            l->Add(item != nullptr ? lang::String::FromUtf16(item) : nullptr);
        return l;
    };
    using Data = std::map<std::u16string, std::u16string>;
    const struct {
        lang::Ref<Texts> keys;
        lang::Ref<Texts> values;
        std::optional<Data> data;
        bool fails;
    } cases[] = {
        { nullptr, nullptr, std::nullopt, false },
        { list({ u"a", u"b", u"c" }), list({ u"1" }), Data { { u"a", u"1" }, { u"b", u"" }, { u"c", u"" } }, false },
        { list({ u"", u"b" }), list({ u"1", u"2" }), Data { { u"b", u"2" } }, false },
        { list({ u"a" }), nullptr, Data { { u"a", u"" } }, false },
        { list({ u"a", u"a" }), nullptr, std::nullopt, true },
        { list({ nullptr }), nullptr, std::nullopt, true },
    };
    for (const auto& c : cases) {
        platform::Analytics::ResetForTests();
        if (c.fails) {
            EXPECT_THROW(host::HostAnalytics::AnalyticsEventKeyValue(lang::String::FromUtf16(u"ev"), c.keys, c.values), lang::ThrownException);
            EXPECT_TRUE(platform::Analytics::Sent().empty());
            continue;
        }
        EXPECT_TRUE(host::HostAnalytics::AnalyticsEventKeyValue(lang::String::FromUtf16(u"ev"), c.keys, c.values));
        ASSERT_EQ(platform::Analytics::Sent().size(), 1u);
        EXPECT_EQ(platform::Analytics::Sent()[0].data, c.data);
    }
    platform::Analytics::SetAccepting(false);
    EXPECT_FALSE(host::HostAnalytics::AnalyticsEvent(lang::String::FromUtf16(u"refused")));
}

TEST_F(HostServicesTest, LoadingScreenDeepChildVectorTextAndLiveness)
{
    BuildScene();
    host::InternalExtensions::ShowLoadingScreen(false);
    EXPECT_EQ(LoadingScreen(), (std::vector<bool> { false, false }));
    host::InternalExtensions::ShowLoadingScreen(true); // showing needs useLoadingScreen
    EXPECT_EQ(LoadingScreen(), (std::vector<bool> { false, false }));
    host::InternalExtensions::useLoadingScreen = true;
    host::InternalExtensions::ShowLoadingScreen(true);
    EXPECT_EQ(LoadingScreen(), (std::vector<bool> { true, true }));

    auto root = platform::GameObject::Create(u"root");
    auto a1 = platform::GameObject::Create(u"A");
    auto b = platform::GameObject::Create(u"B");
    auto a2 = platform::GameObject::Create(u"A");
    b->transform()->SetParent(root->transform());
    a2->transform()->SetParent(b->transform());
    a1->transform()->SetParent(root->transform());
    EXPECT_EQ(host::TransformExtensions::FindDeepChild(root->transform(), lang::String::FromUtf16(u"A")), a1->transform());
    EXPECT_EQ(host::TransformExtensions::FindDeepChild(root->transform(), lang::String::FromUtf16(u"root")), root->transform());
    EXPECT_EQ(host::TransformExtensions::FindDeepChild(root->transform(), lang::String::FromUtf16(u"a")), nullptr);
    EXPECT_THROW(host::TransformExtensions::FindDeepChild(nullptr, lang::String::FromUtf16(u"A")), lang::ThrownException);

    EXPECT_EQ(host::HostExtensionMethods::Serialize({ -1.5f, 0.1f, 3.0f }), u"-1.5,0.1,3");

    Step(); // opens the bindings
    const int32_t live = bindings::ObjectStore::Store(b);
    const int32_t text = bindings::ObjectStore::Store(lang::String::FromUtf16(u"t"));
    EXPECT_TRUE(host::InternalExtensions::Exists(live));
    EXPECT_TRUE(host::InternalExtensions::Exists(text));
    EXPECT_FALSE(host::InternalExtensions::Exists(0));
    EXPECT_FALSE(host::InternalExtensions::Exists(20000));
    platform::EngineObject::DestroyImmediate(b);
    EXPECT_FALSE(host::InternalExtensions::Exists(live));
    bindings::ObjectStore::Remove(text);
    EXPECT_FALSE(host::InternalExtensions::Exists(text));
}

} // namespace
} // namespace hoststart::tests

namespace hoststart::tests {
namespace {

TEST_F(HostServicesTest, EngineObjectsRoundTripTheirJsonFormAndRefuseBadText)
{
    auto object = platform::GameObject::Create(u"Crate");
    object->SetLayer(5);
    object->SetTag(u"Loot");
    const lang::Ref<lang::String> json = host::InternalExtensions::ToJson(object);
    EXPECT_EQ(json->Units(), u"{\"name\":\"Crate\",\"active\":true,\"layer\":5,\"tag\":\"Loot\"}");

    auto other = platform::GameObject::Create(u"Other");
    host::InternalExtensions::FromJsonOverwrite(json, other);
    EXPECT_EQ(host::InternalExtensions::ToJson(other)->Units(), json->Units());
    host::InternalExtensions::FromJsonOverwrite(lang::String::FromUtf16(u"{\"layer\":7}"), other);
    EXPECT_EQ(other->layer(), 7);
    EXPECT_EQ(other->GetName(), u"Crate"); // absent fields keep their value

    const char16_t* bad[] = { u"not json", u"[1]", u"{\"layer\":\"x\"}", u"{\"name\":\"N\",\"layer\":4294967301}" };
    for (const char16_t* text : bad) {
        SCOPED_TRACE(lang::text::EncodeUtf8(text));
        EXPECT_THROW(host::InternalExtensions::FromJsonOverwrite(lang::String::FromUtf16(text), other), lang::ThrownException);
        EXPECT_EQ(other->GetName(), u"Crate");
        EXPECT_EQ(other->layer(), 7);
    }
}

} // namespace
} // namespace hoststart::tests
