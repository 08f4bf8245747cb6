#include "world/cities/CityObjects.h"

#include "platform/bundles/GameObjectTemplate.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/ReferenceMap.h"

namespace Morvane3D {

namespace {

template <class Base>
const lang::TypeInfo& DefineCityClass(const char* name)
{
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane3D", .name = name, .baseType = &Base::StaticType() });
}

} // namespace

const lang::TypeInfo& CityMapObjectAbstract::StaticType()
{
    static const lang::TypeInfo& type = DefineCityClass<platform::ScriptComponent>("CityMapObjectAbstract");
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

void CityMapObjectAbstractWithDoors::RemapReferences(const platform::ReferenceMap& map)
{
    if (!doors)
        return;
    auto copy = lang::MakeRef<lang::List<lang::Ref<Door>>>(doors->Items());
    map.MapInPlace(copy->Items());
    doors = std::move(copy);
}

void CityMapObjectAbstractWithDoors::EndDestroy()
{
    CityMapObjectAbstract::EndDestroy();
    doors.reset();
}

void Door::RemapReferences(const platform::ReferenceMap& map)
{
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
    registered = true;
    auto readDoors = [](CityMapObjectAbstractWithDoors& o, const platform::TemplateFields& f) {
        o.hasWalls = f.GetBool("hasWalls");
        if (!f.Has("doors"))
            return;
        o.doors = lang::MakeRef<lang::List<lang::Ref<Door>>>();
        for (const auto& c : f.GetComponents("doors")) {
            auto door = std::dynamic_pointer_cast<Door>(c);
            if (c && !door)
                f.Fail("doors", "lists a component that is not a Morvane3D.Door");
            o.doors->Add(std::move(door));
        }
    };
    platform::ComponentTypes::Register<CityMapObjectAbstract>();
    platform::TemplateReaders::Register<CityMapObjectAbstract>([](CityMapObjectAbstract& o, const platform::TemplateFields& f) {
        o.hasWalls = f.GetBool("hasWalls");
    });
    platform::ComponentTypes::Register<CityMapObjectAbstractWithDoors>();
    platform::TemplateReaders::Register<CityMapObjectAbstractWithDoors>(readDoors);
    platform::ComponentTypes::Register<House>();
    platform::TemplateReaders::Register<House>([readDoors](House& h, const platform::TemplateFields& f) { readDoors(h, f); });
    platform::ComponentTypes::Register<Spawn>();
    platform::TemplateReaders::Register<Spawn>(nullptr);
    platform::ComponentTypes::Register<Door>();
    platform::TemplateReaders::Register<Door>([](Door& d, const platform::TemplateFields& f) {
        d.spawnOut = f.GetComponent<platform::Transform>("spawnOut");
    });
}

} // namespace Morvane3D
