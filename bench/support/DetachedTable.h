// The binding table written as Open writes it, into a vector of the benchmark's own, without a
// native core to hand it to: the stores are sized and the parts and two core callbacks written.
#pragma once

#include "bindings/runtime/BindingParts.h"
#include "bindings/runtime/Bindings.h"
#include "bindings/runtime/ObjectStore.h"
#include "bindings/runtime/StructStoreRegistry.h"

#include <cstring>
#include <vector>

namespace benchsupport {

inline std::vector<uint8_t> WriteDetachedTable()
{
    using namespace bindings;
    ObjectStore::Init(kObjectCapacity);
    StructStoreRegistry::InitAll(kStructCapacity);
    std::vector<uint8_t> t(kTableBytes);
    int32_t offset = 40;
    for (auto initCalls : { BindingsPart0::InitCalls, BindingsPart1::InitCalls, BindingsPart2::InitCalls, BindingsPart3::InitCalls,
                            BindingsPart4::InitCalls, BindingsPart5::InitCalls, BindingsPart6::InitCalls, BindingsPart7::InitCalls,
                            BindingsPart8::InitCalls, BindingsPart9::InitCalls, BindingsPart10::InitCalls, BindingsPart11::InitCalls,
                            BindingsPart12::InitCalls, BindingsPart13::InitCalls, BindingsPart14::InitCalls })
        offset = initCalls(t.data(), offset);
    void* callbacks[] = { reinterpret_cast<void*>(&Bindings::ReleaseObject), reinterpret_cast<void*>(&Bindings::StringNew) };
    std::memcpy(t.data(), callbacks, sizeof callbacks);
    return t;
}

} // namespace benchsupport
