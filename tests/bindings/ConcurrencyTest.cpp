// Native threads storing and releasing through the table at the same time, while others read.
// Run under ThreadSanitizer too (the program carries the concurrent label).
#include "BindingTableFixture.h"

#include "bindings/runtime/StructStore.h"
#include "lang/Box.h"
#include "platform/math/Vector2.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace bindings::tests {
namespace {

using ConcurrencyTest = BindingTableFixture;

TEST_F(ConcurrencyTest, EightNativeThreadsStoreAndReleaseWithoutLosingHandles)
{
    auto stringNew = ENTRY(StringNew);
    auto release = ENTRY(ReleaseObject);
    auto length = ENTRY(SystemStringPropertyGet_Length);
    auto unbox = ENTRY(UnboxEngine_Vector2);
    auto releaseVector = ENTRY(ReleaseEngineEngine_Vector2);
    int32_t boxed = ObjectStore::Store(lang::BoxValue(platform::Vector2{ 1, 2 }));
    int32_t heldBefore = ObjectStore::Count();
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    std::atomic<int> wrong{ 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::string text(static_cast<size_t>(t + 1), 'x');
            for (int i = 0; i < kRounds; ++i) {
                int32_t h = stringNew(text.c_str());
                int32_t s = unbox(boxed);
                if (h == 0 || length(h) != t + 1 || s == 0 || StructStore<platform::Vector2>::Get(s).y != 2)
                    wrong.fetch_add(1);
                // Reads of handles other threads are changing must stay safe.
                (void)ObjectStore::GetObject((h % 64) + 1);
                (void)StructStore<platform::Vector2>::Get((s % 64) + 1);
                releaseVector(s);
                release(h);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(ObjectStore::Count(), heldBefore);
    EXPECT_EQ(StructStore<platform::Vector2>::InUseCount(), 0);
    // Every handle came back exactly once: the store fills up again with distinct handles.
    std::vector<bool> seen(10001, false);
    auto probe = lang::Str(u"after");
    for (int32_t i = 0; i < ObjectStore::Capacity() - heldBefore; ++i) {
        int32_t h = ObjectStore::Store(probe);
        ASSERT_TRUE(h > 0 && !seen[static_cast<size_t>(h)]) << h;
        seen[static_cast<size_t>(h)] = true;
    }
    std::vector<int32_t> freeVectors;
    for (int32_t i = 0; i < 500; ++i)
        freeVectors.push_back(unbox(boxed));
    std::sort(freeVectors.begin(), freeVectors.end());
    EXPECT_EQ(freeVectors.front(), 1);
    EXPECT_EQ(std::adjacent_find(freeVectors.begin(), freeVectors.end()), freeVectors.end());
}

} // namespace
} // namespace bindings::tests
