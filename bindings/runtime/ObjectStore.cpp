#include "bindings/runtime/ObjectStore.h"

#include "lang/TextCodec.h"
#include "platform/Log.h"

#include <algorithm>
#include <utility>
#include <string>

namespace bindings {

using lang::Object;
using lang::Ref;

namespace {

using detail::CountCall;
using detail::HazardRecord;
using detail::t_hazards;

std::atomic<HazardRecord*> g_hazardRecords{ nullptr };
// The references of this thread's pins that found no free hazard slot.
thread_local std::vector<Ref<Object>> t_held;

struct HazardRecordOwner {
    ~HazardRecordOwner()
    {
        if (t_hazards)
            t_hazards->taken.store(false, std::memory_order_release);
        t_hazards = nullptr;
    }
};

HazardRecord* TakeHazardRecord()
{
    static thread_local HazardRecordOwner owner; // gives the record back when the thread ends
    (void)owner;
    HazardRecord* head = g_hazardRecords.load(std::memory_order_acquire);
    for (HazardRecord* r = head; r; r = r->next) {
        bool expected = false;
        if (!r->taken.load(std::memory_order_relaxed) && r->taken.compare_exchange_strong(expected, true, std::memory_order_acq_rel))
            return t_hazards = r;
    }
    auto* fresh = new HazardRecord();
    fresh->next = head;
    while (!g_hazardRecords.compare_exchange_weak(fresh->next, fresh, std::memory_order_acq_rel)) {
    }
    return t_hazards = fresh;
}

// Whether a thread names the object in a hazard slot now. The caller has already taken the
// object out of its slot, so a reader that names it later finds the slot changed and lets go.
bool IsPinned(const Object* obj)
{
    for (HazardRecord* r = g_hazardRecords.load(std::memory_order_acquire); r; r = r->next)
        for (auto& hazard : r->slots)
            if (hazard.load(std::memory_order_seq_cst) == obj)
                return true;
    return false;
}

} // namespace

struct ObjectStore::State {
    // Changes of the slots, the free-handle stack and d1; lookups in d1 take it briefly too.
    std::mutex lock;
    // Swapped whole by Init; readers reach it through `slots`.
    // A slot's guard sits beside its object: a lookup touches one cache line.
    using Slot = detail::StoreSlot;
    using Slots = detail::StoreSlots;
    State() { detail::g_storeSlots.store(slotsOwner.get(), std::memory_order_release); }
    std::shared_ptr<Slots> slotsOwner = std::make_shared<Slots>(0);
    std::vector<int32_t> handles;
    int32_t nextHandleIndex = -1;
    std::atomic<int32_t> maxObjects{ 0 };
    std::atomic<int32_t> count{ 0 };
    std::unordered_map<Ref<Object>, int32_t, lang::ObjectHash, lang::ObjectEqual> d1;
    // Counts the changes of d1 (each made under the lock), so a thread's kept answers are used
    // only while d1 is as it was when they were read.
    std::atomic<uint64_t> d1Version{ 0 };
    std::atomic<int32_t> debugRemove{ 0 }, debugGetHandle{ 0 }, debugStore{ 0 };
    // Earlier slot arrays stay alive so that a reader racing an Init never sees freed memory.
    std::vector<std::shared_ptr<Slots>> retired;
    // Objects removed while a thread had them pinned; let go by a later Remove once unpinned.
    std::vector<Ref<Object>> pinnedAtRemoval;
    std::atomic<size_t> pinnedAtRemovalCount{ 0 };
};

namespace {

// Objects just taken out of their slots: the ones a thread has pinned wait in the store.
void KeepPinned(ObjectStore::State& s, const std::vector<Ref<Object>>& removed)
{
    std::vector<Ref<Object>> pinned;
    for (const Ref<Object>& obj : removed)
        if (obj && IsPinned(obj.get()))
            pinned.push_back(obj);
    if (pinned.empty())
        return;
    std::lock_guard lock(s.lock);
    s.pinnedAtRemoval.insert(s.pinnedAtRemoval.end(), pinned.begin(), pinned.end());
    s.pinnedAtRemovalCount.store(s.pinnedAtRemoval.size(), std::memory_order_relaxed);
}

// Lets go of the waiting objects no thread pins any more (outside the lock: their destructors
// may run).
void ReleaseUnpinned(ObjectStore::State& s)
{
    if (s.pinnedAtRemovalCount.load(std::memory_order_relaxed) == 0)
        return;
    std::vector<Ref<Object>> waiting;
    {
        std::lock_guard lock(s.lock);
        waiting.swap(s.pinnedAtRemoval);
        s.pinnedAtRemovalCount.store(0, std::memory_order_relaxed);
    }
    KeepPinned(s, waiting);
}

} // namespace

ObjectStore::State& ObjectStore::S()
{
    static State* state = new State(); // lives until the process ends, like the store it models
    return *state;
}

void ObjectStore::Init(int32_t maxObjects)
{
    State& s = S();
    int32_t capacity = maxObjects < 0 ? 0 : maxObjects;
    std::vector<int32_t> handles(static_cast<size_t>(capacity));
    for (size_t i = 0; i < handles.size(); ++i)
        handles[i] = static_cast<int32_t>(handles.size() - i);
    std::vector<Ref<Object>> dropped; // let go after the lock
    std::unordered_map<Ref<Object>, int32_t, lang::ObjectHash, lang::ObjectEqual> droppedMap;
    {
        std::lock_guard lock(s.lock);
        State::Slots* current = detail::g_storeSlots.load(std::memory_order_relaxed);
        if (current->size() == static_cast<size_t>(capacity) + 1) {
            // A store of the same size is emptied in place.
            for (size_t i = 0; i < current->size(); ++i) {
                std::lock_guard guard(current->slots[i].guard);
                current->slots[i].raw.store(nullptr, std::memory_order_seq_cst);
                if (current->slots[i].object)
                    dropped.push_back(std::move(current->slots[i].object));
                current->slots[i].object = nullptr;
            }
        } else {
            // Earlier slot arrays stay allocated, so a reader racing this never sees freed memory.
            auto fresh = std::make_shared<State::Slots>(capacity);
            for (size_t i = 0; i < current->size(); ++i) {
                std::lock_guard guard(current->slots[i].guard);
                current->slots[i].raw.store(nullptr, std::memory_order_seq_cst);
                if (current->slots[i].object)
                    dropped.push_back(std::move(current->slots[i].object));
            }
            s.retired.push_back(s.slotsOwner);
            s.slotsOwner = fresh;
            detail::g_storeSlots.store(fresh.get(), std::memory_order_release);
        }
        s.handles = std::move(handles);
        s.nextHandleIndex = capacity - 1;
        s.maxObjects = capacity;
        s.count = 0;
        // The handles recorded before name nothing now: the map starts empty too.
        droppedMap.swap(s.d1);
        s.d1.reserve(static_cast<size_t>(capacity));
        s.d1Version.fetch_add(1, std::memory_order_release);
    }
    KeepPinned(s, dropped);
    ReleaseUnpinned(s);
}

int32_t ObjectStore::Capacity() { return S().maxObjects.load(std::memory_order_relaxed); }
int32_t ObjectStore::Count() { return S().count.load(std::memory_order_relaxed); }

int32_t ObjectStore::Store(const Ref<Object>& obj)
{
    State& s = S();
    CountCall(s.debugStore);
    if (!obj) {
        platform::Debug::Log(u"mcodeheap Store null object !!, might be a problem");
        return 0;
    }
    int32_t handle = 0;
    {
        std::lock_guard lock(s.lock);
        if (s.nextHandleIndex >= 0) {
            handle = s.handles[static_cast<size_t>(s.nextHandleIndex)];
            --s.nextHandleIndex;
            State::Slots& slots = *detail::g_storeSlots.load(std::memory_order_relaxed);
            {
                auto& slot = slots.slots[static_cast<size_t>(handle)];
                std::lock_guard guard(slot.guard);
                slot.object = obj;
                slot.raw.store(obj.get(), std::memory_order_release);
            }
            // An equal key keeps its key object and takes the new handle.
            auto [it, inserted] = s.d1.try_emplace(obj, handle);
            if (!inserted)
                it->second = handle;
            s.d1Version.fetch_add(1, std::memory_order_release);
            s.count.fetch_add(1, std::memory_order_relaxed);
        }
    }
    if (handle == 0) {
        platform::Debug::LogError(u"no more objects available to store object=" + lang::text::WidenAscii(obj->GetType().FullName()));
        DebugHostHeapUsage();
    }
    return handle;
}

namespace {

inline Ref<Object> ReadSlot(ObjectStore::State&, int32_t handle) // the caller has made the store
{
    auto* slots = detail::g_storeSlots.load(std::memory_order_acquire);
    if (handle <= 0 || static_cast<size_t>(handle) >= slots->size())
        return nullptr;
    auto& slot = slots->slots[static_cast<size_t>(handle)];
    std::lock_guard guard(slot.guard);
    return slot.object;
}

} // namespace

Ref<Object> ObjectStore::GetObject(int32_t handle)
{
    return ReadSlot(S(), handle);
}

ObjectStore::PinResult ObjectStore::PinSlow(int32_t handle)
{
    State& s = S(); // made here on the store's first use, with its slot array
    (void)s;
    CountCall(detail::g_debugGet);
    PinResult pin{ nullptr, nullptr };
    auto* slots = detail::g_storeSlots.load(std::memory_order_acquire);
    if (handle > 0 && static_cast<size_t>(handle) < slots->size()) {
        auto& slot = slots->slots[static_cast<size_t>(handle)];
        HazardRecord* record = t_hazards ? t_hazards : TakeHazardRecord();
        std::atomic<Object*>* hazard = nullptr;
        for (auto& h : record->slots) {
            if (h.load(std::memory_order_relaxed) == nullptr) {
                hazard = &h;
                break;
            }
        }
        if (hazard) {
            if (Object* obj = TryPinSlot(slot, *hazard)) {
                pin = { obj, hazard };
            }
        } else {
            // Nested deeper than the hazard slots: an ordinary reference, held by this
            // thread, keeps it alive.
            Ref<Object> held;
            {
                std::lock_guard guard(slot.guard);
                held = slot.object;
            }
            if (held) {
                pin.object = held.get();
                t_held.push_back(std::move(held));
            }
        }
    }
    if (!pin.object)
        platform::Debug::Log(u"mcodeheap get null object !!, might be a problem");
    return pin;
}

void ObjectStore::LetGoHeld(Object* object) noexcept
{
    for (size_t i = t_held.size(); i-- > 0;) {
        if (t_held[i].get() == object) {
            Ref<Object> last = std::move(t_held[i]);
            t_held.erase(t_held.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

Ref<Object> ObjectStore::Get(int32_t handle)
{
    State& s = S();
    CountCall(detail::g_debugGet);
    Ref<Object> obj = ReadSlot(s, handle);
    if (!obj)
        platform::Debug::Log(u"mcodeheap get null object !!, might be a problem");
    return obj;
}

namespace {

// This thread's last few answers for objects that are keys of d1 themselves, with the version
// of d1 each was read at. While d1 keeps that version the object is still its key (d1 holds
// it, so its address names no other object) under the same handle: the encoder's two lookups
// of each value it writes (d1ContainsKey, then GetHandle) take the lock and hash only when d1
// has changed.
struct KeptAnswers {
    struct Answer {
        const Object* object = nullptr;
        uint64_t version = 0;
        int32_t handle = 0;
    };
    static constexpr size_t kCount = 4;
    Answer answers[kCount];
    size_t next = 0;

    int32_t Find(const Object* object, uint64_t version) const
    {
        for (const Answer& a : answers)
            if (a.object == object && a.version == version)
                return a.handle;
        return 0;
    }
    void Keep(const Object* object, uint64_t version, int32_t handle)
    {
        answers[next] = { object, version, handle };
        next = (next + 1) % kCount;
    }
};

thread_local KeptAnswers t_keptAnswers;

} // namespace

int32_t ObjectStore::TryGetRecordedHandle(const Ref<Object>& obj)
{
    if (!obj)
        return 0;
    State& s = S();
    KeptAnswers& kept = t_keptAnswers;
    if (const int32_t handle = kept.Find(obj.get(), s.d1Version.load(std::memory_order_acquire)))
        return handle;
    int32_t handle = 0;
    bool isKey = false;
    uint64_t version = 0;
    {
        std::lock_guard lock(s.lock);
        auto it = s.d1.find(obj);
        if (it != s.d1.end()) {
            handle = it->second;
            isKey = it->first.get() == obj.get();
        }
        version = s.d1Version.load(std::memory_order_relaxed);
    }
    if (isKey)
        kept.Keep(obj.get(), version, handle);
    return handle;
}

int32_t ObjectStore::GetHandle(const Ref<Object>& obj)
{
    CountCall(S().debugGetHandle);
    if (!obj)
        return 0;
    if (int32_t handle = TryGetRecordedHandle(obj))
        return handle;
    return Store(obj);
}

bool ObjectStore::d1ContainsKey(const Ref<Object>& obj)
{
    return TryGetRecordedHandle(obj) != 0;
}

Ref<Object> ObjectStore::Remove(int32_t handle)
{
    State& s = S();
    CountCall(s.debugRemove);
    if (handle == 0)
        return nullptr;
    Ref<Object> removed;
    Ref<Object> mapKey; // dropped after the locks, so no destructor runs under them
    {
        std::lock_guard lock(s.lock);
        State::Slots& slots = *detail::g_storeSlots.load(std::memory_order_relaxed);
        if (handle > 0 && static_cast<size_t>(handle) < slots.size()) {
            {
                auto& slot = slots.slots[static_cast<size_t>(handle)];
                std::lock_guard guard(slot.guard);
                slot.raw.store(nullptr, std::memory_order_seq_cst);
                removed = std::move(slot.object);
                slot.object = nullptr;
            }
            if (removed) {
                ++s.nextHandleIndex;
                s.handles[static_cast<size_t>(s.nextHandleIndex)] = handle;
                s.count.fetch_sub(1, std::memory_order_relaxed);
                // The entry goes even when it is an equal object's under another handle.
                if (auto it = s.d1.find(removed); it != s.d1.end()) {
                    mapKey = it->first;
                    s.d1.erase(it);
                    s.d1Version.fetch_add(1, std::memory_order_release);
                }
            }
        }
    }
    if (removed && IsPinned(removed.get())) {
        std::lock_guard lock(s.lock);
        s.pinnedAtRemoval.push_back(removed);
        s.pinnedAtRemovalCount.store(s.pinnedAtRemoval.size(), std::memory_order_relaxed);
    } else {
        ReleaseUnpinned(s);
    }
    if (!removed)
        platform::Debug::LogError(u"object Remove is null at=" + lang::text::WidenAscii(std::to_string(handle)) + u", problem");
    return removed;
}

void ObjectStore::DebugHostHeapUsage()
{
    S();
    State::Slots* slots = detail::g_storeSlots.load(std::memory_order_acquire);
    std::vector<std::pair<std::string, int32_t>> counts;
    int32_t total = 0;
    for (size_t i = 0; i < slots->size(); ++i) {
        Ref<Object> obj;
        {
            std::lock_guard guard(slots->slots[i].guard);
            obj = slots->slots[i].object;
        }
        if (!obj)
            continue;
        ++total;
        const std::string& name = obj->GetType().FullName();
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == name; });
        if (it == counts.end())
            counts.emplace_back(name, 1);
        else
            ++it->second;
    }
    std::string text = "DEBUG HEAP \n";
    for (const auto& [name, n] : counts)
        text += " type=" + name + " " + std::to_string(n) + "\n";
    text += " TOTAL=" + std::to_string(total) + "/" + std::to_string(slots->size()) + "\n" + "DEBUG HEAP END";
    platform::Debug::Log(lang::text::DecodeUtf8Lossy(text));
}

ObjectStore::Counters ObjectStore::DebugCounters()
{
    State& s = S();
    return { s.debugRemove.load(), s.debugGetHandle.load(), detail::g_debugGet.load(), s.debugStore.load() };
}

void ObjectStore::DebugUsage()
{
    State& s = S();
    std::string text = "START \n debug_Remove=" + std::to_string(s.debugRemove.exchange(0)) + "\n debug_GetHandle="
        + std::to_string(s.debugGetHandle.exchange(0)) + "\n debug_Get=" + std::to_string(detail::g_debugGet.exchange(0))
        + "\n debug_Store=" + std::to_string(s.debugStore.exchange(0)) + "\nEND";
    platform::Debug::Log(lang::text::WidenAscii(text));
}

void ObjectStore::DebugBindings()
{
    State& s = S();
    size_t size;
    {
        std::lock_guard lock(s.lock);
        size = s.d1.size();
    }
    platform::Debug::Log(lang::text::WidenAscii("DebugBindings\n d1 size =" + std::to_string(size) + "\n"));
}

} // namespace bindings
