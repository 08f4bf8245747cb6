/* A native core for benchmarks, loaded by the host's own loader under the core's file name:
 * it takes the binding layer's exception reports (keeping the last handle) and runs the
 * native side of the boundary figures as C loops, the way a native core calls: the entry's
 * address read from the binding table on every call. Beside them, the baseline a native core
 * would have without the host: a call through a fixed-index table of C function pointers. */
#include "bindings/runtime/MorvaneBindingTable.gen.h"

#include <stdint.h>

#define BENCHCORE_API __attribute__((visibility("default")))

static volatile int32_t g_lastException;
static volatile int32_t g_reports;

BENCHCORE_API void Init(void* memory, int32_t size, uint8_t mode)
{
    (void)memory;
    (void)size;
    (void)mode;
}

BENCHCORE_API void _SetManagedException(int32_t handle)
{
    g_lastException = handle;
    g_reports = g_reports + 1;
}

BENCHCORE_API void _SetManagedExceptionSystemNullReferenceException(int32_t handle)
{
    g_lastException = handle;
    g_reports = g_reports + 1;
}

BENCHCORE_API int32_t BenchCore_LastException(void) { return g_lastException; }
BENCHCORE_API int32_t BenchCore_Reports(void) { return g_reports; }

/* The host's property get, called n times with the address read from the table each time. */
BENCHCORE_API int64_t BenchCore_StringLengthThroughTable(const void* table, int32_t handle, int64_t n)
{
    int64_t sum = 0;
    for (int64_t i = 0; i < n; ++i) {
        MorvaneFn_SystemStringPropertyGet_Length length =
            (MorvaneFn_SystemStringPropertyGet_Length)MorvaneBindingEntry(table, MORVANE_ENTRY_SystemStringPropertyGet_Length);
        sum += length(handle);
    }
    return sum;
}

/* The baseline: a C object's property read through a fixed-index table of C function pointers,
 * not inlined (the table is writable, so its slot is read again for every call). */
typedef struct CText {
    int32_t length;
} CText;

static CText g_texts[16] = { [1] = { 13 } };

static int32_t CTextLength(int32_t handle) { return g_texts[handle & 15].length; }
static int32_t CTextZero(int32_t handle) { return handle & 0; }

typedef int32_t (*CPropertyGet)(int32_t handle);
CPropertyGet g_functionTable[4] = { CTextZero, CTextLength, CTextZero, CTextZero };

BENCHCORE_API int64_t BenchCore_LengthThroughFunctionTable(int32_t handle, int64_t n)
{
    int64_t sum = 0;
    for (int64_t i = 0; i < n; ++i)
        sum += g_functionTable[1](handle);
    return sum;
}
