/*
 * Keeps one device culture name for the process and an optional culture per thread, which
 * CurrentCulture prefers when it is set.
 */
#include "platform/culture/CultureInfo.h"

#include "lang/TypeInfo.h"

namespace platform {

namespace {

// Returned by reference because the setters assign through it; there is no lock.
std::u16string& DeviceCultureName()
{
    static std::u16string name = u"en-US";
    return name;
}

thread_local lang::Ref<CultureInfo> t_current;

} // namespace

const lang::TypeInfo& CultureInfo::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "System.Globalization", .name = "CultureInfo" });
    return type;
}

lang::Ref<CultureInfo> CultureInfo::CreateSpecificCulture(std::u16string name) { return lang::MakeRef<CultureInfo>(std::move(name)); }

lang::Ref<CultureInfo> CultureInfo::CurrentCulture()
{
    if (t_current)
        return t_current;
    // A new object on each call, so compare names, not references. Setting a null culture brings a
    // thread back here.
    return lang::MakeRef<CultureInfo>(DeviceCultureName());
}

void CultureInfo::SetCurrentCulture(const lang::Ref<CultureInfo>& culture) { t_current = culture; }

void CultureInfo::SetDeviceCulture(std::u16string name) { DeviceCultureName() = std::move(name); }

// Clears the culture of the calling thread only; other threads keep theirs.
void CultureInfo::ResetForTests()
{
    t_current = nullptr;
    DeviceCultureName() = u"en-US";
}

} // namespace platform
