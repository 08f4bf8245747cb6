// Generated from tiny.tsv by GenerateBindings.py: edits are lost.
// BindingsChunk1: wrappers of 2 entries.
#include "bindings/runtime/EntryOperations.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/ProvidedEntries.h"

#include <type_traits>

namespace bindings::gen {

using E8 = NewWrapper<&ops::NewException>; // SystemExceptionConstructorSystemSystem_String
// NewWrapper is used where the signature returns an obj; the new object crosses as an int32_t
// handle.
static_assert(std::is_convertible_v<decltype(&E8::Call), int32_t (*)(int32_t)>, "entry 8 (SystemExceptionConstructorSystemSystem_String): the operation does not match the signature obj(obj messageHandle)");
EntryFunction Entry8() { return reinterpret_cast<EntryFunction>(&E8::Call); }
using E9 = NewWrapper<&ops::Box<char16_t>>; // BoxSystem_Char
// The operation boxes a char16_t, but the table's char is one byte, so the entry must take uint8_t
// and widen it.
static_assert(std::is_convertible_v<decltype(&E9::Call), int32_t (*)(uint8_t)>, "entry 9 (BoxSystem_Char): the operation does not match the signature obj(char val)");
EntryFunction Entry9() { return reinterpret_cast<EntryFunction>(&E9::Call); }

} // namespace bindings::gen
