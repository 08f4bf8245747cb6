// The host bridge's services through their binding-table entries, and the file-read protocol.
#include "tests/hoststart/HostStartFixture.h"

#include "lang/Array.h"
#include "lang/Reflection.h"
#include "platform/ui/LogViewer.h"

namespace hoststart::tests {
namespace {

// Calls the bridge's entries and checks where each answer arrives: in a nested GetManagedString2
// call to the core, as a string handle read back with TextOf, in captured log lines, or as a
// failure report. SetUp builds the scene, steps once and sets m_first, so the logs searched from
// there leave out the start-up calls. Clipboard escaping, file reads and pinned buffers are tested
// on the host class directly, without the table. A failure there reaches the test as a C++
// exception, as the null file name shows.
class HostBridgeTest : public HostStartFixture {
protected:
    void SetUp() override
    {
        HostStartFixture::SetUp();
        BuildScene();
        Step();
        m_first = m_core->CallCount();
    }
    // The texts the native core received through GetManagedString2 since the test began.
    std::vector<std::string> Answers()
    {
        std::vector<std::string> answers;
        for (int32_t i = m_first; i < m_core->CallCount(); ++i)
            if (m_core->CallName(i) == "GetManagedString2")
                answers.push_back(m_core->CallText(i));
        return answers;
    }
    // Gives a visible marker when the handle does not lead to a string, so a wrong answer shows as
    // a text mismatch.
    std::u16string TextOf(int32_t handle)
    {
        auto s = lang::TryCast<lang::String>(bindings::ObjectStore::GetObject(handle));
        return s ? s->Units() : u"<not a string>";
    }
    int32_t m_first = 0;
};

TEST_F(HostBridgeTest, StringRequestsAnswerThroughTheNestedCallWithUtf16Lengths)
{
    auto get = ENTRY(MorvaneUMorvaneHostBridgeMethodGetStringFromHandle_handleSystemSystem_Int32);
    get(NewString(""));
    get(NewString("\xC3\xA9"));
    get(NewString("abc"));
    // The second text is one letter of two UTF-8 bytes, and its length is 1 because UTF-16 units
    // are counted.
    EXPECT_EQ(Answers(), (std::vector<std::string> { "GetManagedString2(\"\",0)", "GetManagedString2(\"\\xC3\\xA9\",1)",
                                                      "GetManagedString2(\"abc\",3)" }));
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});

    // A valid handle of the wrong type: an array of strings, not a string.
    const int32_t array = bindings::ObjectStore::Store(lang::MakeRef<lang::RefArray>(lang::String::StaticType(), std::vector<int32_t> { 1 }));
    get(0);
    get(array);
    // Still three, so the two failed requests sent no answer at all.
    EXPECT_EQ(Answers().size(), 3u);
    EXPECT_EQ(Reports(m_first), (std::vector<std::string> { "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException",
                                                             "_SetManagedException:System.InvalidCastException" }));
}

TEST_F(HostBridgeTest, AStoreReadThatCannotBeFoundIsLookedUpAgainAtTheNextRequest)
{
    // Takes away the assembly in which the bridge looks up its store read, so the first request
    // has to fail.
    lang::AssemblyLoader::Instance().Unload("Assemblies-Morvane3D");
    auto get = ENTRY(MorvaneUMorvaneHostBridgeMethodGetStringFromHandle_handleSystemSystem_Int32);
    const int32_t text = NewString("kept");
    get(text);
    // The failed lookup leaves the pointer null, and that is what makes the next request try
    // again.
    EXPECT_EQ(host::UMorvaneHostBridge::ObjectStoreGet, nullptr);
    EXPECT_EQ(Reports(m_first).size(), 1u);
    // Has to come before the second request, which then finds the store read and resolves the same
    // handle as before.
    bindings::RegisterAssembly();
    get(text);
    EXPECT_NE(host::UMorvaneHostBridge::ObjectStoreGet, nullptr);
    // One answer in total: the first request gave a report and no text.
    EXPECT_EQ(Answers(), (std::vector<std::string> { "GetManagedString2(\"kept\",4)" }));
}

TEST_F(HostBridgeTest, FoldersGameNameAndClipboardAnswers)
{
    EXPECT_EQ(TextOf(ENTRY(MorvaneUMorvaneHostBridgeMethodGetStreamingAssetsPath)()), m_root.u16string() + u"/StreamingAssets");
    const std::u16string persistent = TextOf(ENTRY(MorvaneUMorvaneHostBridgeMethodGetPersistentDataPath)());
    // This path ends in a slash while the streaming assets path does not, so callers join file
    // names to the two differently.
    EXPECT_EQ(persistent, m_root.u16string() + u"/PersistentData/");
    EXPECT_EQ(TextOf(ENTRY(MorvaneUMorvaneHostBridgeMethodGetTemporaryCachePath)()), u"");
    EXPECT_EQ(TextOf(ENTRY(MorvaneUMorvaneHostBridgeMethodGetGameFromHost)()), u"sample-game");

    // Capturing starts here, so the log lines below come from the clipboard calls alone.
    platform::LogCapture capture;
    // The entry returns at once with an empty text and only logs a request for the page's script
    // to copy the clipboard.
    const int32_t first = ENTRY(MorvaneUMorvaneHostBridgeMethodGetClipboard)();
    const int32_t second = ENTRY(MorvaneUMorvaneHostBridgeMethodGetClipboard)();
    EXPECT_EQ(TextOf(first), u"");
    EXPECT_EQ(first, second); // equal texts share one handle while it is held
    ENTRY(MorvaneUMorvaneHostBridgeMethodSetClipboard_clipboardSystemSystem_String)(NewString("say \"hi\"\\ </script>"));
    EXPECT_EQ(capture.Texts(), (std::vector<std::string> {
                                   "GetClipboard mcode side before call to javascript", "javascript event=javascript:CopyFromClipboard();",
                                   "GetClipboard mcode side before call to javascript", "javascript event=javascript:CopyFromClipboard();",
                                   "javascript event=javascript:CopyToClipboard(\"say \\\"hi\\\"\\\\ \\u003c/script>\");" }));
    // The lines are forwarded to the native core like any log line.
    EXPECT_NE(m_core->FindCall("LogFromHost", m_first), -1);

    host::HostMain::Instance = nullptr;
    // On failure the entry returns handle 0 along with its report.
    EXPECT_EQ(ENTRY(MorvaneUMorvaneHostBridgeMethodGetGameFromHost)(), 0);
    EXPECT_EQ(Reports(m_first).back(), "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException");
}

TEST_F(HostBridgeTest, ClipboardTextsBecomeScriptStringLiterals)
{
    const struct {
        std::u16string text;
        std::u16string command;
    } cases[] = {
        { u"", u"javascript:CopyToClipboard(\"\");" },
        { u"plain é", u"javascript:CopyToClipboard(\"plain é\");" },
        { u"\");alert(1);(\"", u"javascript:CopyToClipboard(\"\\\");alert(1);(\\\"\");" },
        { u"a\nb\tc\rd\x01", u"javascript:CopyToClipboard(\"a\\nb\\tc\\rd\\u0001\");" },
        { u"\u2028", u"javascript:CopyToClipboard(\"\\u2028\");" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::UMorvaneHostBridge::ClipboardCommand(c.text), c.command) << lang::text::EncodeUtf8(c.text);
}

TEST_F(HostBridgeTest, FrameRateLoggerSwitchThenQuitWithTheReason)
{
    ENTRY(MorvaneUMorvaneHostBridgeMethodSetTargetFrameRate_fpsSystemSystem_Int32)(30);
    EXPECT_EQ(platform::Application::targetFrameRate(), 30);
    // Switched off first, so the check below shows that the Log entry turned it on.
    platform::Logger::logEnabled = false;
    ENTRY(MorvaneUMorvaneHostBridgeMethodLog_logSystemSystem_String)(NewString("ignored"));
    EXPECT_TRUE(platform::Logger::logEnabled);
    // Non-text arguments are invalid casts even where the text is not used.
    const int32_t array = bindings::ObjectStore::Store(lang::MakeRef<lang::RefArray>(lang::String::StaticType(), std::vector<int32_t> { 1 }));
    ENTRY(MorvaneUMorvaneHostBridgeMethodPrintMemoryStats_whenSystemSystem_String)(array);
    // A null text is accepted here, so the only report below comes from the array in the line
    // before.
    ENTRY(MorvaneUMorvaneHostBridgeMethodSendCommandToJavascript_strSystemSystem_String)(0);
    EXPECT_EQ(Reports(m_first), (std::vector<std::string> { "_SetManagedException:System.InvalidCastException" }));

    // Last: outside a frame the quit is only recorded, so the entry returns into a live
    // table; the application ends with the next frame step.
    platform::LogCapture capture;
    ENTRY(MorvaneUMorvaneHostBridgeMethodQuit_reasonSystemSystem_String)(0);
    EXPECT_EQ(capture.Texts().back(), "byebye=");
    EXPECT_TRUE(platform::Application::isQuitRequested());
    EXPECT_FALSE(host::HostMain::leavingApplication);
    // The request is recorded, but the core has not been told to quit yet.
    EXPECT_EQ(m_core->FindCall("DoQuit"), -1);
    // Storing a new text still works, which shows that the table is alive after the quit entry has
    // returned.
    EXPECT_NE(NewString("still open"), 0);
    Step();
    const std::vector<std::string> lines = capture.Texts();
    // Looks for the reason line and checks the one right after it, since "Quit" must follow
    // directly. The two asserts keep the iterator from being read at the end of the list.
    const auto byebye = std::find(lines.begin(), lines.end(), "byebye=");
    ASSERT_NE(byebye, lines.end());
    ASSERT_NE(byebye + 1, lines.end());
    EXPECT_EQ(*(byebye + 1), "Quit");
    EXPECT_TRUE(host::HostMain::leavingApplication);
    EXPECT_NE(m_core->FindCall("DoQuit"), -1);
    bool forwarded = false;
    // The same line must reach the core as well. The reason was null, so the text is just the
    // seven characters of "byebye=".
    for (int32_t i = m_first; i < m_core->CallCount(); ++i)
        forwarded = forwarded || m_core->CallText(i) == "LogFromHost(\"byebye=\",7,0)";
    EXPECT_TRUE(forwarded);
}

TEST_F(HostBridgeTest, TheLogViewerOpensOnlyOnAReporterObject)
{
    auto show = ENTRY(MorvaneUMorvaneHostBridgeMethodShowLogViewer);
    show();
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});
    // The object exists but has no viewer yet, which is a reported failure. With no such object at
    // all, the call above did nothing and reported nothing.
    lang::Ref<platform::GameObject> reporter = platform::GameObject::Create(u"Reporter");
    show();
    EXPECT_EQ(Reports(m_first), (std::vector<std::string> { "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException" }));
    lang::Ref<platform::LogViewer> viewer = reporter->AddComponent<platform::LogViewer>();
    show();
    EXPECT_EQ(viewer->ShownCount(), 1);

    int refreshes = 0;
    // Replaces the refresh callback with a counter to show that the entry runs it once.
    host::UMorvaneHostBridge::ForceInputUpdate = [&] { ++refreshes; };
    ENTRY(MorvaneUMorvaneHostBridgeMethodAskForKeyboardInputs)();
    EXPECT_EQ(refreshes, 1);
}

TEST_F(HostBridgeTest, FileReadProtocolForMissingEmptyFailedAndPresentFiles)
{
    // Contains a zero and 0xFF, so handling the bytes as text would damage them.
    const std::vector<uint8_t> content { 'd', 'a', 't', 'a', 0, 0xFF };
    m_core->AddFile("present.bin", content);
    m_core->AddFile("empty.bin", {});
    // A missing file and an empty one look the same: no stream, and the core is not asked to fill
    // anything. Only a file with content leads to the second call.
    const struct {
        const char16_t* name;
        std::optional<std::vector<uint8_t>> bytes;
        std::vector<std::string> calls;
    } cases[] = {
        { u"missing.bin", std::nullopt, { "AskFileExists" } },
        { u"empty.bin", std::nullopt, { "AskFileExists" } },
        { u"present.bin", content, { "AskFileExists", "FillPointerWithFile" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(lang::text::EncodeUtf8(c.name));
        const int32_t before = m_core->CallCount();
        lang::Ref<baselib::TStream> stream = host::UMorvaneHostBridge::getFileAsTStream(lang::String::FromUtf16(c.name));
        std::vector<std::string> calls;
        for (int32_t i = before; i < m_core->CallCount(); ++i)
            calls.push_back(m_core->CallName(i));
        EXPECT_EQ(calls, c.calls);
        // Asserted in both directions, so a stream for a missing file fails as well as no stream
        // for a present one.
        ASSERT_EQ(stream != nullptr, c.bytes.has_value());
        if (stream) {
            std::span<const uint8_t> data = stream->Data();
            EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.end()), *c.bytes);
        }
    }
    // A size announced but a fill that fails: no stream, and no stale bytes handed on.
    m_core->QueueIntResult("AskFileExists", 64);
    // The core announces 64 bytes, then answers the fill with 0, which the host has to treat as a
    // failure.
    m_core->QueueIntResult("FillPointerWithFile", 0);
    platform::LogCapture capture;
    EXPECT_EQ(host::UMorvaneHostBridge::getFileAsTStream(lang::String::FromUtf16(u"broken.bin")), nullptr);
    EXPECT_EQ(capture.Texts(platform::LogType::Warning), (std::vector<std::string> { "getFileAsTStream: the native core could not fill broken.bin" }));
    EXPECT_THROW(host::UMorvaneHostBridge::getFileAsTStream(nullptr), lang::ThrownException);
}

TEST_F(HostBridgeTest, PinnedBuffersCopyInAndOut)
{
    // The middle item is not set and has to arrive as 0, so the stream should hold 7, 0, 9.
    auto bytes = lang::ValueArray<uint8_t>::Make(3);
    bytes->Items()[0] = 7;
    bytes->Items()[2] = 9;
    void* buffer = host::UMorvaneHostBridge::SetPinnedBuffer(bytes);
    lang::Ref<baselib::TStream> stream = host::UMorvaneHostBridge::GetStreamFromPinnedBuffer(3, buffer);
    std::span<const uint8_t> data = stream->Data();
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.end()), (std::vector<uint8_t> { 7, 0, 9 }));
    void* fresh = host::UMorvaneHostBridge::GetPinnedBuffer(16);
    // A new buffer must be filled with zeros.
    EXPECT_EQ(std::vector<uint8_t>(static_cast<uint8_t*>(fresh), static_cast<uint8_t*>(fresh) + 16), std::vector<uint8_t>(16, 0));
    // The test returns the buffer itself, after its last read of the memory.
    host::UMorvaneHostBridge::ReleaseBuffer(fresh);
}

TEST_F(HostBridgeTest, InitialisedNoticeWithoutTheStreamingAssetsComponentSetsTheFlagThenFails)
{
    host::StreamingAssetsToMorvane::Instance = nullptr;
    ENTRY(MorvaneUMorvaneHostBridgeMethodSetMorvaneInitialized)();
    // The flag is set before the component is needed, so it stays true although the call then
    // fails and nothing is sent.
    EXPECT_TRUE(host::UMorvaneHostBridge::MorvaneInitialized);
    EXPECT_EQ(Reports(m_first), (std::vector<std::string> { "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException" }));
    EXPECT_EQ(m_core->FindCall("SendFileToCpp", m_first), -1);
}

} // namespace
} // namespace hoststart::tests
