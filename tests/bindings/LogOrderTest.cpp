// The log's waiting lines leave before the native core runs again: before every call into it
// and before an entry returns to it, so they never follow what the core writes itself.
#include "BindingTableFixture.h"

#include "bindings/runtime/NativeImports.h"
#include "bindings/runtime/Wrapper.h"
#include "platform/LogBuffer.h"
#include "tests/support/StandardErrorFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace bindings::tests {
namespace {

using testsupport::StandardErrorFile;

int32_t LogsAndSucceeds()
{
    platform::Debug::Log(u"inside the entry");
    return 7;
}

using LogOrderTest = BindingTableFixture;

TEST_F(LogOrderTest, WaitingLinesLeaveBeforeANativeCallAndBeforeAnEntryReturns)
{
    StandardErrorFile err("log_order");
    struct Seen {
        StandardErrorFile* err;
        std::string atCall;
    } seen{ &err, {} };
    m_core->SetCallHook([](const char*, void* user) { static_cast<Seen*>(user)->atCall = static_cast<Seen*>(user)->err->Written(); }, &seen);
    platform::Debug::Log(u"before the call");
    NativeImports::SetManagedException(0);
    m_core->SetCallHook(nullptr, nullptr);
    EXPECT_EQ(seen.atCall, "[Log] before the call\n");

    EXPECT_EQ(Wrapper<&LogsAndSucceeds>::Call(), 7);
    EXPECT_EQ(err.Written(), "[Log] before the call\n[Log] inside the entry\n");
}

} // namespace
} // namespace bindings::tests
