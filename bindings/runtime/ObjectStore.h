// The object store: names every object the host hands to the native core by an object handle
// (1 to the capacity, 0 for null) and keeps it alive until the native core releases the handle.
// Handles are given out from 1 upward; a released handle is given out again before any fresh
// one, the most recently released first. An object-to-handle map (`d1`), keyed by the objects'
// own equality, lets a result that is already held keep its handle.
//
// Threads: any thread. Store and Remove are serialised by the store's lock, which the map
// lookups also take for their moment; Get and GetObject are safe beside them (each slot has its
// own guard). Pin reads a slot without changing the object's reference count: the reading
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

    // The object of a handle kept alive while the pin lives, on the thread that made it.
    class Pinned {
    public:
        Pinned() noexcept = default;
        Pinned(Pinned&& other) noexcept;
        Pinned& operator=(Pinned&&) = delete;
        ~Pinned();
        lang::Object* get() const noexcept { return m_object; }

    private:
        friend class ObjectStore;
        lang::Object* m_object = nullptr;
        std::atomic<lang::Object*>* m_hazard = nullptr; // this thread's hazard slot, when used
        lang::Ref<lang::Object> m_held;                 // when every hazard slot is taken
    };
    // As Get (counted; null, with the same log line, for an empty handle), as a pin.
    static Pinned Pin(int32_t handle);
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
};

} // namespace bindings
