/*
 * Finds the exact class of a record held by a base reference, so that its JSON carries that
 * class's fields and not just the base ones.
 */
#include "world/tiles/TileRecordIo.h"

#include "world/tiles/TileKindParameters.h"

namespace Morvane3D::Tiles {

namespace {

template <class R>
bool TryWrite(const TileParameters& record, worldfiles::JsonNode& out)
{
    // Matches the exact class and not a derived one, so at most one R accepts a record; on false,
    // out is left untouched.
    if (typeid(record) != typeid(R))
        return false;
    out = worldfiles::VellFileUtilities::SerializeToNode(static_cast<const R&>(record));
    return true;
}

} // namespace

std::string RecordKey(const TileParameters& record) { return record.GetType().Name(); }

worldfiles::JsonNode SerializeRecord(const TileParameters& record)
{
    worldfiles::JsonNode out;
    // The chain stops at the first match. A record class with saved fields of its own needs an
    // entry here, or the fallback writes it as a plain TileParameters.
    if (TryWrite<TileNameParameters>(record, out) || TryWrite<world::TileAmbientLightParameters>(record, out)
        || TryWrite<world::TileAmbientSoundParameters>(record, out) || TryWrite<world::TileBackGroundParameters>(record, out)
        || TryWrite<world::TileCameraParameters>(record, out) || TryWrite<world::TileDecalParameters>(record, out)
        || TryWrite<world::TileDirectionalLightParameters>(record, out) || TryWrite<world::TileDoorParameters>(record, out)
        || TryWrite<world::TileLightParameters>(record, out) || TryWrite<world::TileSpotLightParameters>(record, out)
        || TryWrite<world::TileParticlesParameters>(record, out) || TryWrite<world::TileWarpParameters>(record, out))
        return out;
    // The plain record, or a class of the records' own that adds nothing saved.
    return worldfiles::VellFileUtilities::SerializeToNode(record);
}

} // namespace Morvane3D::Tiles
