// Generated from tiny.tsv by GenerateBindings.py: edits are lost.
// BindingsPart1: entries 8 to 9. The wrappers of real operations are
// instantiated in the BindingsChunk files, so that they compile in parallel.
#include "bindings/runtime/BindingParts.h"
#include "bindings/runtime/FailurePath.h"
#include "bindings/runtime/FullStructs.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/ProvidedEntries.h"

#include <cstddef>
#include <cstring>
#include <iterator>

namespace bindings {

namespace gen {
EntryFunction Entry8(); // SystemExceptionConstructorSystemSystem_String
EntryFunction Entry9(); // BoxSystem_Char
} // namespace gen

namespace {


using Getter = EntryFunction (*)();
constexpr Getter kEntries[] = {
    &gen::Entry8,
    &gen::Entry9,
};
static_assert(std::size(kEntries) == 2);

} // namespace

int32_t BindingsPart1::FirstEntry() { return 8; }
int32_t BindingsPart1::EntryCount() { return 2; }
void* BindingsPart1::EntryAddress(int32_t indexInPart) { return reinterpret_cast<void*>(kEntries[indexInPart]()); }

int32_t BindingsPart1::InitCalls(uint8_t* memory, int32_t curMemory)
{
    for (int32_t i = 0; i < 2; ++i) {
        // A module above the runtime may provide the slot's operation.
        EntryFunction address = ProvidedEntry(8 + i);
        if (!address)
            address = kEntries[i]();
        std::memcpy(memory + curMemory, &address, 8);
        curMemory += 8;
    }
    return curMemory;
}

} // namespace bindings
