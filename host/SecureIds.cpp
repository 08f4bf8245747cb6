#include "host/SecureIds.h"

#include "baselib/TString.h"
#include "baselib/http/FileToMorvane.h"
#include "host/WEBGLDownloadBaseAssets.h"
#include "lang/Cast.h"
#include "lang/Reflection.h"
#include "lang/String.h"

namespace host {

namespace {

std::vector<SecureIds::Credential>& Credentials()
{
    static std::vector<SecureIds::Credential> credentials;
    return credentials;
}

constexpr const char* kAssembly = "Assembly-Managed";

} // namespace

void SecureIds::SetCredentials(std::vector<Credential> credentials) { Credentials() = std::move(credentials); }

std::u16string SecureIds::authenticate(std::u16string_view username, std::u16string_view password)
{
    return baselib::FileToMorvane::authenticate(username, password);
}

std::u16string SecureIds::GetWebGLDownloadBaseAssetsAutorizations()
{
    const WEBGLDownloadBaseAssets& web = lang::deref(WEBGLDownloadBaseAssets::Instance);
    const lang::Ref<baselib::TString> lower = baselib::TString(web.baseURL).ToLower();
    const std::u16string_view address = lower->View();
    for (const Credential& c : Credentials())
        if (address.find(c.marker) != std::u16string_view::npos)
            return authenticate(c.username, c.password);
    return u"";
}

void SecureIds::RegisterAssembly()
{
    for (const auto& loaded : lang::AssemblyLoader::Instance().Loaded())
        if (loaded->Name() == kAssembly)
            for (const lang::AssemblyType& type : loaded->Types())
                if (type.FullName() == "Morvane.SecureIds")
                    return;
    auto assembly = std::make_shared<lang::Assembly>(kAssembly);
    assembly->AddType("Morvane", "SecureIds")
        .AddMethod(lang::MethodInfo("GetWebGLDownloadBaseAssetsAutorizations", {}, [](const lang::ObjectArgs&) -> lang::Ref<lang::Object> {
            return lang::String::FromUtf16(GetWebGLDownloadBaseAssetsAutorizations());
        }));
    lang::AssemblyLoader::Instance().Load(std::move(assembly));
}

void SecureIds::ResetForTests() { Credentials().clear(); }

} // namespace host
