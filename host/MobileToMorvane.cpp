#include "host/MobileToMorvane.h"

#include "host/Truncate.h"
#include "lang/TypeInfo.h"
#include "platform/app/Screen.h"
#include "platform/render/SystemInfo.h"

namespace host {

const lang::TypeInfo& MobileToMorvane::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "MobileToMorvane",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

lang::Ref<lang::String> MobileToMorvane::GetDeviceUniqueIdentifier()
{
    return lang::String::FromUtf16(platform::SystemInfo::deviceUniqueIdentifier());
}

int32_t MobileToMorvane::GetDpi() { return TruncateToInt32(platform::Screen::dpi()); }

int32_t MobileToMorvane::GetRotation() { return static_cast<int32_t>(platform::Screen::orientation()); }

lang::Ref<lang::String> MobileToMorvane::GetDeviceModel() { return lang::String::FromUtf16(platform::SystemInfo::deviceModel()); }

} // namespace host
