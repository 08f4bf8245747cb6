#include "bindings/host/WebEntries.h"

#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/Provide.h"
#include "host/HostAnalytics.h"
#include "host/MorvaneDownloadFileHttp.h"
#include "host/WEBGLHttpCookie.h"
#include "lang/Array.h"
#include "lang/List.h"

namespace bindings {

namespace {

using StringList = lang::List<lang::Ref<lang::String>>;

// A string array argument: exactly an array of texts, else an invalid cast; null stays null.
lang::Ref<StringList> Texts(const lang::Ref<lang::RefArray>& array)
{
    if (!array)
        return nullptr;
    if (array->Rank() != 1 || &array->ElementType() != &lang::String::StaticType())
        lang::Throw<lang::InvalidCastException>();
    auto list = lang::MakeRef<StringList>();
    for (const lang::Ref<lang::Object>& item : array->Items())
        list->Add(std::static_pointer_cast<lang::String>(item));
    return list;
}

bool AnalyticsEventKeyValue(const lang::Ref<lang::String>& eventName, const lang::Ref<lang::RefArray>& keys, const lang::Ref<lang::RefArray>& values)
{
    return host::HostAnalytics::AnalyticsEventKeyValue(eventName, Texts(keys), Texts(values));
}

} // namespace

void ProvideWebEntries()
{
    if (ProvidedEntry(MORVANE_ENTRY_MorvaneMorvaneDownloadFileHttpMethodDownloadFile_urlSystemSystem_String) != nullptr)
        return;
    using host::MorvaneDownloadFileHttp;
#define MORVANE_PROVIDE(op, name) ProvideOperation<op, MorvaneFn_##name>(MORVANE_ENTRY_##name)
    MORVANE_PROVIDE(&host::WEBGLHttpCookie::SetCookie, MorvaneWEBGLHttpCookieMethodSetCookie_name_valueSystemSystem_String_SystemSystem_String);
    MORVANE_PROVIDE(&host::WEBGLHttpCookie::GetCookie, MorvaneWEBGLHttpCookieMethodGetCookie_nameSystemSystem_String);
    MORVANE_PROVIDE(&AnalyticsEventKeyValue,
                    MorvaneHostAnalyticsMethodAnalyticsEventKeyValue_eventName_keys_valuesSystemSystem_String_SystemSystem_StringArray1_SystemSystem_StringArray1);
    MORVANE_PROVIDE(&host::HostAnalytics::AnalyticsEvent, MorvaneHostAnalyticsMethodAnalyticsEvent_eventNameSystemSystem_String);
    MORVANE_PROVIDE(&MorvaneDownloadFileHttp::DownloadFile, MorvaneMorvaneDownloadFileHttpMethodDownloadFile_urlSystemSystem_String);
    MORVANE_PROVIDE(&MorvaneDownloadFileHttp::GetStatus, MorvaneMorvaneDownloadFileHttpMethodGetStatus_urlSystemSystem_String);
    MORVANE_PROVIDE(&MorvaneDownloadFileHttp::GetBytesAndDispose, MorvaneMorvaneDownloadFileHttpMethodGetBytesAndDispose_urlSystemSystem_String);
    MORVANE_PROVIDE(&MorvaneDownloadFileHttp::ClearAliases, MorvaneMorvaneDownloadFileHttpMethodClearAliases);
    MORVANE_PROVIDE(&MorvaneDownloadFileHttp::AddAlias, MorvaneMorvaneDownloadFileHttpMethodAddAlias_from_toSystemSystem_String_SystemSystem_String);
    MORVANE_PROVIDE(&MorvaneDownloadFileHttp::Dispose, MorvaneMorvaneDownloadFileHttpMethodDispose_urlSystemSystem_String);
#undef MORVANE_PROVIDE
}

} // namespace bindings
