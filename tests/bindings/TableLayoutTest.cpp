// The binding table as the native core sees it, and the lifecycle of Open and Close.
#include "BindingTableFixture.h"

#include "bindings/runtime/BindingParts.h"
#include "bindings/runtime/Provide.h"
#include "bindings/runtime/ProvidedEntries.h"
#include "bindings/runtime/FullStructs.h"
#include "lang/String.h"

#include <cstdio>
#include <cstring>
#include <fstream>

namespace bindings::tests {
namespace {

using platform::LogCapture;

int32_t ReadInt32(const void* memory, int32_t offset)
{
    int32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(memory) + offset, 4);
    return v;
}

using TableLayoutTest = BindingTableFixture;

TEST_F(TableLayoutTest, FixedOffsetsOfTheTable)
{
    const uint8_t* memory = static_cast<const uint8_t*>(m_core->InitMemory());
    ASSERT_EQ(memory, Bindings::Memory());
    EXPECT_EQ(m_core->InitSize(), kDefaultBlockSize);
    EXPECT_EQ(ReadInt32(memory, 40), 10000);
    EXPECT_EQ(EntryOffset(5), 44);
    EXPECT_EQ(EntryOffset(1720), 13764);
    EXPECT_EQ(EntryOffset(10026) + 8, 80220);
    // The fake core reads entries at those offsets; each is the address its part declares.
    EXPECT_EQ(m_core->TableEntry(5), BindingsPart0::EntryAddress(0));
    EXPECT_EQ(m_core->TableEntry(1720), BindingsPart1::EntryAddress(0));
    EXPECT_EQ(m_core->TableEntry(10026), BindingsPart14::EntryAddress(254));
    EXPECT_EQ(m_core->TableEntry(1), reinterpret_cast<void*>(&Bindings::StringNew));
    for (int32_t i = 0; i < kEntryCount; ++i)
        ASSERT_NE(m_core->TableEntry(i), nullptr) << "entry " << i;
}

TEST_F(TableLayoutTest, PartsStartWhereThePreviousEndsAndTheTableEndsAt80220)
{
    uint8_t* scratch = Bindings::Memory();
    const struct {
        int32_t (*initCalls)(uint8_t*, int32_t);
        int32_t first;
        int32_t count;
    } parts[] = { { BindingsPart0::InitCalls, 5, 1715 },    { BindingsPart1::InitCalls, 1720, 1048 },
                  { BindingsPart2::InitCalls, 2768, 395 },  { BindingsPart3::InitCalls, 3163, 1130 },
                  { BindingsPart4::InitCalls, 4293, 233 },  { BindingsPart5::InitCalls, 4526, 670 },
                  { BindingsPart6::InitCalls, 5196, 365 },  { BindingsPart7::InitCalls, 5561, 158 },
                  { BindingsPart8::InitCalls, 5719, 102 },  { BindingsPart9::InitCalls, 5821, 272 },
                  { BindingsPart10::InitCalls, 6093, 875 }, { BindingsPart11::InitCalls, 6968, 1171 },
                  { BindingsPart12::InitCalls, 8139, 903 }, { BindingsPart13::InitCalls, 9042, 730 },
                  { BindingsPart14::InitCalls, 9772, 255 } };
    int32_t offset = 40;
    for (const auto& p : parts) {
        SCOPED_TRACE(p.first);
        EXPECT_EQ(offset, p.first == 5 ? 40 : EntryOffset(p.first));
        offset = p.initCalls(scratch, offset);
        EXPECT_EQ(offset, EntryOffset(p.first + p.count - 1) + 8);
    }
    EXPECT_EQ(offset, 80220);
    EXPECT_EQ(BindingsPart0::InitCalls(scratch, 40), 13764);
    EXPECT_EQ(BindingsPart14::InitCalls(scratch, 78180), 80220);
}

// python3's struct module reads the dumped table independently of the host's code.
TEST_F(TableLayoutTest, TableDumpReadsTheSameInPython)
{
    std::string path = ::testing::TempDir() + "bindings_table.bin";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(Bindings::Memory()), kTableBytes);
    }
    std::string command = "python3 -c \"import struct,sys; b=open(sys.argv[1],'rb').read(); "
                          "e=[struct.unpack_from('<Q', b, 8*i if i < 5 else 8*i+4)[0] for i in range(10027)]; "
                          "print(len(b), struct.unpack_from('<i', b, 40)[0], sum(1 for a in e if a == 0), hex(e[1]), hex(e[10026]))\" "
        + path + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        GTEST_SKIP() << "python3 is not available";
    char line[256] = {};
    bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    int status = pclose(pipe);
    if (!read || status != 0)
        GTEST_SKIP() << "python3 is not available";
    char expected[256];
    std::snprintf(expected, sizeof expected, "80220 10000 0 %p %p\n", m_core->TableEntry(1), m_core->TableEntry(10026));
    EXPECT_STREQ(line, expected);
}

TEST(BindingsOpen, RefusesABlockSmallerThanTheTableBeforeWritingAnything)
{
    fakecore::FakeCoreClient core;
    for (int32_t size : { 0, -1, 80219 }) {
        SCOPED_TRACE(size);
        try {
            Bindings::Open(size);
            ADD_FAILURE() << "Open accepted the block";
        } catch (const lang::ThrownException& e) {
            EXPECT_EQ(e.Object()->GetType().Name(), "ArgumentOutOfRangeException");
            EXPECT_NE(lang::text::EncodeUtf8(e.Object()->Message()).find("80220"), std::string::npos);
        }
        EXPECT_EQ(core.FindCall("Init"), -1);
    }
    // Exactly the table's size is enough.
    Bindings::Open(80220);
    EXPECT_EQ(core.FindCall("Init"), 0);
    Bindings::Close();
}

TEST(BindingsOpen, OpenAndCloseLogTheirSteps)
{
    fakecore::FakeCoreClient core;
    LogCapture capture;
    Bindings::Open(kDefaultBlockSize);
    int32_t kept = ObjectStore::Store(lang::Str(u"kept"));
    Bindings::Close();
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{ "OpenPlugin Init", "OpenPlugin OUT", "Bindings.Close Start",
                                                         "Bindings.ClosePlugin 1", "Bindings.Close End" }));
    EXPECT_EQ(core.CallTexts().at(0).rfind("Init(", 0), 0u);
    EXPECT_EQ(Bindings::Memory(), nullptr);
    // The stores live on after Close.
    EXPECT_EQ(lang::cast<lang::String>(ObjectStore::Get(kept))->Units(), u"kept");
}

struct InitScript {
    const char* text;
    bool reportException; // SetException with an exception (entry 918) or with the message string itself
};

void ReportFromInit(void* memory, int32_t, uint8_t, void* user)
{
    auto* script = static_cast<InitScript*>(user);
    auto stringNew = reinterpret_cast<MorvaneFn_StringNew>(MorvaneBindingEntry(memory, MORVANE_ENTRY_StringNew));
    auto newException = reinterpret_cast<MorvaneFn_SystemExceptionConstructorSystemSystem_String>(
        MorvaneBindingEntry(memory, MORVANE_ENTRY_SystemExceptionConstructorSystemSystem_String));
    auto setException = reinterpret_cast<MorvaneFn_SetException>(MorvaneBindingEntry(memory, MORVANE_ENTRY_SetException));
    int32_t message = stringNew(script->text);
    setException(script->reportException ? newException(message) : message);
}

TEST(BindingsOpen, AnExceptionReportedDuringInitFailsOpen)
{
    fakecore::FakeCoreClient core;
    InitScript script{ "native failure", true };
    core.SetInitHook(&ReportFromInit, &script);
    LogCapture capture;
    try {
        Bindings::Open(kDefaultBlockSize);
        ADD_FAILURE() << "Open did not fail";
    } catch (const lang::ThrownException& e) {
        EXPECT_EQ(e.Object()->Message(), u"Unhandled C++ exception in Init");
        EXPECT_EQ(&e.Object()->GetType(), &lang::Exception::StaticType());
        auto inner = e.Object()->InnerException();
        ASSERT_TRUE(inner);
        EXPECT_EQ(inner->Message(), u"native failure");
        // The inner exception is the very object the native core made and still holds.
        EXPECT_EQ(inner, ObjectStore::GetObject(2));
    }
    EXPECT_EQ(Bindings::UnhandledCppException(), nullptr);
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{ "OpenPlugin Init" });
    Bindings::Close();
}

TEST(BindingsOpen, ANonExceptionHandleReportedDuringInitIsIgnored)
{
    fakecore::FakeCoreClient core;
    InitScript script{ "just a string", false };
    core.SetInitHook(&ReportFromInit, &script);
    LogCapture capture;
    Bindings::Open(kDefaultBlockSize);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{ "OpenPlugin Init", "OpenPlugin OUT" }));
    Bindings::Close();
}

TEST_F(TableLayoutTest, StringNewMakesANewStringEveryTime)
{
    int32_t a = NewString("caf\xC3\xA9");
    int32_t b = NewString("caf\xC3\xA9");
    EXPECT_NE(a, b);
    EXPECT_EQ(TextOf(a), u"caf\u00E9");
    EXPECT_EQ(TextOf(NewString("bad \xC3(")), u"");
    LogCapture capture;
    EXPECT_EQ(NewString(nullptr), 0);
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{ "mcodeheap Store null object !!, might be a problem" });
}

TEST_F(TableLayoutTest, ReleaseObjectOfHandleZeroChangesNothing)
{
    auto before = ObjectStore::DebugCounters();
    LogCapture capture;
    ENTRY(ReleaseObject)(0);
    EXPECT_EQ(ObjectStore::DebugCounters().remove, before.remove);
    EXPECT_TRUE(capture.Texts().empty());
}

TEST_F(TableLayoutTest, CoreCallbacksReportWrongKindsInsteadOfUnwinding)
{
    int32_t text = NewString("not an array");
    EXPECT_EQ(ENTRY(ArrayGetLength)(text), 0);
    EXPECT_EQ(ENTRY(EnumerableGetEnumerator)(text), 0);
    {
        LogCapture quiet;
        EXPECT_EQ(ENTRY(ArrayGetLength)(0), 0);
    }
    EXPECT_EQ(Reports(), (std::vector<std::string>{ "_SetManagedException:System.InvalidCastException",
                                                    "_SetManagedException:System.InvalidCastException",
                                                    "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException" }));
}

TEST(BindingsDestroyQueue, GrowsByDoublingAndDestroyAllEmptiesIt)
{
    fakecore::FakeCoreClient core;
    Bindings::Open(kDefaultBlockSize);
    EXPECT_EQ(Bindings::DestroyQueueCapacity(), 128);
    for (int32_t i = 0; i < 129; ++i)
        Bindings::QueueDestroy(Bindings::DestroyFunction{ i % 3 }, i);
    EXPECT_EQ(Bindings::DestroyQueueCapacity(), 256);
    auto entries = Bindings::DestroyQueueEntries();
    ASSERT_EQ(entries.size(), 129u);
    EXPECT_EQ(entries[128].CppHandle, 128);
    EXPECT_EQ(static_cast<int32_t>(entries[128].Function), 2);
    Bindings::Update();
    EXPECT_EQ(Bindings::DestroyQueueCount(), 0);
    EXPECT_EQ(Bindings::DestroyQueueCapacity(), 256);
    Bindings::Close();
}

} // namespace
} // namespace bindings::tests

namespace bindings::tests {
namespace {

int32_t ProvidedLength(int32_t) noexcept { return 1234; }

// An operation of a module above the runtime, on a full struct, provided with its check.
float ProvidedSum(platform::Vector3 v) { return v.x + v.y + v.z; }

TEST(ProvidedEntries, AModuleAboveTheRuntimeFillsASlot)
{
    EXPECT_THROW(ProvideEntry(3, reinterpret_cast<EntryFunction>(&ProvidedLength)), lang::ThrownException);
    EXPECT_THROW(ProvideEntry(10027, reinterpret_cast<EntryFunction>(&ProvidedLength)), lang::ThrownException);
    ProvideEntry(MORVANE_ENTRY_ReservedMethod1921, reinterpret_cast<EntryFunction>(&ProvidedLength));
    EXPECT_THROW(ProvideEntry(MORVANE_ENTRY_ReservedMethod1921, reinterpret_cast<EntryFunction>(&Bindings::ReleaseObject)),
                 lang::ThrownException);
    fakecore::FakeCoreClient core;
    Bindings::Open(kDefaultBlockSize);
    EXPECT_EQ(reinterpret_cast<MorvaneFn_ReservedMethod1921>(core.TableEntry(MORVANE_ENTRY_ReservedMethod1921))(), 1234);
    Bindings::Close();

    using SumFn = float (*)(const MorvaneVector3*);
    ProvideOperation<&ProvidedSum, SumFn>(MORVANE_ENTRY_ReservedMethod1922);
    Bindings::Open(kDefaultBlockSize);
    MorvaneVector3 v{ 1, 2, 3 };
    EXPECT_EQ(reinterpret_cast<SumFn>(core.TableEntry(MORVANE_ENTRY_ReservedMethod1922))(&v), 6.0f);
    Bindings::Close();
}

} // namespace
} // namespace bindings::tests
