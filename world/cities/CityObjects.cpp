#include "world/cities/CityObjects.h"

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

void RegisterCityObjectClasses() {}

} // namespace Morvane3D
