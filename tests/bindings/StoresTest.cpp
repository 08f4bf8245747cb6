// The object store and the struct stores: handle order, limits, releases and their log lines,
// through the table where the native core would reach them.
#include "BindingTableFixture.h"

#include "bindings/runtime/StructStore.h"
#include "lang/Box.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <thread>

namespace bindings::tests {
namespace {

using platform::LogCapture;
using platform::LogType;

using StoresTest = BindingTableFixture;

TEST_F(StoresTest, HandlesGoOutFromOneAndReleasedOnesComeBackLastFirst)
{
    auto release = ENTRY(ReleaseObject);
    EXPECT_EQ(NewString("a"), 1);
    EXPECT_EQ(NewString("b"), 2);
    release(1);
    EXPECT_EQ(NewString("c"), 1);
    release(2);
    release(1);
    EXPECT_EQ(NewString("d"), 1);
    EXPECT_EQ(NewString("e"), 2);
    EXPECT_EQ(NewString("f"), 3);
}

TEST_F(StoresTest, ReleasingAHandleTwiceIsRefusedWithItsErrorLine)
{
    int32_t a = NewString("a");
    ENTRY(ReleaseObject)(a);
    LogCapture capture;
    ENTRY(ReleaseObject)(a);
    ENTRY(ReleaseObject)(10001);
    EXPECT_EQ(capture.Texts(LogType::Error),
              (std::vector<std::string>{ "object Remove is null at=1, problem", "object Remove is null at=10001, problem" }));
    EXPECT_NE(NewString("x"), NewString("y"));
}

TEST_F(StoresTest, AFullStoreAnswersZeroWithTheTypeAndTheHeapDump)
{
    for (int32_t i = 0; i < 9999; ++i)
        ASSERT_EQ(NewString("s"), i + 1);
    ObjectStore::Store(lang::BoxValue<int32_t>(1));
    LogCapture capture;
    EXPECT_EQ(NewString("one too many"), 0);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{
                                   "no more objects available to store object=System.String",
                                   "DEBUG HEAP \n type=System.String 9999\n type=System.Int32 1\n TOTAL=10000/10001\nDEBUG HEAP END" }));
    EXPECT_EQ(capture.Lines().at(0).type, LogType::Error);
    ENTRY(ReleaseObject)(77);
    EXPECT_EQ(NewString("fits again"), 77);
}

TEST_F(StoresTest, EqualObjectsShareOneMapEntryHoldingTheNewestHandle)
{
    int32_t p = NewString("same");
    int32_t q = NewString("same");
    auto sp = ObjectStore::GetObject(p);
    EXPECT_EQ(ObjectStore::GetHandle(sp), q);
    EXPECT_EQ(ObjectStore::GetHandle(ObjectStore::GetObject(q)), q);
    ENTRY(ReleaseObject)(q);
    EXPECT_FALSE(ObjectStore::d1ContainsKey(sp)); // the entry went with q, though p still holds the text
    int32_t again = ObjectStore::GetHandle(sp);
    EXPECT_NE(again, p);
    EXPECT_EQ(ObjectStore::GetHandle(nullptr), 0);
}

// Each thread keeps its last answers for held objects: every change of the map (an equal
// object taking the entry's handle, a release, one from another thread, a fresh Init) shows
// in the next answer, and the counters still count every GetHandle.
TEST_F(StoresTest, KeptAnswersFollowEveryChangeOfTheMap)
{
    const int32_t first = NewString("kept");
    const auto text = ObjectStore::GetObject(first);
    const int32_t getHandles = ObjectStore::DebugCounters().getHandle;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ObjectStore::d1ContainsKey(text));
        EXPECT_EQ(ObjectStore::GetHandle(text), first);
    }
    EXPECT_EQ(ObjectStore::DebugCounters().getHandle, getHandles + 3);

    const int32_t equal = NewString("kept"); // the entry keeps its key and takes the new handle
    EXPECT_EQ(ObjectStore::TryGetRecordedHandle(text), equal);
    ENTRY(ReleaseObject)(equal);
    EXPECT_FALSE(ObjectStore::d1ContainsKey(text));
    const int32_t again = ObjectStore::GetHandle(text);
    EXPECT_EQ(ObjectStore::TryGetRecordedHandle(text), again);

    std::thread([this, again] { ENTRY(ReleaseObject)(again); }).join();
    EXPECT_EQ(ObjectStore::TryGetRecordedHandle(text), 0);
    const int32_t last = ObjectStore::GetHandle(text);
    EXPECT_TRUE(ObjectStore::d1ContainsKey(text));
    ObjectStore::Init(ObjectStore::Capacity());
    EXPECT_FALSE(ObjectStore::d1ContainsKey(text));
    EXPECT_EQ(ObjectStore::GetObject(last), nullptr);
}

TEST_F(StoresTest, NullAndEmptyHandlesAndTheDebugLines)
{
    LogCapture capture;
    EXPECT_EQ(ObjectStore::Get(0), nullptr);
    EXPECT_EQ(ObjectStore::GetObject(0), nullptr);
    EXPECT_EQ(ObjectStore::Get(-3), nullptr);
    EXPECT_EQ(ObjectStore::Store(nullptr), 0);
    ObjectStore::DebugUsage(); // clears the counters
    int32_t h = ObjectStore::Store(lang::Str(u"x"));
    ObjectStore::Get(h);
    ObjectStore::Get(h);
    ObjectStore::DebugUsage();
    ObjectStore::DebugUsage();
    ObjectStore::DebugBindings();
    auto texts = capture.Texts();
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[0], "mcodeheap get null object !!, might be a problem");
    EXPECT_EQ(texts[1], "mcodeheap get null object !!, might be a problem");
    EXPECT_EQ(texts[2], "mcodeheap Store null object !!, might be a problem");
    EXPECT_EQ(texts[4], "START \n debug_Remove=0\n debug_GetHandle=0\n debug_Get=2\n debug_Store=1\nEND");
    EXPECT_EQ(texts[5], "START \n debug_Remove=0\n debug_GetHandle=0\n debug_Get=0\n debug_Store=0\nEND");
    EXPECT_EQ(texts[6].rfind("DebugBindings\n d1 size =", 0), 0u);
}

TEST_F(StoresTest, StructStoreLimitsThroughUnboxAndRelease)
{
    int32_t boxed = ObjectStore::Store(lang::BoxValue(platform::Vector2{ 1, 2 }));
    auto unbox = ENTRY(UnboxEngine_Vector2);
    for (int32_t i = 1; i <= 500; ++i)
        ASSERT_EQ(unbox(boxed), i);
    LogCapture capture;
    EXPECT_EQ(unbox(boxed), 0);
    EXPECT_EQ(capture.Texts(LogType::Error), std::vector<std::string>{ "struct hep stoe exceeded for struct type=Engine.Vector2" });
    EXPECT_TRUE(Reports().empty()); // a full store is no failure of the entry
    auto release = ENTRY(ReleaseEngineEngine_Vector2);
    release(7);
    EXPECT_EQ(StructStore<platform::Vector2>::Get(7), platform::Vector2{});
    capture.Clear();
    release(7); // a second release is refused and changes nothing
    EXPECT_EQ(capture.Texts(LogType::Error),
              std::vector<std::string>{ "struct release refused, handle not in use: type=Engine.Vector2 handle=7" });
    EXPECT_EQ(unbox(boxed), 7);
    EXPECT_EQ(unbox(boxed), 0); // still full: 7 was not freed twice
    // Another type's store is independent.
    EXPECT_EQ(ENTRY(UnboxEngine_Rect)(ObjectStore::Store(lang::BoxValue(platform::Rect{}))), 1);
}

TEST(StructStore, HandleOrderCopiesAndRange)
{
    using Store = StructStore<platform::Rect>;
    Store::Init(500);
    EXPECT_EQ(Store::Get(0), platform::Rect{});
    EXPECT_EQ(Store::Store({ 1, 1, 1, 1 }), 1);
    EXPECT_EQ(Store::Store({ 2, 2, 2, 2 }), 2);
    EXPECT_EQ(Store::Store({ 3, 3, 3, 3 }), 3);
    Store::Remove(2);
    EXPECT_EQ(Store::Get(2), platform::Rect{});
    EXPECT_EQ(Store::Store({}), 2);
    EXPECT_EQ(Store::Store({}), 4);
    Store::Replace(1, { 9, 9, 9, 9 });
    platform::Rect copy = Store::Get(1);
    copy.x = 0;
    EXPECT_NE(Store::Get(1), copy);
    EXPECT_EQ(Store::Get(1), (platform::Rect{ 9, 9, 9, 9 }));
    Store::Replace(0, { 5, 5, 5, 5 }); // handle 0 keeps the zero value
    EXPECT_EQ(Store::Get(0), platform::Rect{});
    Store::Remove(0);
    for (int32_t bad : { -1, 501 }) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Store::Get(bad), lang::ThrownException);
        EXPECT_THROW(Store::Replace(bad, {}), lang::ThrownException);
        EXPECT_THROW(Store::Remove(bad), lang::ThrownException);
    }
    EXPECT_EQ(Store::InUseCount(), 4);
}

TEST_F(StoresTest, StoreStructByNameUsesTheValuesRunTimeType)
{
    int32_t h = Bindings::StoreStruct(lang::BoxValue(platform::Rect{ 4, 3, 2, 1 }));
    EXPECT_EQ(StructStore<platform::Rect>::Get(h), (platform::Rect{ 4, 3, 2, 1 }));
    EXPECT_THROW(Bindings::StoreStruct(lang::BoxValue<int32_t>(3)), lang::ThrownException);
    EXPECT_THROW(Bindings::StoreStruct(nullptr), lang::ThrownException);
}

} // namespace
} // namespace bindings::tests
