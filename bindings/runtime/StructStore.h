// The struct store of one value type T: keeps copies of values that the native core holds by
// struct handle (1 to the capacity; 0 names the zero value). Handles are given out from 1
// upward and a released handle is given out again first. Every T has its own store and lock.
//
// Threads: any thread. Store and Remove are serialised by the store's lock; Get and Replace are
// safe beside them (each slot has its own guard). A release of a handle that is not in use is
// refused with an error line and changes nothing, so no handle is ever given out twice.
// Limits: T must be trivially copyable; Init must run before any other operation (before it,
// every operation raises NullReferenceException); a handle outside 0..capacity raises
// IndexOutOfRangeException.
#pragma once

#include "bindings/runtime/SlotLock.h"
#include "lang/Cast.h"
#include "lang/Primitives.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"

#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

namespace bindings {

template <class T>
class StructStore {
    static_assert(std::is_trivially_copyable_v<T>, "struct-store values are copied bytewise");

public:
    static void Init(int32_t maxStructs)
    {
        int32_t capacity = maxStructs < 0 ? 0 : maxStructs;
        std::unique_lock reuse(s_lock);
        if (Slots* current = s_slots.load(std::memory_order_acquire); current && current->Capacity() == capacity) {
            current->Reset(); // a store of the same size is emptied in place
            return;
        }
        reuse.unlock();
        auto fresh = std::make_shared<Slots>(capacity);
        std::lock_guard lock(s_lock);
        s_retired.push_back(std::move(s_owner)); // a racing reader never sees freed memory
        s_owner = fresh;
        s_slots.store(fresh.get(), std::memory_order_release);
    }

    // A new handle holding a copy of the value; 0 with an error line when every handle is in use.
    static int32_t Store(const T& value)
    {
        Slots& slots = Current();
        int32_t handle = 0;
        {
            std::lock_guard lock(s_lock);
            if (slots.nextHandleIndex >= 0) {
                handle = slots.handles[static_cast<size_t>(slots.nextHandleIndex--)];
                std::lock_guard guard(slots.guards[static_cast<size_t>(handle)]);
                slots.inUse[static_cast<size_t>(handle)] = 1;
                slots.values[static_cast<size_t>(handle)] = value;
            }
        }
        if (handle == 0)
            platform::Debug::LogError(u"struct hep stoe exceeded for struct type=" + lang::text::WidenAscii(lang::TypeOf<T>().FullName()));
        return handle;
    }

    // A copy of the value; handle 0 gives the zero value.
    static T Get(int32_t handle)
    {
        Slots& slots = Current();
        size_t i = Checked(slots, handle);
        std::lock_guard guard(slots.guards[i]);
        return slots.values[i];
    }

    // Writes a whole new value under the handle. Handle 0 keeps the zero value and a free handle
    // keeps its zero value: such a write is ignored.
    static void Replace(int32_t handle, const T& value)
    {
        Slots& slots = Current();
        size_t i = Checked(slots, handle);
        std::lock_guard guard(slots.guards[i]);
        if (slots.inUse[i])
            slots.values[i] = value;
    }

    static void Remove(int32_t handle)
    {
        if (handle == 0)
            return;
        Slots& slots = Current();
        size_t i = Checked(slots, handle);
        bool refused = false;
        {
            std::lock_guard lock(s_lock);
            if (!slots.inUse[i]) {
                refused = true;
            } else {
                {
                    std::lock_guard guard(slots.guards[i]);
                    slots.inUse[i] = 0;
                    slots.values[i] = T{};
                }
                slots.handles[static_cast<size_t>(++slots.nextHandleIndex)] = handle;
            }
        }
        if (refused)
            platform::Debug::LogError(u"struct release refused, handle not in use: type=" + lang::text::WidenAscii(lang::TypeOf<T>().FullName())
                                      + u" handle=" + lang::text::WidenAscii(std::to_string(handle)));
    }

    static int32_t Capacity() { return static_cast<int32_t>(Current().handles.size()); }
    // Handles in use now.
    static int32_t InUseCount()
    {
        Slots& slots = Current();
        std::lock_guard lock(s_lock);
        return static_cast<int32_t>(slots.handles.size()) - 1 - slots.nextHandleIndex;
    }

private:
    struct Slots {
        explicit Slots(int32_t capacity)
            : values(static_cast<size_t>(capacity) + 1), guards(static_cast<size_t>(capacity) + 1),
              inUse(static_cast<size_t>(capacity) + 1), handles(static_cast<size_t>(capacity)), nextHandleIndex(capacity - 1)
        {
            for (size_t i = 0; i < handles.size(); ++i)
                handles[i] = static_cast<int32_t>(handles.size() - i);
        }
        int32_t Capacity() const { return static_cast<int32_t>(handles.size()); }
        // Every handle free again and every slot the zero value; the store's lock is held.
        void Reset()
        {
            for (size_t i = 0; i < values.size(); ++i) {
                std::lock_guard guard(guards[i]);
                values[i] = T{};
                inUse[i] = 0;
            }
            for (size_t i = 0; i < handles.size(); ++i)
                handles[i] = static_cast<int32_t>(handles.size() - i);
            nextHandleIndex = Capacity() - 1;
        }
        std::vector<T> values;
        std::vector<SlotLock> guards;
        std::vector<uint8_t> inUse; // written under both the store lock and the slot guard
        std::vector<int32_t> handles;
        int32_t nextHandleIndex;
    };

    static Slots& Current()
    {
        Slots* slots = s_slots.load(std::memory_order_acquire);
        return lang::deref(slots);
    }

    static size_t Checked(const Slots& slots, int32_t handle)
    {
        if (handle < 0 || static_cast<size_t>(handle) >= slots.values.size())
            lang::Throw<lang::IndexOutOfRangeException>();
        return static_cast<size_t>(handle);
    }

    static inline std::mutex s_lock;
    static inline std::shared_ptr<Slots> s_owner;
    static inline std::vector<std::shared_ptr<Slots>> s_retired;
    static inline std::atomic<Slots*> s_slots{ nullptr };
};

} // namespace bindings
