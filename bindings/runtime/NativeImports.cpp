/*
 * Forwards the binding layer's calls to the native core with their arguments unchanged. Nothing is
 * caught here, so a loader exception reaches the caller; ReportFailure relies on this for its
 * fallback.
 */
#include "bindings/runtime/NativeImports.h"

#include "platform/native/BindingEntryPoints.h"

namespace bindings {

void NativeImports::Init(void* memory, int32_t memorySize, uint8_t initMode)
{
    platform::BindingEntryPoints::Init(memory, memorySize, initMode);
}

void NativeImports::SetManagedException(int32_t exceptionHandle)
{
    platform::BindingEntryPoints::_SetManagedException(exceptionHandle);
}

void NativeImports::SetManagedExceptionSystemNullReferenceException(int32_t exceptionHandle)
{
    platform::BindingEntryPoints::_SetManagedExceptionSystemNullReferenceException(exceptionHandle);
}

} // namespace bindings
