// The five core callbacks of the binding table.
#include "bindings/runtime/Bindings.h"

#include "bindings/runtime/FailurePath.h"
#include "bindings/runtime/ObjectStore.h"
#include "lang/Array.h"
#include "lang/String.h"

#include <cstring>

namespace bindings {

using lang::Object;
using lang::Ref;

// Handle 0 is skipped here, so it does not reach Remove's call counter. The reference Remove
// returns is dropped inside the guard.
void Bindings::ReleaseObject(int32_t handle) noexcept
{
    Guarded<void>([&] {
        if (handle != 0)
            ObjectStore::Remove(handle);
    });
}

// A null text goes through Store, which logs it and answers 0. Any other text takes a new handle,
// even when an equal string is already stored.
int32_t Bindings::StringNew(const char* text) noexcept
{
    return Guarded<int32_t>([&] {
        if (!text)
            return ObjectStore::Store(nullptr);
        // Bytes that are not valid UTF-8 make the whole text empty.
        return ObjectStore::Store(lang::String::FromUtf8Strict(std::string_view(text, std::strlen(text))));
    });
}

void Bindings::SetException(int32_t handle) noexcept
{
    Guarded<void>([&] { SetUnhandledCppException(lang::TryCast<lang::Exception>(ObjectStore::Get(handle))); });
}

int32_t Bindings::ArrayGetLength(int32_t handle) noexcept
{
    // A failure also returns 0, so the result alone does not tell it from an empty array.
    return Guarded<int32_t>([&] { return lang::deref(lang::cast<lang::Array>(ObjectStore::Get(handle))).Length(); });
}

int32_t Bindings::EnumerableGetEnumerator(int32_t handle) noexcept
{
    return Guarded<int32_t>([&] {
        Object& obj = lang::deref(ObjectStore::Get(handle));
        auto* enumerable = dynamic_cast<lang::IEnumerable*>(&obj);
        if (!enumerable)
            lang::Throw<lang::InvalidCastException>();
        // Store takes a new slot for each enumerator, and the slot stays occupied until its handle
        // is removed.
        return ObjectStore::Store(enumerable->GetEnumerator());
    });
}

} // namespace bindings
