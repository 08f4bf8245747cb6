// The city objects the tile kinds bind to, as far as the tiles need them: the map-object base
// with its walls flag, the base with doors, the house, the door of a house or door tile and the
// spawn point. Their loading, activation and door linking build on these. Main thread only.
#pragma once

#include "lang/List.h"
#include "platform/scene/ScriptComponent.h"

namespace Morvane3D {

class Door;
class Spawn;

class CityMapObjectAbstract : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(CityMapObjectAbstract)
public:
    CityMapObjectAbstract() = default;
    CityMapObjectAbstract(const CityMapObjectAbstract&) = default;
    MORVANE_COMPONENT_CLONE(CityMapObjectAbstract)

    bool activated = false;
    // Set on the house template; the house tile's see-through does nothing while it is false.
    bool hasWalls = false;
};

class CityMapObjectAbstractWithDoors : public CityMapObjectAbstract {
    MORVANE_OBJECT_TYPE(CityMapObjectAbstractWithDoors)
public:
    CityMapObjectAbstractWithDoors() = default;
    CityMapObjectAbstractWithDoors(const CityMapObjectAbstractWithDoors&) = default;
    MORVANE_COMPONENT_CLONE(CityMapObjectAbstractWithDoors)

    lang::Ref<lang::List<lang::Ref<Door>>> doors;

    void RemapReferences(const platform::ReferenceMap& map) override;

protected:
    void EndDestroy() override;
};

class House : public CityMapObjectAbstractWithDoors {
    MORVANE_OBJECT_TYPE(House)
public:
    House() = default;
    House(const House&) = default;
    MORVANE_COMPONENT_CLONE(House)
};

class Spawn : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(Spawn)
public:
    Spawn() = default;
    Spawn(const Spawn&) = default;
    MORVANE_COMPONENT_CLONE(Spawn)
};

class Door : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(Door)
public:
    Door() = default;
    Door(const Door&) = default;
    MORVANE_COMPONENT_CLONE(Door)

    // The arrival point in front of the door (may be set on the template).
    lang::Ref<platform::Transform> spawnOut;
    lang::Ref<CityMapObjectAbstract> mapObject;
    lang::Ref<Spawn> spawn;

    void RemapReferences(const platform::ReferenceMap& map) override;

protected:
    void EndDestroy() override;
};

// Registers the city objects as component types and their template readers (idempotent).
void RegisterCityObjectClasses();

} // namespace Morvane3D
