/* The binding table's generated header, as a native core written in C includes it: it must
 * compile as C and agree with the table's layout. (Added beside the fake core; the recording
 * code itself does not use it.) */
#include "bindings/runtime/MorvaneBindingTable.gen.h"

_Static_assert(MORVANE_BINDING_ENTRY_COUNT == 10027, "10,027 entries");
_Static_assert(MORVANE_BINDING_TABLE_BYTES == 80220, "the table ends at byte 80,220");
_Static_assert(MORVANE_BINDING_ENTRY_OFFSET(5) == 44 && MORVANE_BINDING_ENTRY_OFFSET(1720) == 13764, "entry offsets");
_Static_assert(MORVANE_ENTRY_SystemExceptionConstructorSystemSystem_String == 918, "the exception constructor");
_Static_assert(sizeof(MorvaneVector3) == 12 && sizeof(MorvaneQuaternion) == 16, "full-struct layouts");
