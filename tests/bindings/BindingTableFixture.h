// A test fixture that opens the binding runtime over the fake native core and reaches the
// binding table's entries the way a native core does: by index, through the block that the
// fake core received in Init, with the C function types of the generated header.
#pragma once

#include "bindings/runtime/Bindings.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/ObjectStore.h"
#include "lang/Cast.h"
#include "lang/String.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "tests/fakecore/FakeCoreClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace bindings::tests {

// The table entry of that wrapper name, typed by the generated header.
#define ENTRY(name) reinterpret_cast<MorvaneFn_##name>(m_core->TableEntry(MORVANE_ENTRY_##name))

class BindingTableFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_core.emplace();
        bindings::Bindings::Open(bindings::kDefaultBlockSize);
        m_firstRecord = m_core->CallCount(); // the records of the test start after Init
    }
    void TearDown() override
    {
        bindings::Bindings::Close();
        m_core.reset();
    }

    // A string handle made through the table.
    int32_t NewString(const char* utf8) { return ENTRY(StringNew)(utf8); }
    std::u16string TextOf(int32_t handle)
    {
        auto s = lang::TryCast<lang::String>(ObjectStore::GetObject(handle));
        return s ? s->Units() : u"<not a string>";
    }

    // The exception reports the native core received, as "entry:typename".
    std::vector<std::string> Reports()
    {
        std::vector<std::string> reports;
        for (int32_t i = m_firstRecord; i < m_core->CallCount(); ++i) {
            std::string name = m_core->CallName(i);
            if (name.rfind("_SetManagedException", 0) != 0)
                continue;
            auto exception = lang::TryCast<lang::Exception>(ObjectStore::GetObject(static_cast<int32_t>(m_core->CallInt(i, 0))));
            reports.push_back(name + ":" + (exception ? exception->GetType().FullName() : "<no exception>"));
        }
        return reports;
    }

    // An event message the native core received (MessageReceiveFromComponent): the name and the
    // values in UTF-8 ("<null>" when absent), with the lengths passed beside them.
    struct EventMessage {
        std::string name;
        int64_t nameLength;
        std::string values;
        int64_t valuesLength;
    };
    // The event messages received since the test began (or the last Forget()).
    std::vector<EventMessage> EventMessages() const
    {
        std::vector<EventMessage> out;
        for (int32_t i = m_firstRecord; i < m_core->CallCount(); ++i) {
            if (m_core->CallName(i) != "MessageReceiveFromComponent")
                continue;
            auto text = [&](int32_t k) {
                auto bytes = m_core->CallBytes(i, k);
                return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<null>");
            };
            out.push_back({ text(0), m_core->CallInt(i, 0), text(1), m_core->CallInt(i, 1) });
        }
        return out;
    }
    void Forget() { m_firstRecord = m_core->CallCount(); }

    std::optional<fakecore::FakeCoreClient> m_core;
    int32_t m_firstRecord = 0;
};

} // namespace bindings::tests
