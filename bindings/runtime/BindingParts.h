// The fifteen generated parts of the binding table. Each writes the addresses of its own
// wrappers, 8 bytes each, in its declaration order, starting at `curMemory`, and returns the
// offset after its last entry; part 0 first writes the object capacity (4 bytes).
// Main thread only (called by OpenPlugin).
#pragma once

#include <cstdint>

namespace bindings {

#define MORVANE_DECLARE_BINDINGS_PART(N)                                  \
    class BindingsPart##N {                                               \
    public:                                                               \
        BindingsPart##N() = default;                                      \
        static int32_t InitCalls(uint8_t* memory, int32_t curMemory);     \
        static int32_t FirstEntry();                                      \
        static int32_t EntryCount();                                      \
        static void* EntryAddress(int32_t indexInPart);                   \
    };
MORVANE_DECLARE_BINDINGS_PART(0)
MORVANE_DECLARE_BINDINGS_PART(1)
MORVANE_DECLARE_BINDINGS_PART(2)
MORVANE_DECLARE_BINDINGS_PART(3)
MORVANE_DECLARE_BINDINGS_PART(4)
MORVANE_DECLARE_BINDINGS_PART(5)
MORVANE_DECLARE_BINDINGS_PART(6)
MORVANE_DECLARE_BINDINGS_PART(7)
MORVANE_DECLARE_BINDINGS_PART(8)
MORVANE_DECLARE_BINDINGS_PART(9)
MORVANE_DECLARE_BINDINGS_PART(10)
MORVANE_DECLARE_BINDINGS_PART(11)
MORVANE_DECLARE_BINDINGS_PART(12)
MORVANE_DECLARE_BINDINGS_PART(13)
MORVANE_DECLARE_BINDINGS_PART(14)
#undef MORVANE_DECLARE_BINDINGS_PART

} // namespace bindings
