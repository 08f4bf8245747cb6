// The tile classes as component types and their template readers: the fields a tile template
// sets (docs/BUNDLES.md lists them), read from "GameObject" templates of the bundles.
#include "world/tiles/TileKinds.h"

#include "platform/bundles/GameObjectTemplate.h"
#include "platform/lights/Light.h"
#include "platform/scene/ComponentTypes.h"
#include "world/cities/CityObjects.h"
#include "worldfiles/ComponentTemplateReaders.h"

namespace Morvane3D::Tiles {

using platform::TemplateFields;

namespace {

// A list of components of type T; a listed component of another type fails the template.
template <class T>
RefList<T> ComponentList(const TemplateFields& f, std::string_view key)
{
    auto list = lang::MakeRef<lang::List<lang::Ref<T>>>();
    for (const auto& c : f.GetComponents(key)) {
        // A null entry passes this test and is added as null, so positions match the template: a
        // list of a light, a null and a light gives three entries, with the null at index 1.
        if (c && !std::dynamic_pointer_cast<T>(c))
            f.Fail(key, "lists a component that is not a " + T::StaticType().FullName());
        list->Add(std::dynamic_pointer_cast<T>(c));
    }
    return list;
}

template <class T>
RefList<T> AssetList(const TemplateFields& f, std::string_view key)
{
    return lang::MakeRef<lang::List<lang::Ref<T>>>(f.GetAssets<T>(key));
}

// The fields every tile template may set.
void ReadTile(Tile& t, const TemplateFields& f)
{
    t.dummyEditorSceneObject = f.GetObject("dummyEditorSceneObject");
    // Without the key, the list keeps what the tile already had; with it, a new list object
    // replaces that, even one with no entries.
    if (f.Has("materials"))
        t.materials = AssetList<platform::Material>(f, "materials");
    t.editorInternalTileDoNotShowInList = f.GetBool("editorInternalTileDoNotShowInList");
    // The first corner is the lower left and the second the upper right. This field and its
    // neighbours are read without a Has test, so the getter's answer is assigned either way.
    t.bound = VellBounds(f.GetVector3("boundDownLeft"), f.GetVector3("boundUpRight"));
    t.tileName = f.GetString("tileName");
    t.physicTile = f.GetObject("physicTile");
    t.visualTile = f.GetObject("visualTile");
    t.version = f.GetInt("version");
    t.layer = f.GetString("layer");
    t.categoryName = f.GetString("categoryName");
}

// Registers a tile class and a reader that fills the common tile fields first and the kind's own
// fields after them, so own can rely on the common ones or replace them. T must derive from Tile.
template <class T>
void RegisterKind(std::function<void(T&, const TemplateFields&)> own = nullptr)
{
    platform::ComponentTypes::Register<T>();
    platform::TemplateReaders::Register<T>([own = std::move(own)](T& t, const TemplateFields& f) {
        ReadTile(t, f);
        // Kinds without fields of their own pass no reader, and calling an empty std::function
        // would throw.
        if (own)
            own(t, f);
    });
}

// For components that are not tiles: the common tile fields are not read, and the reader is handed
// on as given, even when it is empty.
template <class T>
void RegisterPlain(std::function<void(T&, const TemplateFields&)> reader = nullptr)
{
    platform::ComponentTypes::Register<T>();
    platform::TemplateReaders::Register<T>(std::move(reader));
}

// A template because the two light kinds share no base that holds these members; it fits a class
// that has both light and gradientGO.
template <class T>
void ReadLightFields(T& t, const TemplateFields& f)
{
    t.light = f.GetComponent<platform::Light>("light");
    t.gradientGO = f.GetObject("gradientGO");
}

// Runs for composites and, through the house's own reader, for houses. A list whose key is absent
// stays null instead of becoming empty. The four sub-parameter lists are not read from the
// template here.
void ReadComposite(TileComposite& t, const TemplateFields& f)
{
    if (f.Has("lights"))
        t.lights = ComponentList<platform::Light>(f, "lights");
    if (f.Has("doors"))
        t.doors = ComponentList<Door>(f, "doors");
    if (f.Has("particleTransform"))
        t.particleTransform = ComponentList<platform::Transform>(f, "particleTransform");
    if (f.Has("ParticlesTemplates"))
        t.ParticlesTemplates = AssetList<platform::GameObject>(f, "ParticlesTemplates");
}

} // namespace

void RegisterTileClasses()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the registrations below, so a call made while they run returns at once instead of
    // registering twice.
    registered = true;
    RegisterCityObjectClasses();

    RegisterKind<Tile>();
    RegisterKind<TileSpawn>();
    RegisterKind<TileDoor>();
    RegisterKind<TileLight>(&ReadLightFields<TileLight>);
    RegisterKind<TileSpotLight>(&ReadLightFields<TileSpotLight>);
    RegisterKind<TileParticles>([](TileParticles& t, const TemplateFields& f) {
        // A single transform here, whereas a composite reads a list of transforms under the same
        // key.
        t.particleTransform = f.GetComponent<platform::Transform>("particleTransform");
    });
    RegisterKind<TileComposite>(&ReadComposite);
    RegisterKind<TileHouse>([](TileHouse& t, const TemplateFields& f) {
        // RegisterKind adds only the common tile fields and does not look at base classes, so the
        // composite's fields must be read explicitly. House members not read here, such as
        // finalAlpha, keep the values of the constructor.
        ReadComposite(t, f);
        t.house = f.GetComponent<House>("house");
        if (f.Has("transpMaterials"))
            t.transpMaterials = AssetList<platform::Material>(f, "transpMaterials");
    });
    RegisterKind<TileTestSpawn>();
    RegisterKind<TileDirectionalLight>([](TileDirectionalLight& t, const TemplateFields& f) {
        // Has no gradientGO member, so ReadLightFields would not compile for this kind.
        t.light = f.GetComponent<platform::Light>("light");
    });
    RegisterKind<TileAmbientLight>();
    RegisterKind<TileCamera>();
    RegisterKind<TileBackGround>();
    RegisterKind<TileFlower>([](TileFlower& t, const TemplateFields& f) { t.flower = f.GetObject("flower"); });
    RegisterKind<TileTree>([](TileTree& t, const TemplateFields& f) {
        t.bole = f.GetObject("bole");
        t.leaves = f.GetObject("leaves");
    });
    RegisterKind<TileDecal>([](TileDecal& t, const TemplateFields& f) {
        t.decal = f.GetComponent<worldfiles::Decal>("decal");
        t.dummyMeshRenderer = f.GetComponent<platform::MeshRenderer>("dummyMeshRenderer");
    });
    RegisterKind<TileWarp>([](TileWarp& t, const TemplateFields& f) { t.cube = f.GetObject("cube"); });
    RegisterKind<TileAmbientSound>([](TileAmbientSound& t, const TemplateFields& f) {
        t.ambientSoundTransform = f.GetComponent<platform::Transform>("ambientSoundTransform");
    });

    RegisterPlain<TileBaseParameters>([](TileBaseParameters& p, const TemplateFields& f) {
        // Keys and values alternate: ["key", "value", ...].
        const auto items = f.GetStrings("attributsList");
        // The loop below reads items[i + 1]: with three strings, i = 2 would reach index 3, past
        // the end. An empty list passes and adds nothing.
        if (items.size() % 2 != 0)
            f.Fail("attributsList", "holds a key without a value");
        // Steps by two, so "a", "1", "b", "2" gives the pairs (a, 1) and (b, 2). Pairs are
        // appended in template order, and repeated keys are kept.
        for (size_t i = 0; i < items.size(); i += 2)
            p.attributsList.push_back({ items[i], items[i + 1] });
    });
    RegisterPlain<TLink3D>([](TLink3D& l, const TemplateFields& f) {
        l.linkOut = f.GetString("linkOut");
        l.outLevel = f.GetString("outLevel");
        l.bug = f.GetString("bug");
        l.outPosition = f.GetVector3("outPosition");
        const int32_t direction = f.GetInt("outDirection");
        // Checked before the cast because static_cast would accept a number that names no
        // direction, such as 4.
        if (direction < 0 || direction > 3)
            f.Fail("outDirection", "is not 0 (Up), 1 (Down), 2 (Left) or 3 (Right)");
        l.outDirection = static_cast<TLink3D::TLink3D_Direction>(direction);
        l.DOWARPTOITNOW = f.GetBool("DOWARPTOITNOW");
        l.CREATEWARPTOITNOW = f.GetBool("CREATEWARPTOITNOW");
    });

    // The world-file components tile templates carry.
    worldfiles::RegisterComponentTemplateReaders();
}

} // namespace Morvane3D::Tiles
