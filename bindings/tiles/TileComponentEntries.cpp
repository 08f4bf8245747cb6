// The tile component's entries (8906-8943): its fourteen bound fields, read and written with
// nothing else done, and its operations on a tile of any kind. TypeInit (8938) and
// PrepareForEditor (8942) run through the receiver's class; the others are the tile's own. A
// tile made by its constructor belongs to no scene object.
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/tiles/TileClassEntryParts.h"
#include "bindings/tiles/TileEntryWrapper.h"
#include "bindings/tiles/TileFieldAccess.h"
#include "lang/Array.h"
#include "world/tiles/Tile.h"

namespace bindings::tiles {

namespace {

using lang::Ref;
using Morvane3D::Tiles::Tile;

Ref<Tile> NewTile() { return lang::MakeRef<Tile>(); }

// A new array on every call, so every call answers a fresh handle.
template <class T>
Ref<lang::RefArray> ArrayOf(const std::vector<Ref<T>>& items)
{
    auto array = lang::RefArray::Make(T::StaticType(), static_cast<int32_t>(items.size()));
    for (size_t i = 0; i < items.size(); ++i)
        array->Set(static_cast<int64_t>(i), items[i]);
    return array;
}

Ref<lang::RefArray> GetAllMeshFilterMaterials(Tile& self) { return ArrayOf(self.GetAllMeshFilterMaterials()); }
Ref<lang::RefArray> GetAllMeshRenderers(Tile& self) { return ArrayOf(self.GetAllMeshRenderers()); }
void SetTheUniqueID(Tile& self, int32_t uniqueID) { self.SetTheUniqueID(uniqueID); }
void TypeInit(Tile& self, bool inEditor) { self.TypeInit(inEditor); }
void Init(Tile& self, bool inEditor) { self.Init(inEditor); }
void InitParametersFromEditor(Tile& self) { self.InitParametersFromEditor(); }
void ShowPhysic(Tile& self, bool show) { self.ShowPhysic(show); }
void PrepareForEditor(Tile& self) { self.PrepareForEditor(); }
void SetTheCategoryName(Tile& self, Ref<lang::String> categoryName) { self.SetTheCategoryName(TextOf(categoryName)); }

} // namespace

void ProvideTileComponentEntries()
{
    using T = Tile;
#define TILE_FIELD(Name, member)                                                         \
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileFieldGet_##Name, &Field<&T::member>::Get); \
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileFieldSet_##Name, &Field<&T::member>::Set)
    MORVANE_PROVIDE_TILE_NEW(Morvane3DTilesTileConstructor, &NewTile);
    TILE_FIELD(TileParameters, tileParameters);
    TILE_FIELD(DummyEditorSceneObject, dummyEditorSceneObject);
    TILE_FIELD(EditorInternalTileDoNotShowInList, editorInternalTileDoNotShowInList);
    TILE_FIELD(IsBatchedForPhysic, isBatchedForPhysic);
    TILE_FIELD(IsBatchedForGraphics, isBatchedForGraphics);
    TILE_FIELD(TileName, tileName);
    TILE_FIELD(PhysicTile, physicTile);
    TILE_FIELD(VisualTile, visualTile);
    // The number's write is counted (Tile::uniqueIdWrites), as SetTheUniqueID's is.
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileFieldGet_UniqueID, &Field<&T::uniqueID>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileFieldSet_UniqueID, &SetTheUniqueID);
    TILE_FIELD(Version, version);
    TILE_FIELD(Layer, layer);
    TILE_FIELD(TileType, tileType);
    TILE_FIELD(Initialized, initialized);
    TILE_FIELD(CategoryName, categoryName);
#undef TILE_FIELD
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileMethodGetAllMeshFilterMaterials, &GetAllMeshFilterMaterials);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileMethodGetAllMeshRenderers, &GetAllMeshRenderers);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileMethodSetTheUniqueID_uniqueIDSystemSystem_Int32, &SetTheUniqueID);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileMethodTypeInit_inEditorSystemSystem_Boolean, &TypeInit);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileMethodInit_inEditorSystemSystem_Boolean, &Init);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileMethodInitParametersFromEditor, &InitParametersFromEditor);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileMethodShowPhysic_showSystemSystem_Boolean, &ShowPhysic);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileMethodPrepareForEditor, &PrepareForEditor);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileMethodSetTheCategoryName_categoryNameSystemSystem_String, &SetTheCategoryName);
}

} // namespace bindings::tiles
