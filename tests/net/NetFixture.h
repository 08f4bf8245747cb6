// Shared by the networking tests: the binding runtime opened over the fake native core with
// the networking entries provided, the assemblies that HostEvents2 reaches by name, a clean
// stand-in multiplayer layer and low-level networking, entries called by index with the C
// function type given, and readers of the event messages and reports the fake core received.
#pragma once

#include "bindings/host/NetEntries.h"
#include "bindings/runtime/Registration.h"
#include "host/HostAssembly.h"
#include "host/LoadFromAssembly.h"
#include "host/NativeScriptBindingsObjectStore.h"
#include "host/net/HostNetTransport.h"
#include "host/net/NetSyncExtension.h"
#include "host/net/UdpNetExtension.h"
#include "platform/loop/Engine.h"
#include "platform/net/HostNet.h"
#include "tests/bindings/BindingTableFixture.h"

#include <cstdio>
#include <string>
#include <vector>

namespace net_tests {

class NetTest : public bindings::tests::BindingTableFixture {
protected:
    void SetUp() override
    {
        platform::Engine::ResetForTests();
        platform::hostnet::ResetHostNetForTests();
        platform::lowlevel::LowLevelNetwork::ResetForTests();
        host::EventListenerProxy::ResetForTests();
        host::INetEventListenerProxy::handlerSceneObject = nullptr;
        host::HostNetTransport::ResetForTests();
        host::LoadFromAssembly::ResetCacheForTests();
        host::NativeScriptBindingsObjectStore::ResetForTests();
        bindings::RegisterAssembly();
        host::HostAssembly::Register();
        bindings::ProvideNetEntries();
        BindingTableFixture::SetUp();
    }
    void TearDown() override
    {
        BindingTableFixture::TearDown();
        platform::hostnet::ResetHostNetForTests();
        platform::lowlevel::LowLevelNetwork::ResetForTests();
        host::EventListenerProxy::ResetForTests();
        host::INetEventListenerProxy::handlerSceneObject = nullptr;
        platform::Engine::ResetForTests();
    }

public:
    // Table cases reach these.
    using BindingTableFixture::NewString;
    using BindingTableFixture::Reports;
    using BindingTableFixture::TextOf;

    // An entry by index, as the C function type F.
    template <class F>
    F At(int32_t index) const { return reinterpret_cast<F>(m_core->TableEntry(index)); }

    // The event messages received since the test began (or the last Forget()), as
    // "name|values" in UTF-8.
    std::vector<std::string> Messages()
    {
        std::vector<std::string> out;
        for (const EventMessage& m : EventMessages())
            out.push_back(m.name + "|" + m.values);
        return out;
    }
    using BindingTableFixture::Forget;

    static int32_t Hold(const lang::Ref<lang::Object>& object) { return bindings::ObjectStore::GetHandle(object); }
    template <class T>
    static lang::Ref<T> Held(int32_t handle) { return lang::TryCast<T>(bindings::ObjectStore::GetObject(handle)); }

    static std::string Hex(std::span<const uint8_t> bytes)
    {
        std::string out;
        char cell[4];
        for (uint8_t b : bytes) {
            std::snprintf(cell, sizeof cell, "%02X ", b);
            out += cell;
        }
        if (!out.empty())
            out.pop_back();
        return out;
    }

    // What python3 prints for a script (the oracle of the byte formats).
    static std::string Python(const std::string& script)
    {
        std::string command = "python3 -c '" + script + "'";
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
                out.append(buffer, n);
            pclose(pipe);
        }
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    }
};

} // namespace net_tests
