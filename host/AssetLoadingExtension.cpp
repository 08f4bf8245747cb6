#include "host/AssetLoadingExtension.h"

#include "host/HostAssembly.h"
#include "host/LoadFromAssembly.h"
#include "host/UMorvaneHostBridge.h"
#include "lang/Cast.h"
#include "platform/Log.h"
#include "platform/render/TextureFormat.h"

namespace host {

void AssetLoadingExtension::Register()
{
    HostAssembly::AddTypes("UMorvaneHostBridge", [](lang::Assembly& assembly) {
        assembly.AddType("Morvane", "UMorvaneHostBridge")
            .AddMethod(lang::MethodInfo("getFileAsTStream", { "String" }, [](const lang::ObjectArgs& args) -> lang::Ref<lang::Object> {
                return UMorvaneHostBridge::getFileAsTStream(lang::cast<lang::String>(args.at(0)));
            }));
    });
}

lang::Ref<baselib::TStream> AssetLoadingExtension::FetchFile(const lang::Ref<lang::String>& name)
{
    lang::Ref<lang::Object> answer = LoadFromAssembly::InvokeStaticMethod(HostAssembly::kName, "Morvane.UMorvaneHostBridge",
                                                                          "getFileAsTStream", lang::ObjectArgs { name });
    return lang::cast<baselib::TStream>(answer);
}

lang::Ref<platform::Texture2D> AssetLoadingExtension::LoadImage(const lang::Ref<lang::String>& imageName)
{
    lang::Ref<baselib::TStream> stream = FetchFile(imageName);
    if (!stream)
        return nullptr;
    auto texture = lang::MakeRef<platform::Texture2D>(2, 2, platform::TextureFormat::RGBA32, true, false);
    const bool decoded = texture->LoadImage(stream->Data());
    stream->Dispose();
    if (!decoded) {
        platform::Debug::LogWarning(u"LoadImage: " + lang::deref(imageName).Units() + u" gives no texture");
        return nullptr;
    }
    return texture;
}

} // namespace host
