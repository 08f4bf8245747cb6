#include "host/HostEvents2.h"

#include "host/HostAssembly.h"
#include "host/LoadFromAssembly.h"

namespace host {

void HostEvents2::SendToCpp(const lang::Ref<lang::String>& name, const lang::Ref<lang::Object>& sender,
                            const lang::Ref<lang::Array>& values)
{
    LoadFromAssembly::InvokeStaticMethod(HostAssembly::kName, "Morvane.HostEvents", "SendToCpp",
                                         lang::ObjectArgs { name, sender, values });
}

lang::Ref<lang::RefArray> HostEvents2::Values(std::initializer_list<lang::Ref<lang::Object>> values)
{
    auto array = lang::RefArray::Make(lang::Object::StaticType(), static_cast<int32_t>(values.size()));
    int64_t i = 0;
    for (const lang::Ref<lang::Object>& value : values)
        array->Set(i++, value);
    return array;
}

} // namespace host
