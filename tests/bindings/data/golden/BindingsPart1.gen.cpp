// Generated from tiny.tsv by GenerateBindings.py: edits are lost.
// BindingsPart1: entries 8 to 9.
#include "bindings/runtime/BindingParts.h"
#include "bindings/runtime/EntryOperations.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/ProvidedEntries.h"

#include <cstddef>
#include <cstring>
#include <iterator>
#include <type_traits>

namespace bindings {
namespace {

using E8 = NewWrapper<&ops::NewException>; // SystemExceptionConstructorSystemSystem_String
static_assert(std::is_convertible_v<decltype(&E8::Call), int32_t (*)(int32_t)>, "entry 8 (SystemExceptionConstructorSystemSystem_String): the operation does not match the signature obj(obj messageHandle)");
using E9 = NewWrapper<&ops::Box<char16_t>>; // BoxSystem_Char
static_assert(std::is_convertible_v<decltype(&E9::Call), int32_t (*)(uint8_t)>, "entry 9 (BoxSystem_Char): the operation does not match the signature obj(char val)");

using Address = EntryFunction;
const Address kEntries[] = {
    reinterpret_cast<Address>(&E8::Call),
    reinterpret_cast<Address>(&E9::Call),
};
static_assert(std::size(kEntries) == 2);

} // namespace

int32_t BindingsPart1::FirstEntry() { return 8; }
int32_t BindingsPart1::EntryCount() { return 2; }
void* BindingsPart1::EntryAddress(int32_t indexInPart) { return reinterpret_cast<void*>(kEntries[indexInPart]); }

int32_t BindingsPart1::InitCalls(uint8_t* memory, int32_t curMemory)
{
    for (int32_t i = 0; i < 2; ++i) {
        // A module above the runtime may provide the slot's operation.
        Address address = ProvidedEntry(8 + i);
        if (!address)
            address = kEntries[i];
        std::memcpy(memory + curMemory, &address, 8);
        curMemory += 8;
    }
    return curMemory;
}

} // namespace bindings
