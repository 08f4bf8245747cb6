/*
 * Expands the list in StructStoreTypes.h into a table that pairs each type's descriptor with its
 * store's init and store functions, in list order. InitAll and Types walk that table, while
 * StoreBoxed looks up a hash map built from it and keyed by descriptor address. Both are built on
 * first use and only read afterwards.
 */
#include "bindings/runtime/StructStoreRegistry.h"

#include "bindings/runtime/StructStore.h"
#include "bindings/runtime/StructStoreTypes.h"
#include "lang/Box.h"

#include <iterator>
#include <unordered_map>

namespace bindings {

namespace {

using StoreFn = int32_t (*)(const lang::Object&);

// The cast is unchecked, so boxed must really be a Box of T. StoreBoxed ensures this by picking
// the function through the box's own ValueType().
template <class T>
int32_t StoreOne(const lang::Object& boxed)
{
    return StructStore<T>::Store(static_cast<const lang::Box<T>&>(boxed).Value());
}

struct Entry {
    const lang::TypeInfo* type;
    void (*init)(int32_t);
    StoreFn store;
};

const std::vector<Entry>& Entries()
{
#define MORVANE_STRUCT_ENTRY(item, T) Entry{ &T::StaticType(), &StructStore<T>::Init, &StoreOne<T> },
    static const std::vector<Entry> entries{ MORVANE_STRUCT_STORE_TYPES(MORVANE_STRUCT_ENTRY) };
#undef MORVANE_STRUCT_ENTRY
    return entries;
}

const std::unordered_map<const lang::TypeInfo*, StoreFn>& ByType()
{
    // C++ initialises a local static once even when several threads arrive together, so the
    // lookups need no lock.
    static const auto map = [] {
        std::unordered_map<const lang::TypeInfo*, StoreFn> m;
        for (const Entry& e : Entries())
            m.emplace(e.type, e.store);
        return m;
    }();
    return map;
}

} // namespace

// The list holds the 96 types, numbered 1 to 96 in order.
constexpr int32_t kItems[] = {
#define MORVANE_ITEM(item, T) item,
    MORVANE_STRUCT_STORE_TYPES(MORVANE_ITEM)
#undef MORVANE_ITEM
};
static_assert(std::size(kItems) == 96);
// Evaluated by the compiler: a list that began 1, 3 would stop the build at i = 1, since 3 is not
// 2.
static_assert([] {
    for (int32_t i = 0; i < 96; ++i)
        if (kItems[i] != i + 1)
            return false;
    return true;
}());

void StructStoreRegistry::InitAll(int32_t maxStructs)
{
    for (const Entry& e : Entries())
        e.init(maxStructs);
}

int32_t StructStoreRegistry::StoreBoxed(const lang::Ref<lang::Object>& boxedValue)
{
    const lang::Object& boxed = lang::deref(boxedValue);
    auto* box = dynamic_cast<const lang::BoxBase*>(&boxed);
    // An object that is no box gets the end iterator, and so the same exception as a box of an
    // unlisted type.
    auto it = box ? ByType().find(&box->ValueType()) : ByType().end();
    if (it == ByType().end())
        lang::Throw<lang::ArgumentException>(u"StoreStruct: " + lang::text::WidenAscii(boxed.GetType().FullName())
                                             + u" is not a struct-store type");
    return it->second(boxed);
}

std::vector<const lang::TypeInfo*> StructStoreRegistry::Types()
{
    std::vector<const lang::TypeInfo*> types;
    for (const Entry& e : Entries())
        types.push_back(e.type);
    return types;
}

} // namespace bindings
