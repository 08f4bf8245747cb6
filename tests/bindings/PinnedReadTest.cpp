// Instance reads that pin the object instead of counting a reference: a release on any thread
// never frees an object a read is using, the pinned object is let go once the read is over,
// and the reads stay right beside native threads that release and store the same handles.
// Run under ThreadSanitizer too (the program carries the concurrent label).
#include "BindingTableFixture.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace bindings::tests {
namespace {

using PinnedReadTest = BindingTableFixture;

TEST_F(PinnedReadTest, AnObjectReleasedWhilePinnedLivesUntilThePinIsGone)
{
    int32_t handle = ObjectStore::Store(lang::Str(u"pinned"));
    std::weak_ptr<lang::Object> watch = ObjectStore::GetObject(handle);
    {
        ObjectStore::Pinned pin = ObjectStore::Pin(handle);
        ASSERT_NE(pin.get(), nullptr);
        EXPECT_TRUE(ObjectStore::Remove(handle));
        EXPECT_FALSE(watch.expired()); // the store keeps it for the pin
        EXPECT_EQ(static_cast<lang::String*>(pin.get())->Units(), u"pinned");
        EXPECT_EQ(ObjectStore::GetObject(handle), nullptr);
    }
    EXPECT_FALSE(watch.expired()); // until a later Remove lets it go
    ObjectStore::Remove(ObjectStore::Store(lang::Str(u"other")));
    EXPECT_TRUE(watch.expired());
}

TEST_F(PinnedReadTest, PinsNestedDeeperThanTheHazardSlotsHoldReferences)
{
    std::vector<int32_t> handles;
    std::vector<std::weak_ptr<lang::Object>> watches;
    for (int i = 0; i < 7; ++i) {
        handles.push_back(ObjectStore::Store(lang::Str(std::u16string(static_cast<size_t>(i + 1), u'x'))));
        watches.push_back(ObjectStore::GetObject(handles.back()));
    }
    {
        std::vector<ObjectStore::Pinned> pins;
        pins.reserve(handles.size());
        for (int32_t h : handles)
            pins.push_back(ObjectStore::Pin(h));
        for (int32_t h : handles)
            ObjectStore::Remove(h);
        for (size_t i = 0; i < pins.size(); ++i) {
            ASSERT_NE(pins[i].get(), nullptr);
            EXPECT_EQ(static_cast<lang::String*>(pins[i].get())->LengthInUnits(), static_cast<int32_t>(i + 1));
        }
    }
    ObjectStore::Remove(ObjectStore::Store(lang::Str(u"other")));
    for (const auto& watch : watches)
        EXPECT_TRUE(watch.expired());
}

TEST_F(PinnedReadTest, AnEmptyHandleLogsTheGetLineThenTheFailure)
{
    int32_t handle = NewString("gone");
    ENTRY(ReleaseObject)(handle);
    platform::LogCapture capture;
    EXPECT_EQ(ENTRY(SystemStringPropertyGet_Length)(handle), 0);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{ "mcodeheap get null object !!, might be a problem",
                                                          "System.NullReferenceException: Object reference not set to an instance of an object." }));
    // The exception object took the freed handle; a handle never given out stays empty.
    ENTRY(ReleaseObject)(kObjectCapacity);
    EXPECT_EQ(capture.Texts(platform::LogType::Error), (std::vector<std::string>{ "object Remove is null at=10000, problem" }));
}

// Readers call the property get on handles that other native threads release and store
// again all the time: each read gives the right length or fails as a null reference, and no
// released object is ever used (ASan and TSan watch the frees).
TEST_F(PinnedReadTest, ReadsBesideNativeThreadsThatReleaseAndStore)
{
    auto length = ENTRY(SystemStringPropertyGet_Length);
    auto stringNew = ENTRY(StringNew);
    auto release = ENTRY(ReleaseObject);
    constexpr int kSlots = 16;
    std::vector<std::atomic<int32_t>> handles(kSlots);
    for (int i = 0; i < kSlots; ++i)
        handles[static_cast<size_t>(i)] = stringNew(std::string(static_cast<size_t>(i % 8 + 1), 'a').c_str());
    std::atomic<bool> stop{ false };
    std::atomic<int> wrong{ 0 }, reads{ 0 };
    platform::LogCapture capture; // the failed reads log; keep standard error quiet
    std::vector<std::thread> writers, readers;
    for (int w = 0; w < 2; ++w) {
        writers.emplace_back([&, w] {
            for (int round = 0; round < 3000; ++round) {
                size_t i = static_cast<size_t>((round * 7 + w * 3) % kSlots);
                int32_t fresh = stringNew(std::string(i % 8 + 1, 'b').c_str());
                release(handles[i].exchange(fresh));
            }
        });
    }
    for (int r = 0; r < 3; ++r) {
        readers.emplace_back([&, r] {
            for (int round = 0; !stop.load() || round < 2000; ++round) {
                size_t i = static_cast<size_t>((round + r * 5) % kSlots);
                int32_t n = length(handles[i].load());
                // A handle may have been released and handed out again for another slot's text.
                if (n != 0 && (n < 1 || n > 8))
                    wrong.fetch_add(1);
                reads.fetch_add(1);
                if (round > 100000)
                    break;
            }
        });
    }
    for (auto& t : writers)
        t.join();
    stop = true;
    for (auto& t : readers)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_GT(reads.load(), 0);
    for (auto& h : handles)
        release(h.load());
}

} // namespace
} // namespace bindings::tests
