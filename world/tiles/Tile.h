// The tile component: the root of every placeable object of a 3D map carries one Tile (or one of
// its 17 kinds, TileKinds.h). It names the object inside its map (number, kind, category,
// layer), holds the object's physics and visual children, and owns the object's parameter object,
// which is exactly what the map's tile record stores for it.
//
// Init prepares a fresh or re-used tile: number 0, the TileBaseParameters of the same object,
// the kind's TypeInit (whose null-reference failure names the template and the field when the
// template left unset a reference the kind needs), then a random start and speed of the object's animator so that copies of
// one animated template do not move in step. ReadParameters replaces the parameter object by
// the one a tile record holds (only when it reads) and WriteParameters gives the record part.
//
// Virtual operations after the four of every object, in this order: GetAllTilesParameters,
// TypeInit, PrepareForEditor, ReadParameters, WriteParameters. Main thread only.
#pragma once

#include "lang/List.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ScriptComponent.h"
#include "world/bounding/VellBounds.h"
#include "world/tiles/InsertionOrderedMap.h"
#include "world/tiles/TileParameters.h"
#include "worldfiles/TileType.h"
#include "worldfiles/json/JsonNode.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Morvane3D::Tiles {

using worldfiles::TileType;
using world::TileNameParameters;
using world::TileParameters;
using world::VellBounds;

class TileBaseParameters;

class Tile : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(Tile)
    MORVANE_DECLARED_FIELDS(Tile, tileParameters, dummyEditorSceneObject, materials, editorInternalTileDoNotShowInList, bound, isBatchedForPhysic,
        isBatchedForGraphics, tileName, parameters, physicTile, visualTile, uniqueID, version, layer, tileType, inEditor, initialized, categoryName)
public:
    // Every field null, false or 0; the kind TILE.
    Tile() = default;
    // A copy (Instantiate) carries the template-set fields; it gets its own parameter object
    // when it is initialised, so it shares none with the original.
    Tile(const Tile& other);
    MORVANE_COMPONENT_CLONE(Tile)

    // Fields in declaration order.
    lang::Ref<TileParameters> tileParameters;
    lang::Ref<platform::GameObject> dummyEditorSceneObject;
    lang::Ref<lang::List<lang::Ref<platform::Material>>> materials;
    bool editorInternalTileDoNotShowInList = false;
    VellBounds bound {};
    bool isBatchedForPhysic = false;
    bool isBatchedForGraphics = false;
    std::u16string tileName;
    lang::Ref<TileBaseParameters> parameters;
    lang::Ref<platform::GameObject> physicTile;
    lang::Ref<platform::GameObject> visualTile;
    int32_t uniqueID = 0;
    int32_t version = 0;
    std::u16string layer;
    TileType tileType = TileType::TILE;

protected:
    bool inEditor = false;

public:
    bool initialized = false;
    std::u16string categoryName;

    // The one-element list of the parameter object; the composite kinds answer their
    // sub-parameter lists.
    virtual std::vector<lang::Ref<TileParameters>> GetAllTilesParameters();
    // Sets the kind and makes the kind's default parameter object.
    virtual void TypeInit(bool inEditor_);
    virtual void PrepareForEditor();
    // `json` is a tile record's "properties": the member named by the record key holds the
    // parameter record. A record that does not read leaves the parameter object as it was.
    virtual void ReadParameters(const worldfiles::JsonNode& json);
    // A record's plain parameter record as first read (before Init), kept by whoever keeps the
    // record's "properties" and dropped with them, under the record key it was read by.
    struct KeptRecord {
        std::string key;
        lang::Ref<TileParameters> record;
    };
    // ReadParameters of `json`; a kind that reads the plain record takes a copy of the one
    // `kept` holds instead of reading the JSON again (the same values: the copy is what a read
    // gives), and the first read fills `kept`.
    void ReadParameters(const worldfiles::JsonNode& json, KeptRecord& kept);
    // The tile record part of this tile (an empty object when the kind has nothing to save).
    virtual worldfiles::JsonNode WriteParameters();

    void Init(bool inEditor_);
    void ShowPhysic(bool show);
    void InitParametersFromEditor() {}
    void SetTheUniqueID(int32_t uniqueID_)
    {
        uniqueID = uniqueID_;
        ++uniqueIdWrites;
    }
    // Counts the writes of uniqueID made outside the tile registry (SetTheUniqueID, Init, the
    // field's entry): a registry that indexes its list by number re-reads every number after one.
    static inline uint64_t uniqueIdWrites = 0;
    // A declared-field copy writes uniqueID too.
    void DeclaredFieldsCopied() { ++uniqueIdWrites; }
    void SetTheCategoryName(std::u16string categoryName_) { categoryName = std::move(categoryName_); }
    bool InEditor() const { return inEditor; }

    // The mesh renderers of the active objects among this object and its descendants.
    std::vector<lang::Ref<platform::MeshRenderer>> GetAllMeshRenderers() const;
    // The distinct materials of those renderers, each renderer's own (not the shared ones), in
    // the order found.
    std::vector<lang::Ref<platform::Material>> GetAllMeshFilterMaterials() const;
    // A box centred on the origin with the half-sizes of the object's rendered box: its own
    // renderer, or (subSceneObjects) every renderer below it grown from the world origin.
    static VellBounds CalculateLocalBounds(const lang::Ref<platform::GameObject>& sceneObject, bool subSceneObjects);

    void RemapReferences(const platform::ReferenceMap& map) override;

protected:
    void EndDestroy() override;
    // The template-set reference the kind's initialisation cannot do without, when the
    // template left it unset (a null-reference failure of Init then names the template and
    // the field); else null.
    virtual const char* MissingTemplateReference() const { return nullptr; }
    // The record member named by the current parameter object's record key, read as a new P
    // (NullReferenceException without a parameter object, or when the member is missing or no
    // object; the reader's failure when it does not fit P). Nothing changes on a failure.
    template <class P>
    lang::Ref<P> ReadRecord(const worldfiles::JsonNode& json) const;
    // {record key: the parameter record}.
    worldfiles::JsonNode WriteRecord() const;

private:
    // The plain record of `json` (ReadRecord<TileParameters>), from the kept one where the
    // reading ReadParameters(json, kept) started was of the same node.
    lang::Ref<TileParameters> ReadPlainRecord(const worldfiles::JsonNode& json) const;
    KeptRecord* m_kept = nullptr;
    const worldfiles::JsonNode* m_keptOf = nullptr;

    // Advances the object's animator by a random 0..1 s and gives it a speed in [0.9, 1.1].
    void StartAnimatorOutOfStep();
};

// The free key/value component a tile's template may carry (its load and save belong to the
// tile registry).
class TileBaseParameters : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(TileBaseParameters)
    MORVANE_DECLARED_FIELDS(TileBaseParameters, attributsList, parameters, attributs)
public:
    struct Pair {
        std::u16string key;
        std::u16string value;
        friend bool operator==(const Pair&, const Pair&) = default;
    };
    static const lang::TypeInfo& PairType();

    TileBaseParameters() = default;
    TileBaseParameters(const TileBaseParameters&) = default;
    MORVANE_COMPONENT_CLONE(TileBaseParameters)

    std::vector<Pair> attributsList;
    // Both keep their keys in the order they were added, the order Save and the JSON form write.
    InsertionOrderedMap<std::u16string, std::u16string> parameters;
    InsertionOrderedMap<std::u16string, std::u16string> attributs;
};

// A warp link described for templates and the native core; no host code reads it.
class TLink3D : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(TLink3D)
    MORVANE_DECLARED_FIELDS(TLink3D, linkOut, outLevel, bug, outPosition, outDirection, DOWARPTOITNOW, CREATEWARPTOITNOW)
public:
    enum class TLink3D_Direction : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
    static const lang::TypeInfo& DirectionType();

    TLink3D() = default;
    TLink3D(const TLink3D&) = default;
    MORVANE_COMPONENT_CLONE(TLink3D)

    std::u16string linkOut;
    std::u16string outLevel;
    std::u16string bug;
    platform::Vector3 outPosition {};
    TLink3D_Direction outDirection = TLink3D_Direction::Up;
    bool DOWARPTOITNOW = false;
    bool CREATEWARPTOITNOW = false;
};

} // namespace Morvane3D::Tiles
