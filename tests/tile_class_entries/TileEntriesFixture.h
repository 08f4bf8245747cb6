// Shared by the tile class entry tests: the binding runtime opened over the fake native core
// with the tile class entries provided and a clean engine; the two failure reports as the
// fixture's Reports() writes them; a way to hand the native core a host object.
#pragma once

#include "bindings/runtime/ObjectStore.h"
#include "bindings/tiles/TileClassEntries.h"
#include "platform/loop/Engine.h"
#include "tests/bindings/BindingTableFixture.h"

#include <string>
#include <vector>

namespace tile_entries_tests {

using lang::Ref;

constexpr const char* kNullReference = "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException";
constexpr const char* kInvalidCast = "_SetManagedException:System.InvalidCastException";
constexpr const char* kOutOfRange = "_SetManagedException:System.IndexOutOfRangeException";
constexpr const char* kArgumentOutOfRange = "_SetManagedException:System.ArgumentOutOfRangeException";

#define AT(name) reinterpret_cast<MorvaneFn_##name>(m_core->TableEntry(MORVANE_ENTRY_##name))

class TileEntriesTest : public bindings::tests::BindingTableFixture {
protected:
    void SetUp() override
    {
        platform::Engine::ResetForTests();
        bindings::ProvideTileClassEntries();
        BindingTableFixture::SetUp();
    }
    void TearDown() override
    {
        BindingTableFixture::TearDown();
        platform::Engine::ResetForTests();
    }
    // The handle of an object the host made, as a native core would have received it.
    static int32_t Hold(const Ref<lang::Object>& o) { return bindings::ObjectStore::GetHandle(o); }
    template <class T>
    static Ref<T> ObjectOf(int32_t handle)
    {
        return std::dynamic_pointer_cast<T>(bindings::ObjectStore::GetObject(handle));
    }
    // The reports since the last call, which starts the next case afresh.
    std::vector<std::string> TakeReports()
    {
        auto reports = Reports();
        Forget();
        return reports;
    }
};

} // namespace tile_entries_tests
