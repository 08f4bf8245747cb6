/*
 * Installs one factory under the type name "Mesh", which turns an entry's bytes into a mesh
 * through the world-file deserializer, or returns null after logging why it could not.
 */
#include "worldfiles/BundleMeshAssets.h"

#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/render/Mesh.h"
#include "worldfiles/files/VellFileUtilities.h"

namespace worldfiles {

void RegisterBundleMeshAssets()
{
    platform::AssetBundle::RegisterAssetFactory("Mesh", [](std::u16string name, const platform::BundleEntry& entry) -> lang::Ref<platform::EngineObject> {
        if (entry.data.empty())
            return nullptr;
        // A view over the entry's own bytes, with no copy and no terminator, so the length must go
        // with it.
        const std::string_view text(reinterpret_cast<const char*>(entry.data.data()), entry.data.size());
        const std::u16string assetName = lang::text::DecodeUtf8Lossy(entry.name);
        try {
            auto mesh = VellFileUtilities::DeserializeObject<lang::Ref<platform::Mesh>>(text, assetName);
            // Two checks: the deserializer's result may be empty, or hold a null mesh reference.
            if (mesh && *mesh) {
                (*mesh)->SetName(std::move(name));
                return *mesh;
            }
            platform::Debug::LogError(u"The mesh \"" + assetName + u"\" holds no mesh.");
        } catch (const lang::ThrownException& e) {
            platform::Debug::LogError(u"The mesh \"" + assetName + u"\" cannot be read: " + lang::text::DecodeUtf8Lossy(e.what()));
        }
        return nullptr;
    });
}

} // namespace worldfiles
