/*
 * Gives the city classes their runtime type records, their door and light behaviour and their
 * template readers. RegisterCityObjectClasses has to run before templates with these components
 * are read; the readers then fill the walls flag, the door list, the house lights and the door's
 * arrival point. Activation sets a flag and walks the door list, and a house also hides its
 * lights. A door makes its own Spawn at its start or earlier on request. Each class with
 * references exchanges them after a clone in RemapReferences and drops them in EndDestroy, calling
 * its base class first.
 */
#include "world/cities/CityObjects.h"

#include "world/cities/City.h"
#include "world/cities/CityDoorsLinker.h"

#include "platform/bundles/GameObjectTemplate.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/ReferenceMap.h"

namespace Morvane3D {

namespace {

template <class Base>
const lang::TypeInfo& DefineCityClass(const char* name)
{
    // Asking the base for its type defines the base first, so the order of the definitions below
    // does not matter. Base must be the direct C++ base, or the runtime hierarchy would differ
    // from the real one.
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane3D", .name = name, .baseType = &Base::StaticType() });
}

} // namespace

const lang::TypeInfo& CityMapObjectAbstract::StaticType()
{
    // The local static makes the definition run once, on the first call. A first call on House,
    // for instance, also defines CityMapObjectAbstractWithDoors, CityMapObjectAbstract and the
    // script component beneath it.
    static const lang::TypeInfo& type = DefineCityClass<platform::ScriptComponent>("CityMapObjectAbstract");
    return type;
}

const lang::TypeInfo& Exterior::StaticType()
{
    static const lang::TypeInfo& type = DefineCityClass<CityMapObjectAbstract>("Exterior");
    return type;
}

const lang::TypeInfo& Interior::StaticType()
{
    static const lang::TypeInfo& type = DefineCityClass<CityMapObjectAbstractWithDoors>("Interior");
    return type;
}

const lang::TypeInfo& CityMapObjectAbstractWithDoors::StaticType()
{
    static const lang::TypeInfo& type = DefineCityClass<CityMapObjectAbstract>("CityMapObjectAbstractWithDoors");
    return type;
}

const lang::TypeInfo& House::StaticType()
{
    static const lang::TypeInfo& type = DefineCityClass<CityMapObjectAbstractWithDoors>("House");
    return type;
}

const lang::TypeInfo& Spawn::StaticType()
{
    static const lang::TypeInfo& type = DefineCityClass<platform::ScriptComponent>("Spawn");
    return type;
}

const lang::TypeInfo& Door::StaticType()
{
    static const lang::TypeInfo& type = DefineCityClass<platform::ScriptComponent>("Door");
    return type;
}

void CityMapObjectAbstractWithDoors::OnActivation()
{
    activated = true;
    EnableDoors();
}

void CityMapObjectAbstractWithDoors::OnDeactivation()
{
    activated = false;
    DisableDoors();
}

void CityMapObjectAbstractWithDoors::EnableDoors()
{
    // The list is null, not empty, when the template has no "doors" field. It may also hold null
    // entries, which the IsAlive test skips.
    if (!doors)
        return;
    for (const auto& door : doors->Items())
        if (platform::IsAlive(door))
            door->DoEnable();
}

void CityMapObjectAbstractWithDoors::DisableDoors()
{
    if (!doors)
        return;
    for (const auto& door : doors->Items())
        if (platform::IsAlive(door))
            door->DoDisable();
}

void Interior::RemapReferences(const platform::ReferenceMap& map)
{
    CityMapObjectAbstractWithDoors::RemapReferences(map);
    map.MapInPlace(spawns);
}

void Interior::EndDestroy()
{
    CityMapObjectAbstractWithDoors::EndDestroy();
    spawns.clear();
}

void House::OnLoad()
{
    if (platform::IsAlive(houseLights))
        houseLights->gameObject()->SetActive(false);
}

void House::OnActivation()
{
    // Nothing is virtual here, so the base version must be called by name; without it the doors
    // would not be walked and activated would stay false.
    CityMapObjectAbstractWithDoors::OnActivation();
    if (platform::IsAlive(houseLights))
        houseLights->gameObject()->SetActive(false);
}

void House::RemapReferences(const platform::ReferenceMap& map)
{
    CityMapObjectAbstractWithDoors::RemapReferences(map);
    map.MapInPlace(houseLights);
}

void House::EndDestroy()
{
    CityMapObjectAbstractWithDoors::EndDestroy();
    houseLights.reset();
    chunk.reset();
}

void Door::Start() { MakeSpawn(); }

void Door::MakeSpawn()
{
    // Keeps a second call, such as Start after an early request, from adding another Spawn to the
    // same object.
    if (platform::IsAlive(spawn))
        return;
    // A point set on the template wins; the child is only looked up when that point is unset or
    // destroyed.
    if (!platform::IsAlive(spawnOut))
        spawnOut = transform()->Find(u"out");
    // With no arrival point the door simply has no spawn, and a later call tries again.
    if (!platform::IsAlive(spawnOut))
        return;
    spawn = spawnOut->gameObject()->AddComponent<Spawn>();
    spawn->outTransform = spawnOut;
}

void CityMapObjectAbstractWithDoors::RemapReferences(const platform::ReferenceMap& map)
{
    CityMapObjectAbstract::RemapReferences(map);
    if (!doors)
        return;
    // A clone copies only the reference to the list, so source and clone share one list at this
    // moment. Mapping it in place would redirect the source's doors as well. With doors A and B,
    // the source keeps A and B while the clone gets a new list with their counterparts. The
    // vectors elsewhere are copied by value and need no such step.
    auto copy = lang::MakeRef<lang::List<lang::Ref<Door>>>(doors->Items());
    map.MapInPlace(copy->Items());
    doors = std::move(copy);
}

void CityMapObjectAbstractWithDoors::EndDestroy()
{
    CityMapObjectAbstract::EndDestroy();
    // Only this object's hold on the list is released; clearing the list itself would empty it for
    // any other holder.
    doors.reset();
}

void Door::RemapReferences(const platform::ReferenceMap& map)
{
    // jsonDoorDef is left out because it is map data and not a scene object; a cloned door goes on
    // sharing the definition.
    map.MapInPlace(spawnOut);
    map.MapInPlace(mapObject);
    map.MapInPlace(spawn);
}

void Door::EndDestroy()
{
    ScriptComponent::EndDestroy();
    spawnOut.reset();
    mapObject.reset();
    spawn.reset();
}

void RegisterCityObjectClasses()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the work starts, so a registration that throws halfway is not repeated by the
    // next call. The flag has no lock and relies on the main thread rule.
    registered = true;
    // Shared by the classes with doors; the readers below capture it by value because they outlive
    // this function.
    auto readDoors = [](CityMapObjectAbstractWithDoors& o, const platform::TemplateFields& f) {
        o.hasWalls = f.GetBool("hasWalls");
        if (!f.Has("doors"))
            return;
        o.doors = lang::MakeRef<lang::List<lang::Ref<Door>>>();
        for (const auto& c : f.GetComponents("doors")) {
            auto door = std::dynamic_pointer_cast<Door>(c);
            // An empty slot and a wrong component both give a null door, and only the second is an
            // error. A template list of door, empty slot, door becomes three entries with null in
            // the middle, so positions match the template.
            if (c && !door)
                f.Fail("doors", "lists a component that is not a Morvane3D.Door");
            o.doors->Add(std::move(door));
        }
    };
    platform::ComponentTypes::Register<CityMapObjectAbstract>();
    platform::TemplateReaders::Register<CityMapObjectAbstract>([](CityMapObjectAbstract& o, const platform::TemplateFields& f) {
        o.hasWalls = f.GetBool("hasWalls");
    });
    platform::ComponentTypes::Register<Exterior>();
    platform::TemplateReaders::Register<Exterior>([](Exterior& o, const platform::TemplateFields& f) { o.hasWalls = f.GetBool("hasWalls"); });
    platform::ComponentTypes::Register<CityMapObjectAbstractWithDoors>();
    platform::TemplateReaders::Register<CityMapObjectAbstractWithDoors>(readDoors);
    platform::ComponentTypes::Register<Interior>();
    platform::TemplateReaders::Register<Interior>([readDoors](Interior& o, const platform::TemplateFields& f) { readDoors(o, f); });
    platform::ComponentTypes::Register<House>();
    platform::TemplateReaders::Register<House>([readDoors](House& h, const platform::TemplateFields& f) {
        readDoors(h, f);
        h.houseLights = f.GetComponent<platform::Transform>("houseLights");
    });
    platform::ComponentTypes::Register<City>();
    platform::TemplateReaders::Register<City>(nullptr);
    platform::ComponentTypes::Register<CityDoorsLinker>();
    platform::TemplateReaders::Register<CityDoorsLinker>(nullptr);
    platform::ComponentTypes::Register<Spawn>();
    // Nothing is read from the template: a Spawn gets its fields from OnLoadATile, Door::MakeSpawn
    // or its own Start.
    platform::TemplateReaders::Register<Spawn>(nullptr);
    platform::ComponentTypes::Register<Door>();
    platform::TemplateReaders::Register<Door>([](Door& d, const platform::TemplateFields& f) {
        // May stay unset, in which case MakeSpawn looks for the child.
        d.spawnOut = f.GetComponent<platform::Transform>("spawnOut");
    });
}

} // namespace Morvane3D
