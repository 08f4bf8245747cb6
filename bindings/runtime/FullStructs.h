// The nine full structs: small fixed-layout value types that cross the binding table by
// pointer as arguments and by value as results, never through a store. Their C layouts are
// declared in the generated native-core header; the generated parts check that they agree.
// The math-function type has no value worth carrying: it is declared here for its kind only.
#pragma once

#include "bindings/runtime/StructKinds.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/values/ArticulationDrive.h"
#include "platform/values/FrustumPlanes.h"
#include "platform/values/LightBakingOutput.h"
#include "platform/values/RangeInt.h"

#define MORVANE_FULL_STRUCT_TYPES(X)          \
    X(platform::Vector3)                      \
    X(platform::Quaternion)                   \
    X(platform::Vector4)                      \
    X(platform::Color)                        \
    X(platform::FrustumPlanes)                \
    X(platform::LightBakingOutput)            \
    X(platform::ArticulationDrive)            \
    X(platform::RangeInt)

namespace bindings {

#define MORVANE_MARK_FULL_STRUCT(T) \
    template <>                     \
    struct IsFullStructType<T> : std::true_type {};
MORVANE_FULL_STRUCT_TYPES(MORVANE_MARK_FULL_STRUCT)
#undef MORVANE_MARK_FULL_STRUCT

} // namespace bindings
