// The kinds' binding operations (the parameter object joined to the tile's scene parts and to
// the shared resource lists) and the house see-through.
#include "world/tiles/TileKinds.h"

namespace Morvane3D::Tiles {

void TileSpawn::BindTilesParameters() {}

void TileDoor::BindTilesParameters() {}

void TileLight::BindTileLightParameters() {}

void TileSpotLight::BindTileLightParameters() {}

void TileParticles::BindTileParticlesParameters() {}

void TileDirectionalLight::BindTileLightParameters() {}

void TileDecal::BindTileDecalParameters() {}

void TileWarp::BindTileWarpParameters() {}

void TileAmbientSound::BindTileAmbientSoundParameters() {}

void TileHouse::BindTilesParameters() {}

void TileHouse::AddTransparencyCollider() {}

void TileHouse::ActivateTransparencyCollider(bool /*activate*/) {}

void TileHouse::ToTransparentMats() {}

void TileHouse::BackToNormalMaterials() {}

void TileHouse::OnColorUpdated(platform::Color /*colour*/) {}

} // namespace Morvane3D::Tiles
