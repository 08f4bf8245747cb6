// Generated from tiny.tsv by GenerateBindings.py: edits are lost.
// BindingsChunk0: wrappers of 2 entries.
#include "bindings/runtime/EntryOperations.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/ProvidedEntries.h"

#include <type_traits>

namespace bindings::gen {

using E5 = Wrapper<&ops::StringLength>; // SystemStringPropertyGet_Length
// The signature has to be checked here, because the reinterpret_cast below accepts any function
// type. Convertible, not identical, also admits a noexcept Call.
static_assert(std::is_convertible_v<decltype(&E5::Call), int32_t (*)(int32_t)>, "entry 5 (SystemStringPropertyGet_Length): the operation does not match the signature i32(obj thisHandle)");
EntryFunction Entry5() { return reinterpret_cast<EntryFunction>(&E5::Call); }
using E6 = Wrapper<&ops::Vector3Normalize>; // EngineVector3MethodNormalize
// The instance crosses as a pointer to the platform struct; BindingsPart0 checks that its layout
// equals that of MorvaneVector3.
static_assert(std::is_convertible_v<decltype(&E6::Call), void (*)(::platform::Vector3*)>, "entry 6 (EngineVector3MethodNormalize): the operation does not match the signature void(ref:full:Vector3 thisPtr)");
EntryFunction Entry6() { return reinterpret_cast<EntryFunction>(&E6::Call); }

} // namespace bindings::gen
