// A tile whose template left unset a reference its kind's initialisation needs: Init fails with
// a null reference that names the template (the object's name) and the field.
#include "world/tiles/TileKinds.h"

#include "baselib/bundles/ResourcesSystem.h"
#include "lang/TextCodec.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleFormat.h"
#include "platform/loop/Engine.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Morvane3D::Tiles;

TEST(TileTemplateReferencesTest, AKindWithoutAReferenceItNeedsNamesTemplateAndField)
{
    // The order of setup matters: the engine is reset first, then the bundle is set, then the
    // decal's flag is cleared, and only after that is a tile initialised.
    platform::Engine::ResetForTests();
    // The decal's bind reads the (here empty) sprite list of the levels-content bundle first.
    baselib::ResourcesSystem::SetLevelscontentAssetBundle(platform::AssetBundle::LoadFromMemory(platform::BundleFormat::Encode({})));
    // The flag is static, so an earlier test of the process could have left it true and the decal
    // would not look at the bundle set above.
    TileDecal::spritesLoaded = false;
    // Erasing the component type behind a function lets one loop run the five kinds. Each is added
    // to a bare object, so no template data fills its references.
    const struct {
        const char* kind;
        std::function<lang::Ref<Tile>(platform::GameObject&)> add;
        const char* field;
    } cases[] = {
        { "TileDoor", [](platform::GameObject& o) { return o.AddComponent<TileDoor>(); }, "physicTile" },
        { "TileLight", [](platform::GameObject& o) { return o.AddComponent<TileLight>(); }, "light" },
        { "TileSpotLight", [](platform::GameObject& o) { return o.AddComponent<TileSpotLight>(); }, "light" },
        { "TileDirectionalLight", [](platform::GameObject& o) { return o.AddComponent<TileDirectionalLight>(); }, "light" },
        { "TileDecal", [](platform::GameObject& o) { return o.AddComponent<TileDecal>(); }, "decal" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto go = platform::GameObject::Create(u"Tiles/X_BAD_01");
        auto tile = c.add(*go);
        // Both strings stay empty if Init does not throw, so a missing exception fails the two
        // comparisons below instead of passing unnoticed.
        std::string message, type;
        try {
            tile->Init(false);
        } catch (const lang::ThrownException& e) {
            type = e.Object()->GetType().FullName();
            message = lang::text::EncodeUtf8(e.Object()->Message());
        }
        EXPECT_EQ(type, "System.NullReferenceException");
        EXPECT_EQ(message, std::string("The tile template \"Tiles/X_BAD_01\" has a Morvane3D.Tiles.") + c.kind + " without its \"" + c.field + "\" field.");
    }
    // These statics outlive the test, so they are put back by hand for whatever runs next in the
    // process.
    TileDecal::spritesLoaded = false;
    TileDecal::sprites = nullptr;
    TileDecal::spriteMaterials = nullptr;
    baselib::ResourcesSystem::ResetForTests();
    platform::Engine::ResetForTests();
}

} // namespace
