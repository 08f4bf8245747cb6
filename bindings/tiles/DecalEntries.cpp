// The decal's entries (8979-9000): its fields, read and written with nothing rebuilt, and its
// five operations. A decal made by its constructor belongs to no scene object: its fields work,
// and an operation that needs the scene object (bounds, build, mesh) fails as a null reference.
#include "bindings/runtime/FullStructs.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/tiles/TileClassEntryParts.h"
#include "bindings/tiles/TileEntryWrapper.h"
#include "bindings/tiles/TileFieldAccess.h"
#include "platform/values/Bounds.h"
#include "platform/values/LayerMask.h"
#include "worldfiles/decal/Decal.h"

namespace bindings::tiles {

namespace {

using lang::Ref;
using worldfiles::Decal;

Ref<Decal> NewDecal() { return lang::MakeRef<Decal>(); }

// The mask crosses as a layer-mask struct handle; struct handle 0 is the empty mask.
platform::LayerMask GetAffectedLayers(Decal& self) { return { self.affectedLayers }; }
// The decal holds the raw mask value, so this pair converts between it and the struct, which the
// plain field accessors below are not used for.
void SetAffectedLayers(Decal& self, platform::LayerMask value) { self.affectedLayers = value.value; }

// This and the next four functions forward to the decal's own methods, giving them the same shape
// as the other entries: a free function whose first parameter is the decal. They add no checks.
platform::Bounds GetBounds(Decal& self) { return self.GetBounds(); }
Ref<platform::Mesh> ForceUpdate(Decal& self) { return self.ForceUpdate(); }
void SetInEditor(Decal& self, bool inEditor) { self.SetInEditor(inEditor); }
Ref<platform::Mesh> GetMesh(Decal& self) { return self.GetMesh(); }
// The mesh is passed on as received; a null one is not filtered out here.
void SetMesh(Decal& self, Ref<platform::Mesh> mesh) { self.SetMesh(mesh); }

} // namespace

// Binds each table entry to its function. ProvideTileClassEntries tests the constructor's entry to
// detect a repeated call, so that entry must stay among those provided here.
void ProvideDecalEntries()
{
    MORVANE_PROVIDE_TILE_NEW(TestNameSpaceDecalConstructor, &NewDecal);
    // The member pointer is a template argument, so each Get and Set pair is fixed at compile time
    // and must name the same member as its entry.
    MORVANE_PROVIDE_TILE_ENTRY(TestNameSpaceDecalFieldGet_Material, &Field<&Decal::material>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(TestNameSpaceDecalFieldSet_Material, &Field<&Decal::material>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(TestNameSpaceDecalFieldGet_Sprite, &Field<&Decal::sprite>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(TestNameSpaceDecalFieldSet_Sprite, &Field<&Decal::sprite>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(TestNameSpaceDecalFieldGet_MaxAngle, &Field<&Decal::maxAngle>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(TestNameSpaceDecalFieldSet_MaxAngle, &Field<&Decal::maxAngle>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(TestNameSpaceDecalFieldGet_PushDistance, &Field<&Decal::pushDistance>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(TestNameSpaceDecalFieldSet_PushDistance, &Field<&Decal::pushDistance>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(TestNameSpaceDecalFieldGet_AffectedLayers, &GetAffectedLayers);
    MORVANE_PROVIDE_TILE_ENTRY(TestNameSpaceDecalFieldSet_AffectedLayers, &SetAffectedLayers);
    MORVANE_PROVIDE_TILE_ENTRY(TestNameSpaceDecalFieldGet_ScaleX, &Field<&Decal::scaleX>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(TestNameSpaceDecalFieldSet_ScaleX, &Field<&Decal::scaleX>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(TestNameSpaceDecalFieldGet_ScaleZ, &Field<&Decal::scaleZ>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(TestNameSpaceDecalFieldSet_ScaleZ, &Field<&Decal::scaleZ>::Set);
    // These two touch the flag itself, whereas the SetInEditor method entry below goes through the
    // decal's method; keep the two routes apart.
    MORVANE_PROVIDE_TILE_ENTRY(TestNameSpaceDecalFieldGet_InEditor, &Field<&Decal::inEditor>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(TestNameSpaceDecalFieldSet_InEditor, &Field<&Decal::inEditor>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(TestNameSpaceDecalMethodGetBounds, &GetBounds);
    MORVANE_PROVIDE_TILE_ENTRY(TestNameSpaceDecalMethodForceUpdate, &ForceUpdate);
    // For methods with parameters, the entry name also spells out the parameter's name and type,
    // so it changes if the signature does.
    MORVANE_PROVIDE_TILE_ENTRY(TestNameSpaceDecalMethodSetInEditor_inEditorSystemSystem_Boolean, &SetInEditor);
    MORVANE_PROVIDE_TILE_ENTRY(TestNameSpaceDecalMethodGetMesh, &GetMesh);
    MORVANE_PROVIDE_TILE_ENTRY(TestNameSpaceDecalMethodSetMesh_meshEngineEngine_Mesh, &SetMesh);
}

} // namespace bindings::tiles
