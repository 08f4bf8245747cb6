#include "host/HostEvents2.h"

#include "host/HostAssembly.h"
#include "host/LoadFromAssembly.h"
#include "lang/Cast.h"

namespace host {

void HostEvents2::SendToCpp(const lang::Ref<lang::String>& name, const lang::Ref<lang::Object>& sender,
                            const lang::Ref<lang::Array>& values)
{
    LoadFromAssembly::InvokeStaticMethod(HostAssembly::kName, "Morvane.HostEvents", "SendToCpp",
                                         lang::ObjectArgs { name, sender, values });
}

lang::Ref<lang::RefArray> HostEvents2::Values(std::initializer_list<lang::Ref<lang::Object>> values)
{
    return Values(std::span<const lang::Ref<lang::Object>>(values.begin(), values.size()));
}

lang::Ref<lang::RefArray> HostEvents2::Values(std::span<const lang::Ref<lang::Object>> values)
{
    auto array = lang::RefArray::Make(lang::Object::StaticType(), static_cast<int32_t>(values.size()));
    int64_t i = 0;
    for (const lang::Ref<lang::Object>& value : values)
        array->Set(i++, value);
    return array;
}

HostEvents2::EventSender::EventSender(std::u16string_view name, int32_t valueCount)
    : m_call(HostAssembly::kName, "Morvane.HostEvents", "SendToCpp"),
      m_values(lang::RefArray::Make(lang::Object::StaticType(), valueCount)),
      m_args { lang::String::FromUtf16(std::u16string(name)), nullptr, m_values }
{
}

void HostEvents2::EventSender::Send(const lang::Ref<lang::Object>& sender, std::span<lang::Ref<lang::Object>> values)
{
    if (m_busy || static_cast<int64_t>(values.size()) != m_values->Length()) {
        SendToCpp(lang::cast<lang::String>(m_args[0]), sender, Values(values));
        return;
    }
    // The kept array's element type is Object: its items are written in place.
    const std::span<lang::Ref<lang::Object>> items = m_values->ItemsOfObjects();
    struct Empty {
        EventSender& self;
        std::span<lang::Ref<lang::Object>> items;
        ~Empty()
        {
            self.m_args[1] = nullptr;
            for (lang::Ref<lang::Object>& item : items)
                item = nullptr;
            self.m_busy = false;
        }
    } empty { *this, items };
    m_busy = true;
    m_args[1] = sender;
    for (size_t i = 0; i < values.size(); ++i)
        items[i] = std::move(values[i]);
    m_call.Invoke(m_args);
}

} // namespace host
