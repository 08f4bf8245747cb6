// The object store: names every object the host hands to the native core by an object handle
// (1 to the capacity, 0 for null) and keeps it alive until the native core releases the handle.
// Handles are given out from 1 upward; a released handle is given out again before any fresh
// one, the most recently released first. An object-to-handle map (`d1`), keyed by the objects'
// own equality, lets a result that is already held keep its handle.
//
// Threads: any thread. Store and Remove are serialised by the store's lock, which the map
// lookups also take for their moment (a thread looking up a held object again answers from
// what it kept, while a count of the map's changes says the map is as it was); Get and
// GetObject are safe beside them (each slot has its own guard). Pin reads a slot without changing the object's reference count: the reading
// thread names the object in a hazard slot of its own, and a Remove (or Init) on any thread that
// finds its object named there keeps it alive until the pin is gone (the object is let go by a
// later Remove). So a released object is never used, and a pinned read costs one atomic
// exchange. No log line, destructor or other call out of the store runs while one of its locks
// is held.
#pragma once

#include "bindings/runtime/SlotLock.h"
#include "lang/Object.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace bindings {

namespace detail {

// A slot of the store: the object and, for pinned reads, its address; both change together
// under the slot's guard.
struct StoreSlot {
    SlotLock guard;
    std::atomic<lang::Object*> raw{ nullptr };
    lang::Ref<lang::Object> object;
};

struct StoreSlots {
    explicit StoreSlots(int32_t capacity) : slots(static_cast<size_t>(capacity) + 1), count(slots.size()) {}
    size_t size() const { return count; }
    std::vector<StoreSlot> slots;
    const size_t count; // slots.size(), read by every pin in one load
};

// Each thread that pins objects owns one record of hazard slots; a slot names an object the
// thread is reading. Records are never freed: a thread that ends gives its record back.
constexpr int kHazardSlots = 4;

struct alignas(64) HazardRecord { // a cache line of its own: readers on other threads never share it
    std::atomic<lang::Object*> slots[kHazardSlots] = {};
    std::atomic<bool> taken{ true };
    HazardRecord* next = nullptr;
};

// The slot array readers use (set when the store is first used, swapped by Init), the count
// of Get calls, and this thread's hazard record.
inline constinit std::atomic<StoreSlots*> g_storeSlots{ nullptr };
inline constinit std::atomic<int32_t> g_debugGet{ 0 };
// Initial-exec: the store lives in the host's program, never in a library loaded later, so
// each read is one load instead of a call into the TLS resolver (in position-independent code).
inline constinit thread_local HazardRecord* t_hazards [[gnu::tls_model("initial-exec")]] = nullptr;

// A plain count: a count may be lost when threads race, but reading it is never a data race.
inline void CountCall(std::atomic<int32_t>& counter)
{
    counter.store(counter.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

} // namespace detail

class ObjectStore {
public:
    // Sizes and empties the store (the map too); every earlier handle becomes invalid.
    static void Init(int32_t maxObjects);
    // A new handle for the object; 0 (with a log line) for null or when the store is full.
    static int32_t Store(const lang::Ref<lang::Object>& obj);
    // The object of a handle; null, with a log line, for 0, an empty slot or a handle out of range.
    static lang::Ref<lang::Object> Get(int32_t handle);
    // As Get, without counting or logging.
    static lang::Ref<lang::Object> GetObject(int32_t handle);

    struct PinResult {
        lang::Object* object;
        std::atomic<lang::Object*>* hazard;
    };
    // The object of a handle kept alive while the pin lives, on the thread that made it.
    class Pinned {
    public:
        Pinned() noexcept = default;
        Pinned(Pinned&& other) noexcept : m_object(other.m_object), m_hazard(other.m_hazard)
        {
            other.m_object = nullptr;
            other.m_hazard = nullptr;
        }
        Pinned& operator=(Pinned&&) = delete;
        ~Pinned()
        {
            if (m_hazard)
                m_hazard->store(nullptr, std::memory_order_release);
            else if (m_object)
                LetGoHeld(m_object);
        }
        lang::Object* get() const noexcept { return m_object; }

    private:
        friend class ObjectStore;
        explicit Pinned(PinResult pin) noexcept : m_object(pin.object), m_hazard(pin.hazard) {}
        lang::Object* m_object = nullptr;
        // This thread's hazard slot; null when every slot was taken and the thread holds an
        // ordinary reference instead.
        std::atomic<lang::Object*>* m_hazard = nullptr;
    };
    // As Get (counted; null, with the same log line, for an empty handle), as a pin.
    static Pinned Pin(int32_t handle) { return Pinned(PinRaw(handle)); }

    // For an entry's own short path: the usual pin alone, in this thread's first hazard slot,
    // neither counted nor logged. Null, with nothing held, wherever Pin would take its longer
    // way; the caller then goes through Pin. A pin taken here is counted with CountPin (Pin's
    // one count) and ends with UnpinFirst on the same thread.
    static lang::Object* TryPinFirst(int32_t handle) noexcept { return TryPinFirstSlot(handle).object; }
    static void CountPin() noexcept { detail::CountCall(detail::g_debugGet); }
    // Read again from the thread's record, so that a caller need not keep the slot's address.
    static void UnpinFirst() noexcept { detail::t_hazards->slots[0].store(nullptr, std::memory_order_release); }

    // The handle already recorded for the object (or an equal one), else a new one; 0 for null.
    static int32_t GetHandle(const lang::Ref<lang::Object>& obj);
    // Empties the slot and frees the handle; the object that was there, or null with an error line.
    static lang::Ref<lang::Object> Remove(int32_t handle);
    static bool d1ContainsKey(const lang::Ref<lang::Object>& obj);
    // The handle the map records for the object, or 0; makes no handle.
    static int32_t TryGetRecordedHandle(const lang::Ref<lang::Object>& obj);

    static void DebugHostHeapUsage();
    static void DebugUsage();
    static void DebugBindings();

    static int32_t Capacity();
    // Objects held now (for tests and the heap dump).
    static int32_t Count();

    struct Counters {
        int32_t remove, getHandle, get, store;
    };
    static Counters DebugCounters();

    struct State;

private:
    static State& S();
    // Names the slot's object in the hazard slot, then checks it is still there: a Remove
    // that took it out before the naming is seen here, one after it sees the name. Null (and
    // the hazard slot free again) when the slot is empty.
    static lang::Object* TryPinSlot(detail::StoreSlot& slot, std::atomic<lang::Object*>& hazard)
    {
        lang::Object* obj = slot.raw.load(std::memory_order_acquire);
        while (obj) {
            hazard.exchange(obj, std::memory_order_seq_cst);
            lang::Object* again = slot.raw.load(std::memory_order_seq_cst);
            if (again == obj)
                return obj;
            obj = again;
        }
        hazard.store(nullptr, std::memory_order_release);
        return nullptr;
    }
    // The usual pin in straight-line code: this thread's first hazard slot is free and the slot
    // holds an object. Everything else (the store's first use on this thread, a nested pin, an
    // empty slot, handle 0 or out of range, a Remove racing the read) answers null, with the
    // hazard slot free, for PinSlow.
    static PinResult TryPinFirstSlot(int32_t handle) noexcept
    {
        detail::StoreSlots* slots = detail::g_storeSlots.load(std::memory_order_acquire);
        detail::HazardRecord* record = detail::t_hazards;
        // Handle 0 names slot 0, which is always empty; a negative handle is out of range as unsigned.
        if (record && slots && static_cast<uint32_t>(handle) < slots->count) [[likely]] {
            detail::StoreSlot& slot = slots->slots[static_cast<size_t>(handle)];
            std::atomic<lang::Object*>& hazard = record->slots[0];
            lang::Object* obj = slot.raw.load(std::memory_order_acquire);
            if (obj && hazard.load(std::memory_order_relaxed) == nullptr) [[likely]] {
                hazard.exchange(obj, std::memory_order_seq_cst);
                if (slot.raw.load(std::memory_order_seq_cst) == obj) [[likely]]
                    return { obj, &hazard };
                hazard.store(nullptr, std::memory_order_release);
            }
        }
        return { nullptr, nullptr };
    }
    static PinResult PinRaw(int32_t handle)
    {
        const PinResult pin = TryPinFirstSlot(handle);
        if (pin.object) [[likely]] {
            detail::CountCall(detail::g_debugGet);
            return pin;
        }
        return PinSlow(handle);
    }
    // The store's first use on this thread, a nesting deeper than the hazard slots, an empty
    // slot or a handle out of range.
    static PinResult PinSlow(int32_t handle);
    // Drops the reference a pin without a hazard slot held.
    static void LetGoHeld(lang::Object* object) noexcept;
};

} // namespace bindings
