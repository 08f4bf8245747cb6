// The kinds' binding operations (the parameter object joined to the tile's scene parts and to
// the shared resource lists) and the house see-through.
#include "world/tiles/TileKinds.h"

#include "baselib/bundles/ResourcesSystem.h"
#include "lang/Cast.h"
#include "platform/loop/Time.h"
#include "platform/routines/Waits.h"
#include "world/cities/CityObjects.h"
#include "world/loading/SimpleLoadMap.h"
#include "worldfiles/files/DirUtils.h"
#include "worldfiles/files/VellFileUtilities.h"
#include "worldfiles/graphics/CameraFacingBillboard.h"
#include "worldfiles/graphics/TextureToShaders.h"

#include <cmath>
#include <numbers>
#include <typeinfo>

namespace Morvane3D::Tiles {

namespace {

// The tile's parameter object as the kind's record: none is a null-reference failure, another
// class an invalid cast; both before the bind changes anything.
template <class P>
P& BoundRecord(const lang::Ref<TileParameters>& record)
{
    return lang::deref(lang::cast<P>(record));
}

template <class T>
T& Live(const lang::Ref<T>& part)
{
    if (!platform::IsAlive(part))
        lang::Throw<lang::NullReferenceException>();
    return *part;
}

// The assets of the levels-content bundle whose names contain the resource path, keeping those
// of exactly class T in load order. Without a levels-content bundle a null-reference failure.
template <class T>
RefList<T> LoadShared(std::u16string_view resourcePath)
{
    if (!baselib::ResourcesSystem::levelscontentAssetBundle())
        lang::Throw<lang::NullReferenceException>();
    auto list = lang::MakeRef<lang::List<lang::Ref<T>>>();
    for (const auto& asset : baselib::ResourcesSystem::LoadAll(resourcePath, T::StaticType()))
        if (asset && typeid(*asset) == typeid(T))
            list->Add(std::static_pointer_cast<T>(asset));
    return list;
}

// The scene-object templates of a kind's folder; the resource path of both folders comes out
// empty, so every template of the bundle is listed.
RefList<platform::GameObject> LoadTemplates(const std::u16string& folder)
{
    return LoadShared<platform::GameObject>(worldfiles::VellFileUtilities::GetAssetPathFromResources(folder, true));
}

platform::MeshRenderer& VisualRenderer(const lang::Ref<platform::GameObject>& visualTile)
{
    return Live(Live(visualTile).GetComponent<platform::MeshRenderer>());
}

} // namespace

void TileSpawn::BindTilesParameters()
{
    auto& record = BoundRecord<TileNameParameters>(tileParameters);
    record.showAtTransform = transform();
    record.NameLabel = u"SpawnName";
    spawn = GetComponent<Spawn>();
}

void TileDoor::BindTilesParameters()
{
    auto& record = BoundRecord<world::TileDoorParameters>(tileParameters);
    auto door = Live(physicTile).GetComponent<Door>();
    record.door = door;
    record.DoorNameLabel = u"DoorName";
}

void TileLight::BindTileLightParameters()
{
    auto& record = BoundRecord<world::TileLightParameters>(tileParameters);
    record.light = light;
    record.gradientGO = gradientGO;
    if (platform::IsAlive(gradientGO))
        if (auto billboard = gradientGO->GetComponent<worldfiles::CameraFacingBillboard>())
            billboard->m_Camera = SimpleLoadMap::cam;
}

void TileSpotLight::BindTileLightParameters()
{
    auto& record = BoundRecord<world::TileSpotLightParameters>(tileParameters);
    record.light = light;
    record.gradientGO = gradientGO;
}

void TileDirectionalLight::BindTileLightParameters() { BoundRecord<world::TileDirectionalLightParameters>(tileParameters).light = light; }

void TileParticles::BindTileParticlesParameters()
{
    auto& record = BoundRecord<world::TileParticlesParameters>(tileParameters);
    // A re-used tile drops the effect its previous record made before the new one makes its own.
    world::TileParticlesParameters::DestroyInstancesMadeUnder(particleTransform);
    record.particleTransform = particleTransform;
    if (!particlesTemplatesLoaded) {
        particlesTemplates = LoadTemplates(worldfiles::DirUtils::ParticlesDirectory());
        particlesTemplatesLoaded = true;
    }
    record.ParticlesTemplates = particlesTemplates;
}

void TileAmbientSound::BindTileAmbientSoundParameters()
{
    auto& record = BoundRecord<world::TileAmbientSoundParameters>(tileParameters);
    // A re-used tile drops the sound its previous record made before the new one makes its own.
    world::TileAmbientSoundParameters::DestroyInstancesMadeUnder(ambientSoundTransform);
    record.ambientSoundTransform = ambientSoundTransform;
    if (!ambientSoundTemplatesLoaded) {
        ambientSoundTemplates = LoadTemplates(worldfiles::DirUtils::ambientSoundsDirectory());
        ambientSoundTemplatesLoaded = true;
    }
    record.AmbientSoundTemplates = ambientSoundTemplates;
}

void TileDecal::BindTileDecalParameters()
{
    if (!spritesLoaded) {
        std::u16string path = worldfiles::DirUtils::DecalsDirectory();
        constexpr std::u16string_view root = u"Assets/Levels/ResourcesAssetBundle/";
        for (size_t at = path.find(root); at != std::u16string::npos; at = path.find(root))
            path.erase(at, root.size());
        auto loaded = LoadShared<platform::Sprite>(path);
        auto table = lang::MakeRef<SpriteMaterials>();
        const std::u16string shader = worldfiles::TextureToShaders::findShader(u"TRANSP_LIGHT");
        for (const auto& sprite : loaded->Items()) {
            lang::Ref<platform::Material> material;
            for (const auto& [known, knownMaterial] : *table)
                if (knownMaterial->mainTexture() == sprite->texture()) {
                    material = knownMaterial;
                    break;
                }
            if (!material) {
                material = lang::MakeRef<platform::Material>(u"", shader);
                material->SetMainTexture(sprite->texture());
            }
            table->emplace_back(sprite, material);
        }
        sprites = loaded;
        spriteMaterials = table;
        spritesLoaded = true;
    }
    auto& record = BoundRecord<world::TileDecalParameters>(tileParameters);
    // The copy of an absent list is an argument failure.
    if (!sprites)
        lang::Throw<lang::ArgumentNullException>(u"Value cannot be null. (Parameter 'collection')");
    record.decal = decal;
    record.spriteTemplates = lang::MakeRef<lang::List<lang::Ref<platform::Sprite>>>(sprites->Items());
    if (platform::IsAlive(dummyEditorSceneObject)) {
        dummyMeshRenderer = dummyEditorSceneObject->GetComponent<platform::MeshRenderer>();
        auto seeThrough = lang::MakeRef<platform::Material>(u"", worldfiles::TextureToShaders::findShader(u"TRANSP_LIGHT"));
        seeThrough->SetColor(platform::Color { 1.0f, 1.0f, 1.0f, 0.4f });
        Live(dummyMeshRenderer).SetSharedMaterial(seeThrough);
    }
}

void TileWarp::BindTileWarpParameters()
{
    BoundRecord<world::TileWarpParameters>(tileParameters).cube = cube;
    // Removed at the end of the frame; the record and the field keep the reference.
    platform::EngineObject::Destroy(cube);
}

void TileHouse::BindTilesParameters()
{
    const auto& names = lang::deref(tilesNameParameters);
    if (names.Count() > 0) {
        auto& first = lang::deref(names[0]);
        first.showAtTransform = transform();
        first.NameLabel = u"HouseName";
    }
    house = GetComponent<House>();
    if (!house)
        return;
    const auto& records = lang::deref(tileDoorsParameters);
    for (int32_t i = 0; i < records.Count(); ++i) {
        const auto& doorList = lang::deref(house->doors);
        if (i >= doorList.Count())
            break;
        auto& record = lang::deref(records[i]);
        record.door = doorList[i];
        record.outPosition = Live(record.door).transform()->position();
    }
}

// --- see-through --------------------------------------------------------------------------

namespace {

// The houses whose see-through set is made: one set per tile, kept on later calls.
std::vector<lang::WeakRef<TileHouse>>& PreparedHouses()
{
    static std::vector<lang::WeakRef<TileHouse>> prepared;
    return prepared;
}

bool IsPrepared(const TileHouse* house)
{
    for (const auto& w : PreparedHouses())
        if (auto h = w.lock(); h.get() == house)
            return true;
    return false;
}

// The colour fade of the see-through: ease-out sine from `from` to `to` over `seconds` of game
// time, every step tinting the renderer's materials; fading out ends on the house's own look.
platform::Routine Fade(lang::WeakRef<TileHouse> target, float from, float to, float seconds, bool backToNormal)
{
    float elapsed = 0.0f;
    while (true) {
        auto house = target.lock();
        if (!platform::IsAlive(house))
            co_return;
        const float t = std::min(elapsed / seconds, 1.0f);
        const float alpha = from + (to - from) * std::sin(t * std::numbers::pi_v<float> / 2.0f);
        house->OnColorUpdated(platform::Color { 1.0f, 1.0f, 1.0f, alpha });
        if (t >= 1.0f) {
            if (backToNormal)
                house->BackToNormalMaterials();
            co_return;
        }
        house.reset();
        co_await platform::NextFrame();
        elapsed += platform::Time::deltaTime();
    }
}

} // namespace

void TileHouse::AddTransparencyCollider()
{
    auto& owner = Live(house);
    if (!owner.hasWalls)
        return;
    auto& renderer = VisualRenderer(visualTile);
    auto& transparent = lang::deref(transpMaterials);
    if (IsPrepared(this))
        return;
    auto origin = lang::MakeRef<lang::List<lang::Ref<platform::Material>>>(renderer.sharedMaterials());
    // A template's list may hold entries already; the set made here is the only one.
    transparent.Clear();
    for (const auto& material : origin->Items()) {
        auto seeThrough = lang::MakeRef<platform::Material>(u"", std::u16string(worldfiles::TextureToShaders::shaderForTransparencyHouses));
        seeThrough->SetMainTexture(material ? material->mainTexture() : nullptr);
        seeThrough->SetColor(platform::Color::White());
        transparent.Add(seeThrough);
    }
    originMaterials = origin;
    std::erase_if(PreparedHouses(), [](const lang::WeakRef<TileHouse>& w) { return w.expired(); });
    PreparedHouses().push_back(SelfRef<TileHouse>());
}

void TileHouse::ActivateTransparencyCollider(bool activate)
{
    // Every failure comes before anything changes: the renderer, one transparent material per
    // slot, and a first material to start the fade from.
    auto& renderer = VisualRenderer(visualTile);
    const auto slots = static_cast<int32_t>(renderer.sharedMaterials().size());
    if (slots == 0 || (activate && lang::deref(transpMaterials).Count() < slots))
        lang::Throw<lang::ArgumentOutOfRangeException>(u"Index was out of range. Must be non-negative and less than the size of the collection.");
    lang::deref(activate ? (*transpMaterials)[0] : renderer.sharedMaterial());

    StopCoroutine(m_fade);
    m_fade = {};
    ZWriteMat = lang::MakeRef<platform::Material>(u"", std::u16string(worldfiles::TextureToShaders::shaderForTransparencyHousesZWrite));
    if (activate)
        ToTransparentMats();
    const float from = lang::deref(renderer.sharedMaterial()).color().a;
    const float to = activate ? finalAlpha : 1.0f;
    const float seconds = fadeTransparencyDuration * (activate ? from - finalAlpha : 1.0f - from) / (1.0f - finalAlpha);
    auto go = gameObject();
    const bool canRun = finalAlpha < 1.0f && std::isfinite(seconds) && seconds > 0.0f && go && go->activeInHierarchy();
    if (!canRun) {
        // Nothing to fade over: the end state at once.
        OnColorUpdated(platform::Color { 1.0f, 1.0f, 1.0f, to });
        if (!activate)
            BackToNormalMaterials();
        return;
    }
    m_fade = StartCoroutine(Fade(SelfRef<TileHouse>(), from, to, seconds, !activate));
}

void TileHouse::ToTransparentMats()
{
    auto& renderer = VisualRenderer(visualTile);
    const auto& transparent = lang::deref(transpMaterials);
    const auto slots = static_cast<int32_t>(renderer.sharedMaterials().size());
    std::vector<lang::Ref<platform::Material>> put;
    for (int32_t i = 0; i < slots; ++i)
        put.push_back(transparent[i]);
    renderer.SetSharedMaterials(std::move(put));
    inTransparency = true;
}

void TileHouse::BackToNormalMaterials()
{
    auto& renderer = VisualRenderer(visualTile);
    renderer.SetSharedMaterials(lang::deref(originMaterials).Items());
    inTransparency = false;
}

void TileHouse::OnColorUpdated(platform::Color colour)
{
    for (const auto& material : VisualRenderer(visualTile).sharedMaterials())
        if (material)
            material->SetColor(platform::Color { 1.0f, 1.0f, 1.0f, colour.a });
}

} // namespace Morvane3D::Tiles
