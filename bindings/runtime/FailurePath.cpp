/*
 * Turns each failure into an exception object and passes it to one report, which logs it, stores
 * it and gives its handle to the native core. The log comes first, so the failure is written down
 * even if storing or the native call then throws.
 */
#include "bindings/runtime/FailurePath.h"

#include "bindings/runtime/NativeImports.h"
#include "bindings/runtime/ObjectStore.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"

#include <cstdio>
#include <string>

namespace bindings {

void ReportFailure(lang::Ref<lang::Exception> exception) noexcept
{
    try {
        // Thrown only to reach the catch below, since without an object there is nothing to store.
        if (!exception)
            throw std::bad_alloc();
        platform::Debug::LogException(exception);
        int32_t handle = ObjectStore::Store(exception);
        if (dynamic_cast<const lang::NullReferenceException*>(exception.get()))
            NativeImports::SetManagedExceptionSystemNullReferenceException(handle);
        else
            NativeImports::SetManagedException(handle);
    } catch (...) {
        // The report itself failed (no native core, no memory): say so, never unwind further.
        try {
            platform::Debug::LogError(u"binding failure could not be reported to the native core: "
                                      + lang::CurrentExceptionObject()->ToString());
        } catch (...) {
            // The last resort builds no string, so it still works when memory has run out.
            platform::LogBuffer::Flush();
            std::fputs("binding failure could not be reported to the native core\n", stderr);
        }
    }
}

void ReportFailure(std::exception_ptr caught) noexcept
{
    lang::Ref<lang::Exception> exception;
    try {
        // If the conversion throws, the exception stays null and the report takes its fallback.
        exception = lang::ToExceptionObject(caught);
    } catch (...) {
    }
    ReportFailure(std::move(exception));
}

void ReportNotProvided(int32_t index) noexcept
{
    // Building the message can throw, and Guarded then reports that failure instead.
    Guarded<void>([&] {
        ReportFailure(lang::MakeRef<lang::NotImplementedException>(u"binding entry " + lang::text::WidenAscii(std::to_string(index))
                                                                   + u" is not provided by this host"));
    });
}

} // namespace bindings
