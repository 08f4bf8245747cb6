// The generic entries of the tile types and the decal called by index over the fake native
// core: the 19 types as one table (name, how to put one on a scene object, its entry within a
// family), the families by their first entry and their decal entry, and the C function types
// of the families.
#pragma once

#include "bindings/tiles/TileGenericEntries.h"
#include "platform/loop/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "tests/bindings/BindingTableFixture.h"
#include "world/tiles/Tile.h"
#include "world/tiles/TileKinds.h"
#include "worldfiles/decal/Decal.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bindings::tests {

namespace T3 = Morvane3D::Tiles;

// Gives the entry tests a table of component types, a set of index ranges and a test base class
// that turns both into callable functions. A test takes a row from AllTypes or TypeNamed, asks a
// Family for that row's index and has At cast the table entry to the family's function type. The
// row's add function puts the same type on a scene object directly, which supplies the expected
// object to compare with. The ordinals in the table and the first indices of the families must
// stay in step with the entry table, because the index is computed from them and nothing here
// checks it.
struct ComponentType {
    std::string name;
    const lang::TypeInfo* type;
    // Puts a new component of the row's type on the object and returns it as the common base, so
    // that tests can treat all rows alike.
    std::function<lang::Ref<platform::Component>(platform::GameObject&)> add;
    int32_t ordinal; // 0-17 for the tile types, 18 for the decal
};

// Fixes T at compile time and hides it behind the type descriptor and the add function, so rows of
// different types fit into one vector.
template <class T>
ComponentType TypeRow(std::string name, int32_t ordinal)
{
    return { std::move(name), &T::StaticType(), [](platform::GameObject& go) -> lang::Ref<platform::Component> { return go.AddComponent<T>(); },
        ordinal };
}

inline const std::vector<ComponentType>& AllTypes()
{
    // Built on first use and never changed, so references to its rows stay valid for the whole
    // run. The order is also the order in which tests walk the types, with Tile ahead of its
    // subclasses.
    static const std::vector<ComponentType> types = {
        TypeRow<T3::Tile>("Tile", 0),
        TypeRow<T3::TileAmbientLight>("TileAmbientLight", 1),
        TypeRow<T3::TileAmbientSound>("TileAmbientSound", 2),
        TypeRow<T3::TileBackGround>("TileBackGround", 3),
        TypeRow<T3::TileCamera>("TileCamera", 4),
        TypeRow<T3::TileComposite>("TileComposite", 5),
        TypeRow<T3::TileDecal>("TileDecal", 6),
        TypeRow<T3::TileDirectionalLight>("TileDirectionalLight", 7),
        TypeRow<T3::TileDoor>("TileDoor", 8),
        TypeRow<T3::TileFlower>("TileFlower", 9),
        TypeRow<T3::TileHouse>("TileHouse", 10),
        TypeRow<T3::TileLight>("TileLight", 11),
        TypeRow<T3::TileParticles>("TileParticles", 12),
        TypeRow<T3::TileSpawn>("TileSpawn", 13),
        TypeRow<T3::TileSpotLight>("TileSpotLight", 14),
        TypeRow<T3::TileTestSpawn>("TileTestSpawn", 15),
        TypeRow<T3::TileTree>("TileTree", 16),
        TypeRow<T3::TileWarp>("TileWarp", 17),
        TypeRow<worldfiles::Decal>("Decal", 18),
    };
    return types;
}

inline const ComponentType& TypeNamed(const std::string& name)
{
    for (const auto& t : AllTypes())
        if (t.name == name)
            return t;
    // A misspelt name in a test's case table fails loudly here instead of testing some other type.
    throw std::out_of_range(name);
}

// A family: its Tile entry and its Decal entry (the tile types follow the Tile entry).
struct Family {
    const char* name;
    int32_t tile;
    int32_t decal;
    // Only the tile types lie in a row. With kFindFirst, TileWarp (ordinal 17) gives 695 + 17 =
    // 712, but Decal gives 761, not 713.
    int32_t IndexOf(const ComponentType& t) const { return t.ordinal < 18 ? tile + t.ordinal : decal; }
};

// The distance from the Tile entry to the Decal entry is not the same everywhere: 66 in the
// instantiate and find families, 42 in the get and add families. Each family therefore has to
// state both numbers.
constexpr Family kInstantiate { "instantiate", 66, 132 };
constexpr Family kInstantiateAtPose { "instantiate at a pose", 191, 257 };
constexpr Family kInstantiateAtPoseUnderParent { "instantiate at a pose under a parent", 316, 382 };
constexpr Family kInstantiateUnderParent { "instantiate under a parent", 441, 507 };
constexpr Family kInstantiateKeepingPose { "instantiate under a parent, world pose kept or not", 566, 632 };
constexpr Family kFindFirst { "find first", 695, 761 };
constexpr Family kFindFirstInactive { "find first, inactive or not", 820, 886 };
constexpr Family kOfComponentsObject { "get component of a component's object", 6127, 6169 };
constexpr Family kInChildren { "get component in a component's object or its children", 6214, 6256 };
constexpr Family kOfSceneObject { "get component of a scene object", 5934, 5976 };
constexpr Family kAdd { "add component to a scene object", 6023, 6065 };

using InstantiateFn = int32_t (*)(int32_t original);
using InstantiateAtPoseFn = int32_t (*)(int32_t original, const MorvaneVector3* position, const MorvaneQuaternion* rotation);
using InstantiateAtPoseUnderParentFn = int32_t (*)(int32_t original, const MorvaneVector3* position, const MorvaneQuaternion* rotation,
    int32_t parent);
using InstantiateUnderParentFn = int32_t (*)(int32_t original, int32_t parent);
using InstantiateKeepingPoseFn = int32_t (*)(int32_t original, int32_t parent, int32_t worldPositionStays);
using FindFn = int32_t (*)();
using FindInactiveFn = int32_t (*)(int32_t includeInactive);
using ReceiverFn = int32_t (*)(int32_t self);

// Resets the engine around every test and offers the handle and table helpers that the entry tests
// share.
class GenericEntriesTest : public BindingTableFixture {
protected:
    void SetUp() override
    {
        // The static's initialiser runs once per process, so the entries are registered before the
        // first test and not again for later ones.
        static bool provided = [] {
            bindings::ProvideTileGenericEntries();
            return true;
        }();
        (void)provided;
        // Each test starts from an empty engine even if an earlier one left objects behind.
        platform::Engine::ResetForTests();
        BindingTableFixture::SetUp();
    }
    void TearDown() override
    {
        BindingTableFixture::TearDown();
        // Comes after the base class is torn down, the reverse of the order in SetUp.
        platform::Engine::ResetForTests();
    }

    template <class Fn>
    Fn At(int32_t index)
    {
        // The cast is unchecked: Fn must be the function type of the family that the index belongs
        // to, otherwise the call has undefined behaviour.
        return reinterpret_cast<Fn>(m_core->TableEntry(index));
    }

    // Returns the handle an object already has and takes a new one only if there is none, so tests
    // can use it to state the expected result.
    int32_t Hold(const lang::Ref<lang::Object>& obj) { return ObjectStore::GetHandle(obj); }
    lang::Ref<lang::Object> Held(int32_t handle) { return ObjectStore::GetObject(handle); }
    template <class T>
    lang::Ref<T> HeldAs(int32_t handle)
    {
        // Null when the held object is of another class, so callers have to test the result before
        // using it.
        return lang::TryCast<T>(ObjectStore::GetObject(handle));
    }

    // A scene object named `name` carrying one component of the type.
    lang::Ref<platform::Component> Carrier(const ComponentType& t, std::u16string name = u"template")
    {
        // The new scene object is not returned; callers reach it through the component's
        // gameObject().
        auto go = platform::GameObject::Create(std::move(name));
        return t.add(*go);
    }

    // The exception object of the last failure report since the test began.
    lang::Ref<lang::Exception> LastReportedException()
    {
        // Walks backwards so that the latest report wins, and stops at this test's first record.
        // Matching on the prefix covers both the general callback and those named after one
        // exception class; the first argument is read as the exception's handle.
        for (int32_t i = m_core->CallCount() - 1; i >= m_firstRecord; --i)
            if (m_core->CallName(i).rfind("_SetManagedException", 0) == 0)
                return HeldAs<lang::Exception>(static_cast<int32_t>(m_core->CallInt(i, 0)));
        return nullptr;
    }

    // Counts only the top-level objects of the active scene, so an object placed under a parent
    // does not raise it.
    int32_t RootCount() { return platform::SceneManager::GetActiveScene().rootCount(); }
};

} // namespace bindings::tests
