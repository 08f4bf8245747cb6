#include "bindings/runtime/FailurePath.h"

#include "bindings/runtime/NativeImports.h"
#include "bindings/runtime/ObjectStore.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"

#include <cstdio>
#include <string>

namespace bindings {

void ReportFailure(std::exception_ptr caught) noexcept
{
    try {
        lang::Ref<lang::Exception> exception = lang::ToExceptionObject(caught);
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
            std::fputs("binding failure could not be reported to the native core\n", stderr);
        }
    }
}

void ReportNotProvided(int32_t index) noexcept
{
    Guarded<void>([&] {
        lang::Throw<lang::NotImplementedException>(u"binding entry " + lang::text::WidenAscii(std::to_string(index))
                                                   + u" is not provided by this host");
    });
}

} // namespace bindings
