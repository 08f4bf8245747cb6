// The entries of the seventeen tile kinds (9206-9284, 9448-9459). Each tests its receiver
// against the class that names it (a house passes as a composite; a spot light is no point
// light). TypeInit runs through the receiver's class; every other operation is the naming
// class's own, so the composite's binding on a house is the composite's, which does nothing.
// The eight class-wide flags take no receiver and cannot fail.
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/tiles/TileClassEntryParts.h"
#include "bindings/tiles/TileEntryWrapper.h"
#include "bindings/tiles/TileFieldAccess.h"
#include "platform/lights/Light.h"
#include "platform/render/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "world/tiles/TileKinds.h"

namespace bindings::tiles {

namespace {

using lang::Ref;
using namespace Morvane3D::Tiles;

template <class Kind>
Ref<Kind> NewKind()
{
    return lang::MakeRef<Kind>();
}

// Through the receiver's class.
template <class Kind>
void TypeInit(Kind& self, bool inEditor)
{
    self.TypeInit(inEditor);
}

// The naming class's own operation, whatever the receiver's class.
template <class Kind, auto Operation>
void Own(Kind& self)
{
    (self.*Operation)();
}
template <class Kind, auto Operation>
auto OwnGet(Kind& self)
{
    return (self.*Operation)();
}

void ActivateTransparencyCollider(TileHouse& self, bool activate) { self.ActivateTransparencyCollider(activate); }

} // namespace

#define KIND_NEW(Kind) MORVANE_PROVIDE_TILE_NEW(Morvane3DTiles##Kind##Constructor, &NewKind<Kind>)
#define KIND_TYPEINIT(Kind) MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTiles##Kind##MethodTypeInit_inEditorSystemSystem_Boolean, &TypeInit<Kind>)
#define KIND_FIELD(Kind, Name, member)                                                              \
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTiles##Kind##FieldGet_##Name, &Field<&Kind::member>::Get); \
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTiles##Kind##FieldSet_##Name, &Field<&Kind::member>::Set)
#define KIND_FLAG(Kind, Name, member)                                                                    \
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTiles##Kind##FieldGet_##Name, &StaticField<&Kind::member>::Get); \
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTiles##Kind##FieldSet_##Name, &StaticField<&Kind::member>::Set)
#define KIND_OWN(Kind, Method, operation) MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTiles##Kind##Method##operation, (&Own<Kind, &Kind::operation>))
#define KIND_OWN_GET(Kind, operation) MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTiles##Kind##Method##operation, (&OwnGet<Kind, &Kind::operation>))

void ProvideTileSubclassEntries()
{
    KIND_NEW(TileAmbientLight);
    KIND_TYPEINIT(TileAmbientLight);
    KIND_OWN(TileAmbientLight, Method, BindTileLightParameters);

    KIND_NEW(TileAmbientSound);
    KIND_FIELD(TileAmbientSound, AmbientSoundTransform, ambientSoundTransform);
    KIND_FLAG(TileAmbientSound, AmbientSoundTemplatesLoaded, ambientSoundTemplatesLoaded);
    KIND_TYPEINIT(TileAmbientSound);

    KIND_NEW(TileBackGround);
    KIND_FLAG(TileBackGround, SkyboxesTemplatesLoaded, skyboxesTemplatesLoaded);
    KIND_TYPEINIT(TileBackGround);
    KIND_OWN_GET(TileBackGround, GetBackGroundParameters);

    KIND_NEW(TileCamera);
    KIND_TYPEINIT(TileCamera);
    KIND_OWN_GET(TileCamera, GetTileCameraParameters);
    KIND_OWN(TileCamera, Method, BindTileLightParameters);

    KIND_NEW(TileComposite);
    KIND_TYPEINIT(TileComposite);
    KIND_OWN(TileComposite, Method, BindTilesParameters);

    KIND_NEW(TileDecal);
    KIND_FIELD(TileDecal, Decal, decal);
    KIND_FIELD(TileDecal, DummyMeshRenderer, dummyMeshRenderer);
    KIND_FLAG(TileDecal, SpritesLoaded, spritesLoaded);
    KIND_TYPEINIT(TileDecal);
    KIND_OWN(TileDecal, Method, BindTileDecalParameters);

    KIND_NEW(TileDirectionalLight);
    KIND_FIELD(TileDirectionalLight, Light, light);
    KIND_TYPEINIT(TileDirectionalLight);
    KIND_OWN(TileDirectionalLight, Method, BindTileLightParameters);

    KIND_NEW(TileDoor);
    KIND_TYPEINIT(TileDoor);
    KIND_OWN_GET(TileDoor, GetDoorParameters);
    KIND_OWN(TileDoor, Method, BindTilesParameters);

    KIND_NEW(TileFlower);
    KIND_FIELD(TileFlower, Flower, flower);
    KIND_TYPEINIT(TileFlower);

    KIND_NEW(TileLight);
    KIND_FIELD(TileLight, Light, light);
    KIND_FIELD(TileLight, GradientGO, gradientGO);
    KIND_TYPEINIT(TileLight);
    KIND_OWN(TileLight, Method, BindTileLightParameters);

    KIND_NEW(TileParticles);
    KIND_FIELD(TileParticles, ParticleTransform, particleTransform);
    KIND_FLAG(TileParticles, ParticlesTemplatesLoaded, particlesTemplatesLoaded);
    KIND_TYPEINIT(TileParticles);

    KIND_NEW(TileSpawn);
    KIND_TYPEINIT(TileSpawn);
    KIND_OWN_GET(TileSpawn, GetSpawnParameters);
    KIND_OWN(TileSpawn, Method, BindTilesParameters);

    KIND_NEW(TileSpotLight);
    KIND_FIELD(TileSpotLight, Light, light);
    KIND_FIELD(TileSpotLight, GradientGO, gradientGO);
    KIND_TYPEINIT(TileSpotLight);
    KIND_OWN(TileSpotLight, Method, BindTileLightParameters);

    KIND_NEW(TileTestSpawn);
    KIND_TYPEINIT(TileTestSpawn);

    KIND_NEW(TileTree);
    KIND_FIELD(TileTree, Bole, bole);
    KIND_FIELD(TileTree, Leaves, leaves);
    KIND_TYPEINIT(TileTree);

    KIND_NEW(TileWarp);
    KIND_FIELD(TileWarp, Cube, cube);
    KIND_TYPEINIT(TileWarp);

    KIND_NEW(TileHouse);
    KIND_FIELD(TileHouse, TransparencyCollider, transparencyCollider);
    KIND_FIELD(TileHouse, FinalAlpha, finalAlpha);
    KIND_FIELD(TileHouse, InTransparency, inTransparency);
    KIND_TYPEINIT(TileHouse);
    KIND_OWN(TileHouse, Method, AddTransparencyCollider);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileHouseMethodActivateTransparencyCollider_activateTransparencyColliderSystemSystem_Boolean,
                               &ActivateTransparencyCollider);
    KIND_OWN_GET(TileHouse, GetHouseNameParameters);
    KIND_OWN(TileHouse, Method, BindTilesParameters);
}

#undef KIND_NEW
#undef KIND_TYPEINIT
#undef KIND_FIELD
#undef KIND_FLAG
#undef KIND_OWN
#undef KIND_OWN_GET

} // namespace bindings::tiles
