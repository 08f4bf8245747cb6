// Shared by the event tests: the binding runtime opened over the fake native core with the
// event entries provided, the two assemblies that calls by name reach (the binding runtime's
// object store and the host's HostEvents), a clean engine, and readers of the event messages
// the fake core received as "name,name length,values,values length" in UTF-8.
#pragma once

#include "bindings/host/EventEntries.h"
#include "bindings/runtime/Registration.h"
#include "host/HostAssembly.h"
#include "host/LoadFromAssembly.h"
#include "host/NativeScriptBindingsObjectStore.h"
#include "host/InternalExtensions.h"
#include "platform/loop/Engine.h"
#include "platform/physics/Physics.h"
#include "tests/bindings/BindingTableFixture.h"

#include <string>
#include <vector>

namespace events_tests {

class EventsTest : public bindings::tests::BindingTableFixture {
protected:
    void SetUp() override
    {
        platform::Engine::ResetForTests();
        platform::LayerNames::ResetForTests();
        host::InternalExtensions::ResetForTests();
        host::LoadFromAssembly::ResetCacheForTests();
        host::NativeScriptBindingsObjectStore::ResetForTests();
        bindings::RegisterAssembly();
        host::HostAssembly::Register();
        bindings::ProvideEventEntries();
        BindingTableFixture::SetUp();
    }
    void TearDown() override
    {
        BindingTableFixture::TearDown();
        platform::Engine::ResetForTests();
    }

    // The event messages received since the test began (or the last Forget()).
    std::vector<std::string> Messages()
    {
        std::vector<std::string> out;
        for (const EventMessage& m : EventMessages())
            out.push_back(m.name + "," + std::to_string(m.nameLength) + "," + m.values + "," + std::to_string(m.valuesLength));
        return out;
    }

    // The handle the object store holds for an object, as text ("0" when it holds none).
    static std::string HandleOf(const lang::Ref<lang::Object>& object)
    {
        return std::to_string(bindings::ObjectStore::TryGetRecordedHandle(object));
    }

    // A handle for an object, as the native core would hold it.
    static int32_t Hold(const lang::Ref<lang::Object>& object) { return bindings::ObjectStore::GetHandle(object); }

    static void Step() { platform::Engine::Step(1.0f / 60.0f); }
};

} // namespace events_tests
