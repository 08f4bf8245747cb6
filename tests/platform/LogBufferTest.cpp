// The log's lines on standard error: they wait in the buffer and leave in order, with the next
// error-level line, on a flush (before every call into the native core), at exit and on abort.
#include "platform/Log.h"
#include "platform/LogBuffer.h"

#include "lang/TextCodec.h"
#include "tests/support/StandardErrorFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

using namespace platform;

namespace {

using testsupport::StandardErrorFile;

} // namespace

TEST(LogBuffer, LinesWaitForAnErrorLevelLineAndLeaveInOrder)
{
    // Each error-level type gets its own case: none of them may wait, and each must push out the
    // two earlier lines before its own.
    const struct {
        LogType type;
        const char* written;
    } cases[] = {
        { LogType::Error, "[Log] waiting\n[Warning] waiting too\n[Error] last\n" },
        { LogType::Assert, "[Log] waiting\n[Warning] waiting too\n[Assert] last\n" },
        { LogType::Exception, "[Log] waiting\n[Warning] waiting too\n[Exception] last\n" },
    };
    for (const auto& c : cases) {
        StandardErrorFile err("log_buffer");
        Debug::Log(u"waiting");
        Debug::LogWarning(u"waiting too");
        // Plain and warning lines stay in memory, so the file is still empty after both calls.
        EXPECT_EQ(err.Written(), "");
        Debug::Write(c.type, u"last");
        EXPECT_EQ(err.Written(), c.written);
    }
}

TEST(LogBuffer, FlushWritesWhatWaitsAndACaptureKeepsItQuiet)
{
    StandardErrorFile err("log_buffer");
    Debug::Log(u"one");
    // With no error-level line in play, this call alone must bring the waiting line out.
    LogBuffer::FlushIfPending();
    EXPECT_EQ(err.Written(), "[Log] one\n");
    {
        LogCapture capture;
        Debug::LogError(u"captured");
    }
    // The flush shows that the captured error was never queued: had it merely been waiting, it
    // would reach the file now.
    LogBuffer::Flush();
    EXPECT_EQ(err.Written(), "[Log] one\n");
}

TEST(LogBuffer, TextIsUtf8UpToItsFirstNul)
{
    const std::u16string text = std::u16string(u"caf\u00e9 \U0001F600 ") + char16_t(0xD800) + u" end" + char16_t(0) + u"hidden";
    StandardErrorFile err("log_buffer");
    Debug::LogError(text);
    // The expected text is cut at the NUL by hand, so "hidden" must be missing from the output.
    EXPECT_EQ(err.Written(), "[Error] " + lang::text::EncodeUtf8(text.substr(0, text.find(char16_t(0)))) + "\n");
    // The same line as fixed bytes, independent of the encoder: the lone surrogate 0xD800 becomes
    // EF BF BD, the replacement character.
    EXPECT_EQ(err.Written(), "[Error] caf\xC3\xA9 \xF0\x9F\x98\x80 \xEF\xBF\xBD end\n");
}

TEST(LogBufferDeathTest, WaitingLinesLeaveAtExitAndOnAbort)
{
    // The threadsafe style runs the test binary again for each child, so the child does not
    // inherit a half-used process state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Debug::Log(u"before exit");
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "\\[Log\\] before exit");
    EXPECT_DEATH(
        {
            Debug::Log(u"before abort");
            std::abort();
        },
        "\\[Log\\] before abort");
}
